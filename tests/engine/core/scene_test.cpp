// Scene changes through real scene files: when they apply, which request wins, what survives, and
// what unloading releases.
#include "core_test_support.h"
#include "platform/routine.h"

namespace core_test {
namespace {

using Events = std::vector<std::string>;

// Drives scene changes through the frame loop and checks what is built, kept and released. A call
// of load_scene only leaves a request, which step_frame carries out at the end of the frame,
// whereas load_scene_now changes the scene on the spot and serves to set up a known start.
// SceneOwner has no behaviour and exists to launch sequences; ticking records each resume, and the
// Sentinel inside its frame records when that frame goes away. Hooks, ticks and destructions land
// in the one events() list, so their order can be compared.
class SceneOwner : public engine::Component {};

struct Sentinel {
    std::string name;
    // Runs when the coroutine frame holding it is destroyed. The sentinel must be built in place,
    // as ticking does, because a copy would record a destruction of its own.
    ~Sentinel() { events().push_back(name + " frame destroyed"); }
};

// Takes the name by value, so the coroutine frame owns it; a reference to the caller's temporary
// would dangle after the first wait.
engine::Routine ticking(std::string name) {
    Sentinel s{name};
    // The loop never returns by itself, so a destroyed frame can only come from the engine ending
    // the sequence.
    for (;;) {
        co_await engine::next_frame();
        events().push_back(name + " tick");
    }
}

class SceneTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::register_component<SceneOwner>("SceneOwner");
        // Loaded at once rather than requested, so first_root is there before the first frame of
        // each test.
        engine().load_scene_now("first");
    }
};

TEST_F(SceneTest, ARequestAppliesAtTheEndOfTheFrame) {
    engine::load_scene("second");
    EXPECT_EQ(engine::active_scene_name(), "first");
    EXPECT_NE(engine::find_object("first_root"), nullptr);
    engine().step_frame();
    EXPECT_EQ(engine::active_scene_name(), "second");
    EXPECT_EQ(engine::find_object("first_root"), nullptr);
    EXPECT_NE(engine::find_object("second_root"), nullptr);
}

TEST_F(SceneTest, TheLastRequestOfAFrameWins) {
    engine::load_scene("second");
    engine::load_scene("third");
    engine().step_frame();
    EXPECT_EQ(engine::active_scene_name(), "third");
    EXPECT_EQ(std::count(events().begin(), events().end(), "second:created"), 0)
        << "the overruled scene is never built";
}

TEST_F(SceneTest, ARequestForASceneWithoutAFileIsLoggedAndIgnored) {
    struct Case {
        const char* name;
        std::vector<std::string> requests;
        const char* expected_scene;
    };
    // In each row the last request is the refused one, which is why the log check below uses
    // requests.back(). The second row shows that a refusal must not clear or replace the request
    // already waiting.
    const Case cases[] = {
        {"alone it keeps the current scene", {"no_such_scene"}, "first"},
        {"after a valid request it leaves that one standing", {"second", "no_such_scene"}, "second"},
        {"a path is no scene name", {"../scenes/second"}, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one engine, and the second row ends in another scene. Each therefore starts
        // again from first, with an empty log so that an earlier row's line cannot satisfy the
        // check.
        engine().load_scene_now("first");
        log_.clear();
        for (const auto& r : c.requests) engine::load_scene(r);
        engine().step_frame();
        EXPECT_EQ(engine::active_scene_name(), c.expected_scene);
        EXPECT_TRUE(logged("load_scene(\"" + c.requests.back() + "\"): there is no scene file"))
            << log_text();
    }
}

TEST_F(SceneTest, AFileThatFailsToLoadKeepsTheCurrentScene) {
    // This file exists, so the request is accepted and the failure comes only when the frame ends.
    // The old scene's objects must not be torn down before the new file has proved loadable.
    engine::load_scene("broken");
    engine().step_frame();
    EXPECT_EQ(engine::active_scene_name(), "first");
    EXPECT_NE(engine::find_object("first_root"), nullptr);
    EXPECT_TRUE(
        logged("scene \"broken\" could not be loaded; the scene stays \"first\": assets/scenes/broken.json: "
               "object \"/x\": component 1: unknown component type \"NoSuchType\""))
        << log_text();
}

TEST_F(SceneTest, PersistentObjectsAndTheirSequencesSurviveSceneChanges) {
    engine::Object* kept = engine::create_object("0_Admager");
    kept->add_component<Recorder>()->label = "kept";
    kept->add_component<SceneOwner>()->launch(ticking("kept"), "kept");
    engine::keep_across_scenes(kept);
    EXPECT_TRUE(kept->persistent());
    engine::load_scene("second");
    engine().step_frame();
    engine::load_scene("third");
    engine().step_frame();
    EXPECT_EQ(engine::active_scene_name(), "third");
    EXPECT_EQ(engine::find_object("0_Admager"), kept);
    EXPECT_EQ(engine::persistent_roots(), std::vector<engine::Object*>{kept});
    // One tick for each of the two frames: sequences resume before the scene changes at the end of
    // a frame, and the change neither skips nor repeats a resume.
    EXPECT_EQ(std::count(events().begin(), events().end(), "kept tick"), 2);
    EXPECT_EQ(std::count(events().begin(), events().end(), "kept:destroyed"), 0);
}

TEST_F(SceneTest, SequencesEndWithTheirScene) {
    engine::find_object("first_root")->add_component<SceneOwner>()->launch(ticking("scene"), "scene");
    engine::load_scene("second");
    engine().step_frame();  // resumes once, then the change ends it
    engine().step_frames(3);
    // Three further frames add no tick, and the coroutine frame is destroyed exactly once.
    EXPECT_EQ(std::count(events().begin(), events().end(), "scene tick"), 1);
    EXPECT_EQ(std::count(events().begin(), events().end(), "scene frame destroyed"), 1);
}

TEST_F(SceneTest, ReloadingTheActiveSceneBuildsItAfresh) {
    // Gets the first frame of the scene out of the way; its events are then dropped, so that the
    // list below holds one frame only.
    engine().step_frame();
    events().clear();
    engine::load_scene("first");
    engine().step_frame();
    // The old scene still gets its update in the frame of the request, and its object is destroyed
    // before the new one is created. The new first_root gets no update in that frame.
    EXPECT_EQ(events(), (Events{"first:update", "first:destroyed", "first:created"}));
    EXPECT_NE(engine::find_object("first_root"), nullptr);
}

TEST_F(SceneTest, UnloadingReleasesTexturesClipsAndFontsThatNoLiveObjectUses) {
    engine().load_scene_now("with_assets");
    auto* holder = engine::find_object("holder")->get_component<Holder>();
    // Weak pointers watch the assets without keeping them alive; a strong reference held here
    // would count as a use and stop the release. The holder goes away with its scene, so it must
    // not be touched after the step.
    std::weak_ptr<engine::Texture> red = holder->texture;
    std::weak_ptr<engine::AudioClip> clip = holder->clip;
    std::weak_ptr<engine::Font> font = holder->font;
    ASSERT_FALSE(red.expired());
    EXPECT_EQ(red.lock()->width, 2);
    EXPECT_NEAR(clip.lock()->length_s, 0.5, 1e-6);
    engine::Object* keeper = engine::find_object("keeper");
    std::weak_ptr<engine::Texture> blue = keeper->get_component<Holder>()->texture;
    engine::keep_across_scenes(keeper);
    EXPECT_EQ(engine::unload_unused_assets(), 0u) << "everything is in use";
    // The four are holder's texture, clip and font, and keeper's own texture.
    EXPECT_EQ(engine::loaded_asset_count(), 4u);

    engine::load_scene("empty");
    // The scene change releases unused assets itself; the test makes no further call of
    // unload_unused_assets.
    engine().step_frame();
    EXPECT_TRUE(red.expired());
    EXPECT_TRUE(clip.expired());
    EXPECT_TRUE(font.expired());
    EXPECT_FALSE(blue.expired()) << "the persistent object still uses it";
    EXPECT_EQ(engine::loaded_asset_count(), 1u);
}

TEST_F(SceneTest, UnloadingKeepsAssetsThatCodeStillHolds) {
    engine::TextureRef mine = engine::load_texture("textures/red.png");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(engine::load_texture("textures/red.png"), mine) << "shared";
    EXPECT_EQ(engine::unload_unused_assets(), 0u);
    std::weak_ptr<engine::Texture> weak = mine;
    mine.reset();
    // Dropping the last outside reference is not enough by itself: the cache still holds the
    // texture until this call, which returns how many assets it released.
    EXPECT_EQ(engine::unload_unused_assets(), 1u);
    EXPECT_TRUE(weak.expired());
}

TEST_F(SceneTest, AMissingAssetIsLoggedAndGivesNothing) {
    EXPECT_EQ(engine::load_texture("textures/none.png"), nullptr);
    EXPECT_TRUE(logged("texture \"textures/none.png\"")) << log_text();
    EXPECT_EQ(engine::load_audio_clip("../outside.wav"), nullptr);
    EXPECT_TRUE(logged("not a path inside assets/")) << log_text();
}

}  // namespace
}  // namespace core_test
