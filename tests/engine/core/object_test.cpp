/*
 * Checks scene objects as a tree: poses through parents, reparenting, active state, lookup,
 * copying, destruction and messages. Most tests build small trees in code on the fixture's fresh
 * engine; those that need filled-in references or inactive children load the "fields" scene.
 * Results are read back from the objects or through the engine's find functions, and hook calls
 * from the shared event record. Poses are compared with a tolerance because they pass through
 * float rotations. Destruction and activity changes show at once, so a frame is stepped only to
 * run an update pass or to free destroyed objects.
 */
#include "platform/object.h"

#include "core_test_support.h"
#include "support/math_expect.h"

namespace core_test {
namespace {

using engine::Object;
using engine::Vec3;
using test_support::expect_near;

class ObjectTest : public CoreTest {};

TEST_F(ObjectTest, WorldPositionOfAChildFollowsItsRotatedScaledParent) {
    Object* parent = engine::create_object("parent");
    parent->set_local_position({1, 2, 3});
    parent->set_local_euler({0, 90, 0});
    parent->set_local_scale({2, 2, 2});
    Object* child = engine::create_object("child", parent);
    // Scale applies first, then rotation, then the parent's position: (1, 0, 0) becomes (2, 0, 0),
    // then (0, 0, -2), then (1, 2, 1).
    child->set_local_position({1, 0, 0});
    // y 90 turns +x into -z; the parent's scale doubles the offset.
    expect_near(child->position(), {1, 2, 1});
    expect_near(child->euler(), {0, 90, 0});
    expect_near(child->lossy_scale(), {2, 2, 2});
}

TEST_F(ObjectTest, WorldAndLocalValuesConvertBothWays) {
    struct Case {
        const char* name;
        Vec3 parent_pos, parent_rot, parent_scale;
    };
    // The cases add one difficulty at a time. The last has a different scale on each axis, which
    // goes wrong if scale and rotation are undone in the wrong order.
    const Case cases[] = {
        {"identity parent", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"moved parent", {5, -2, 7}, {0, 0, 0}, {1, 1, 1}},
        {"rotated parent", {0, 0, 0}, {30, 60, 90}, {1, 1, 1}},
        {"rotated and scaled parent", {1, 2, 3}, {10, 200, -40}, {2, 3, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* parent = engine::create_object("p");
        parent->set_local_position(c.parent_pos);
        parent->set_local_euler(c.parent_rot);
        parent->set_local_scale(c.parent_scale);
        Object* child = engine::create_object("c", parent);

        // Setting a world position has to solve for the local one. Under the moved parent that is
        // (4, 5, 6) - (5, -2, 7) = (-1, 7, -1), and the two transform calls below check it in both
        // directions.
        child->set_position({4, 5, 6});
        expect_near(child->position(), {4, 5, 6}, 1e-3f);
        expect_near(parent->transform_point(child->local_position()), {4, 5, 6}, 1e-3f);
        expect_near(parent->inverse_transform_point({4, 5, 6}), child->local_position(), 1e-3f);

        child->set_euler({20, 45, 10});
        expect_near(child->euler(), {20, 45, 10}, 1e-2f);
        // World rotation is the parent's times the local one, in that order; quaternion products
        // do not commute. The parent's scale takes no part.
        expect_near((parent->rotation() * child->local_rotation()).to_euler(), {20, 45, 10}, 1e-2f);
        // Takes the child along, so the next case starts without leftovers.
        engine::destroy(parent);
    }
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Object* a = engine::create_object("a");
    a->set_local_position({1, 0, 0});
    Object* b = engine::create_object("b");
    b->set_local_position({0, 3, 0});
    b->set_local_euler({0, 0, 90});
    b->set_local_scale({2, 2, 2});
    Object* child = engine::create_object("child", a);
    child->set_local_position({0, 1, 0});
    child->set_local_euler({0, 45, 0});
    // Taken before the move, as the local values change with the parent. The world position here
    // is (1, 1, 0).
    const Vec3 pos = child->position(), rot = child->euler(), scale = child->lossy_scale();

    // To look the same under b, the child needs new local values; its local scale, for one,
    // becomes 0.5 to cancel b's 2.
    child->set_parent(b);
    EXPECT_EQ(child->parent(), b);
    EXPECT_EQ(child->path(), "/b/child");
    expect_near(child->position(), pos);
    expect_near(child->euler(), rot, 1e-2f);
    expect_near(child->lossy_scale(), scale);

    // false asks not to keep the world pose. With no parent above it, the child's world position
    // is its local position.
    child->set_parent(nullptr, false);
    EXPECT_EQ(child->path(), "/child");
    expect_near(child->position(), child->local_position());
}

TEST_F(ObjectTest, AnObjectCannotBePutUnderItselfOrItsChildren) {
    Object* a = engine::create_object("a");
    Object* b = engine::create_object("b", a);
    // Either call would close a loop in the tree, and a walk up the parents would never end. The
    // check on b shows that the refused call changed nothing.
    EXPECT_THROW(a->set_parent(b), engine::Error);
    EXPECT_THROW(a->set_parent(a), engine::Error);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(ObjectTest, TemplatesAndDestroyedObjectsTakeNoChildren) {
    const Object* t = engine::load_template("card_template");
    ASSERT_NE(t, nullptr);
    // The const_cast only gets the template past the parameter type; the refusal itself happens at
    // run time.
    EXPECT_THROW(engine::create_object("x", const_cast<Object*>(t)), engine::Error);
    Object* gone = engine::create_object("gone");
    engine::destroy(gone);
    // gone may still be passed here because a destroyed object stays readable until a frame is
    // stepped.
    EXPECT_THROW(engine::instantiate(*t, gone), engine::Error);
    // Neither refused call left a half-made object among the roots, and the loaded template is not
    // one of them either.
    EXPECT_TRUE(engine::scene_roots().empty());
}

TEST_F(ObjectTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    Object* a = engine::create_object("a");
    Object* b = engine::create_object("b", a);
    Object* c = engine::create_object("c", b);
    // Only b's own flag changes. c keeps its flag and turns inactive through its ancestor, so
    // switching b back on is enough to restore it.
    b->set_active(false);
    EXPECT_TRUE(a->active_in_hierarchy());
    EXPECT_FALSE(c->active_in_hierarchy());
    EXPECT_TRUE(c->active_self());
    b->set_active(true);
    EXPECT_TRUE(c->active_in_hierarchy());
}

TEST_F(ObjectTest, FindByNameAndTagSeeOnlyActiveObjects) {
    engine().load_scene_now("fields");
    EXPECT_NE(engine::find_object("root"), nullptr);
    EXPECT_EQ(engine::find_object("child"), nullptr) << "inactive";
    EXPECT_EQ(engine::find_object("grandchild"), nullptr) << "under an inactive parent";
    EXPECT_NE(engine::find_object_by_path("/root/child/grandchild"), nullptr)
        << "paths reach inactive objects";
    EXPECT_EQ(engine::find_objects_with_tag("thing").size(), 2u);
    engine::find_object("other")->set_active(false);
    // ASSERT rather than EXPECT, because it leaves the test before the next line can index an
    // empty result.
    ASSERT_EQ(engine::find_objects_with_tag("thing").size(), 1u);
    EXPECT_EQ(engine::find_objects_with_tag("thing")[0]->name(), "root");
}

TEST_F(ObjectTest, FindByNameLooksAtTheSceneBeforeThePersistentObjects) {
    Object* kept = engine::create_object("same");
    kept->set_tag("kept");
    // The persistent object is the older of the two, so finding the other one shows that the scene
    // is searched first and not that the first made wins.
    engine::keep_across_scenes(kept);
    Object* local = engine::create_object("same");
    EXPECT_EQ(engine::find_object("same"), local);
    engine::destroy(local);
    EXPECT_EQ(engine::find_object("same"), kept);
}

TEST_F(ObjectTest, ACopyTakesTheSubtreeAndComponentsAndRetargetsInnerReferences) {
    engine().load_scene_now("fields");
    Object* root = engine::find_object("root");
    Object* copy = engine::instantiate(*root);
    EXPECT_EQ(copy->name(), "root(Clone)");
    EXPECT_EQ(copy->tag(), "thing");
    expect_near(copy->local_position(), root->local_position());
    ASSERT_EQ(copy->child_count(), 1u);
    // The path is relative to the copy, without a leading slash, and passes through the inactive
    // child.
    Object* copy_grandchild = copy->find_path("child/grandchild");
    ASSERT_NE(copy_grandchild, nullptr);
    EXPECT_FALSE(copy->child(0)->active_self());

    auto* h = copy->get_component<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_EQ(h->target, copy_grandchild) << "inside the copy: re-targeted";
    // References to components are re-targeted just like references to objects.
    EXPECT_EQ(h->recorder, copy->child(0)->get_component<Recorder>());
    ASSERT_EQ(h->list.size(), 3u);
    // In a list, each entry is treated by itself: the root becomes the copy, null stays null, and
    // the outside object is kept.
    EXPECT_EQ(h->list[0], copy);
    EXPECT_EQ(h->list[1], nullptr);
    EXPECT_EQ(h->list[2], engine::find_object("other")) << "outside the copy: unchanged";
    // The original must still point into its own subtree after the copying.
    EXPECT_EQ(root->get_component<Holder>()->target, engine::find_object_by_path("/root/child/grandchild"));
}

TEST_F(ObjectTest, DestroyTakesAnObjectOutAtOnce) {
    Object* a = engine::create_object("a");
    Object* b = engine::create_object("b", a);
    b->add_component<Recorder>()->label = "b";
    engine::destroy(a);
    EXPECT_TRUE(a->destroyed());
    EXPECT_TRUE(b->destroyed());
    EXPECT_EQ(engine::find_object("a"), nullptr);
    EXPECT_EQ(engine::find_object("b"), nullptr);
    EXPECT_TRUE(engine::scene_roots().empty());
    // Only the last entry is compared, since the record also holds what the Recorder wrote when it
    // was added.
    EXPECT_EQ(events().back(), "b:destroyed");
    EXPECT_EQ(b->get_component<Recorder>(), nullptr) << "its components are gone too";
    // After this call a and b must not be touched again.
    engine().step_frame();  // frees it
}

// Destroys its target during its update, before the pass reaches the target.
class Destroyer : public engine::Component {
  public:
    engine::Object* victim = nullptr;
    void update() override {
        if (!victim) return;
        engine::destroy(victim);
        events().push_back(victim->destroyed() ? "victim destroyed"
                                               : "victim alive");  // still readable this frame
        // Cleared in the same update, because the object is freed later and the next frame's
        // update would read a dangling pointer.
        victim = nullptr;
    }
};

TEST_F(ObjectTest, AnObjectDestroyedDuringThePassIsSkippedByIt) {
    engine::register_component<Destroyer>("Destroyer");
    Object* first = engine::create_object("first");
    Object* second = engine::create_object("second");
    second->add_component<Recorder>()->label = "second";
    // first was made before second, so its update comes earlier in the pass and second is still
    // waiting for its own.
    first->add_component<Destroyer>()->victim = second;
    events().clear();
    engine().step_frame();
    // second has started, since starts precede all updates, but has no update. Its destroyed hook
    // runs inside destroy, ahead of the line the Destroyer writes afterwards.
    EXPECT_EQ(events(), (std::vector<std::string>{"second:start", "second:destroyed", "victim destroyed"}));
}

TEST_F(ObjectTest, SendMessageCallsEveryComponentThatAnswersIt) {
    Object* o = engine::create_object("o");
    o->add_component<Recorder>()->label = "one";
    // A component without a "ping" handler between the two: it neither counts nor stops the
    // message from reaching the next one.
    o->add_component<Holder>();
    o->add_component<Recorder>()->label = "two";
    Object* button = engine::create_object("button");
    events().clear();
    EXPECT_EQ(o->send_message("ping", button), 2u);
    EXPECT_EQ(events(), (std::vector<std::string>{"one:ping:button", "two:ping:button"}));
    // A message without any taker is no error; the count is simply 0.
    EXPECT_EQ(o->send_message("nobody_answers"), 0u);
}

TEST_F(ObjectTest, KeepingAChildObjectAcrossScenesIsRefused) {
    Object* a = engine::create_object("a");
    Object* b = engine::create_object("b", a);
    // The refusal is a log line with the object's path, not an exception as in set_parent, so a
    // caller has to look at persistent() to notice it.
    engine::keep_across_scenes(b);
    EXPECT_FALSE(b->persistent());
    EXPECT_TRUE(logged("\"/a/b\" is not a root object"));
}

}  // namespace
}  // namespace core_test
