// The order of docs/lifecycle.md, checked on a recorded log of real objects from a scene file.
#include "core_test_support.h"

namespace core_test {
namespace {

using Events = std::vector<std::string>;

// Adds nothing to CoreTest but a suite name of its own.
class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, CreatedThenStartThenUpdateThenDestroyedInDocumentedOrder) {
    engine().load_scene_now("lifecycle");
    // After the whole file is built, before the first frame: parents before children, file order.
    // The disabled b2 is created too; the inactive "hidden" is not.
    EXPECT_EQ(events(), (Events{"a:created", "b:created", "b2:created", "c:created"}));

    // The record is emptied before each step, so every comparison covers that step alone.
    events().clear();
    // All starts come before the first update, rather than each object starting and updating in
    // turn. b2 is disabled and gets neither.
    engine().step_frame();
    EXPECT_EQ(events(), (Events{"a:start", "b:start", "c:start", "a:update", "b:update", "c:update"}));

    events().clear();
    engine().step_frame();
    EXPECT_EQ(events(), (Events{"a:update", "b:update", "c:update"}));

    events().clear();
    // b2 was created but never started, and still gets its destroyed. "hidden" was never created,
    // so it gets none.
    engine().load_scene_now("empty");
    // Children before their parents; only components whose created ran.
    EXPECT_EQ(events(), (Events{"b:destroyed", "b2:destroyed", "a:destroyed", "c:destroyed"}));
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsStartStartsOnlyWhenEnabledAgain) {
    engine().load_scene_now("lifecycle");
    auto* b = engine::find_object("b")->get_component<Recorder>();
    // b has had its created but not its start, which stays due through the three frames below.
    b->set_enabled(false);
    engine().step_frames(3);
    events().clear();
    b->set_enabled(true);
    engine().step_frame();
    // The late start still comes ahead of the whole update pass, even before the update of a,
    // which stands earlier in the tree.
    EXPECT_EQ(events(), (Events{"b:start", "a:update", "b:update", "c:update"}));
}

TEST_F(LifecycleTest, AnInactiveObjectIsCreatedAndStartedWhenFirstActivated) {
    engine().load_scene_now("lifecycle");
    engine().step_frame();
    events().clear();
    // created runs inside set_active, before any frame. The object is looked up by path because
    // find_object passes over inactive objects.
    engine::find_object_by_path("/a/hidden")->set_active(true);
    EXPECT_EQ(events(), (Events{"hidden:created"}));
    events().clear();
    engine().step_frame();
    // "hidden" updates between b and c: its place in the tree decides, not the time it was
    // activated.
    EXPECT_EQ(events(), (Events{"hidden:start", "a:update", "b:update", "hidden:update", "c:update"}));
}

TEST_F(LifecycleTest, ACopyIsCreatedWhenMadeOrWhenFirstActivated) {
    engine::Object* original = engine::create_object("original");
    // The label is part of what instantiate copies, so the copies below record as "copy" too.
    original->add_component<Recorder>()->label = "copy";
    original->set_active(false);
    events().clear();

    // A copy of an inactive object is inactive as well, so its created waits for set_active.
    engine::Object* inactive_copy = engine::instantiate(*original);
    EXPECT_TRUE(events().empty());
    inactive_copy->set_active(true);
    EXPECT_EQ(events(), (Events{"copy:created"}));

    original->set_active(true);
    events().clear();
    // This copy starts out active, so its created has run by the time instantiate returns.
    engine::instantiate(*original);
    EXPECT_EQ(events(), (Events{"copy:created"}));
}

TEST_F(LifecycleTest, ReactivatingDoesNotRepeatCreatedOrStart) {
    engine().load_scene_now("lifecycle");
    engine().step_frame();
    engine::Object* c = engine::find_object("c");
    c->set_active(false);
    // Lets a frame pass while c is inactive, so that the return is a real one and not two changes
    // within a frame.
    engine().step_frame();
    events().clear();
    c->set_active(true);
    engine().step_frame();
    EXPECT_EQ(events(), (Events{"a:update", "b:update", "c:update"}));
}

// Makes a copy of `original` during its first update.
class Spawner : public engine::Component {
  public:
    engine::Object* original = nullptr;
    void update() override {
        // The comma keeps both steps under the if. Clearing the pointer limits the spawner to one
        // copy; otherwise each frame would add another.
        if (original) engine::instantiate(*original), original = nullptr;
    }
};

TEST_F(LifecycleTest, ACopyMadeDuringUpdateStartsInTheNextFrame) {
    engine::register_component<Spawner>("Spawner");
    // The inactive parent keeps the source's own Recorder silent. The copy is made without a
    // parent, so only its own active flag counts and it comes alive at once.
    engine::Object* shelf = engine::create_object("shelf");
    shelf->set_active(false);
    engine::Object* source =
        engine::create_object("source", shelf);  // active itself, inactive in the hierarchy
    source->add_component<Recorder>()->label = "spawned";
    engine::create_object("spawner")->add_component<Spawner>()->original = source;
    events().clear();
    // created runs within the spawner's update, but the starts of this frame are already over, so
    // the copy's start and first update both wait for the next frame.
    engine().step_frame();
    EXPECT_EQ(events(), (Events{"spawned:created"}));
    events().clear();
    engine().step_frame();
    EXPECT_EQ(events(), (Events{"spawned:start", "spawned:update"}));
}

}  // namespace
}  // namespace core_test
