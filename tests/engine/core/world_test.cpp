// The physics ray from the main camera against box and mesh colliders, and the audio record.
#include "platform/world.h"

#include "core_test_support.h"

namespace core_test {
namespace {

// Checks picking by ray, the mapping between screen and world, the choice of the main camera and
// the record of played sounds. SetUp loads the raycast scene, whose camera at z = -10 looks along
// z at card, near_box and far_box; tests add objects to it or switch some off and ask again. A ray
// gives the nearest hit or nothing, so what stands in front decides the result. The audio tests
// read the plays back from played_clips().
class WorldTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine().load_scene_now("raycast");
    }
    // A screen point in pixels, with y growing downwards. The scene's camera maps the world origin
    // to x = 360, so the ray through this point runs down the middle of the scene.
    static engine::Vec2 centre() { return {360, 640}; }
};

TEST_F(WorldTest, TheRayHitsTheNearestEnabledColliderOfAnActiveObject) {
    struct Case {
        const char* name;
        std::vector<std::string> disabled_colliders, inactive_objects;
        const char* expected;  // nullptr: nothing
        float distance;
    };
    // The distances tell where each surface lies: with the near plane at z = -9.7, 6.695 is z =
    // -3.005 for the card, 8.7 is z = -1 for near_box and 12.7 is z = 3 for far_box. Each row
    // takes away what stands in front of its target.
    const Case cases[] = {
        {"the card's triangles are nearest", {}, {}, "card", 6.695f},
        {"a disabled mesh collider lets the ray through", {"card"}, {}, "near_box", 8.7f},
        {"an inactive object lets the ray through", {}, {"card", "near_box"}, "far_box", 12.7f},
        {"nothing left to hit", {"card", "near_box", "far_box"}, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading undoes the colliders and objects that the previous row switched off.
        engine().load_scene_now("raycast");
        // Switches off only the collider components and leaves the object active, so the ray can
        // pass only because of the collider's own flag.
        for (const auto& n : c.disabled_colliders)
            for (const auto& comp : engine::find_object(n)->components())
                if (dynamic_cast<engine::MeshCollider*>(comp.get()) ||
                    dynamic_cast<engine::BoxCollider*>(comp.get()))
                    comp->set_enabled(false);
        for (const auto& n : c.inactive_objects) engine::find_object(n)->set_active(false);
        const auto hit = engine::raycast_from_main_camera(centre());
        // Leaves the row before the checks below, which need a hit to look into.
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), c.expected);
        // Measured from the near plane, 0.3 in front of the camera at z = -10.
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    }
}

TEST_F(WorldTest, AMeshColliderIsHitOnlyInsideItsTriangles) {
    // A 2 x 2 quad turned 45 degrees about z: a diamond whose corners reach 1.414 from its centre.
    const engine::Vec3 centre{10, 0, 0};
    // The corners lie on the axes, so a point 1.3 above the centre is still inside. At (0.9, 0.9)
    // the sum 1.8 exceeds 1.414 and the ray misses. For a square that was not turned both answers
    // would be the reverse, so the collider has to follow the object's rotation.
    EXPECT_TRUE(engine::raycast(centre + engine::Vec3{0, 1.3f, -5}, {0, 0, 1}).has_value());
    EXPECT_FALSE(engine::raycast(centre + engine::Vec3{0.9f, 0.9f, -5}, {0, 0, 1}).has_value())
        << "inside the bounding square, outside the diamond";
}

TEST_F(WorldTest, ScreenPointsAndWorldPointsMapBothWaysThroughTheCamera) {
    const engine::Camera* cam = engine::main_camera();
    ASSERT_NE(cam, nullptr);
    const engine::Vec2 p = cam->world_to_screen({1, 2, 5});
    engine::Vec3 origin, direction;
    cam->screen_ray(p, origin, direction);
    const engine::Vec3 to_point = engine::normalized(engine::Vec3{1, 2, 5} - origin);
    // For unit vectors a dot product of 1 means the same direction: the ray through the projected
    // pixel must lead back to the point it came from.
    EXPECT_NEAR(engine::dot(to_point, direction), 1.0f, 1e-5f);
    EXPECT_NEAR(cam->world_to_screen({0, 0, 0}).x, 360, 1e-3f);
    EXPECT_LT(cam->world_to_screen({0, 1, 0}).y, 640) << "up in the world is up on the screen";
}

TEST_F(WorldTest, CollidersUnderAUIRootAreLeftToTheUIToolkit) {
    // The type is looked up by its registered name and added through its TypeInfo, so the test
    // needs no UI header.
    const engine::TypeInfo* ui_root = engine::find_component_type("UIRoot");
    ASSERT_NE(ui_root, nullptr) << "the UI toolkit registers it at engine start";
    engine::Object* ui = engine::create_object("uis");
    ui->add_component(*ui_root);
    engine::Object* button = engine::create_object("btn", ui);
    // z = -8 lies between the near plane and the card at about z = -3, so the button would be the
    // nearest hit if colliders under a UIRoot were not skipped.
    button->set_local_position({0, 0, -8});
    button->add_component<engine::BoxCollider>();
    const auto hit = engine::raycast_from_main_camera(centre());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "card");
}

TEST_F(WorldTest, ASecondMainCameraDoesNotReplaceTheFirst) {
    engine::Object* other = engine::create_object("other_camera");
    other->add_component<engine::Camera>();
    // The camera that was there first stays in charge while it is active; switching its object off
    // lets the other one take over.
    EXPECT_EQ(&engine::main_camera()->object(), engine::find_object("camera"));
    engine::find_object("camera")->set_active(false);
    EXPECT_EQ(&engine::main_camera()->object(), other);
}

TEST_F(WorldTest, HeadlessAudioRecordsEveryPlayWithItsTime) {
    engine::Object* o = engine::create_object("speaker");
    auto* source = o->add_component<engine::AudioSource>();
    source->clip = engine::load_audio_clip("sounds/click.wav");
    // 30 frames at 60 a second put the clock at 0.5 s, so a record that left the time at zero
    // would be noticed.
    engine().step_frames(30);
    source->play();
    source->play_one_shot(source->clip);
    // Both ways of playing leave a record of their own, even for the same clip in the same frame.
    ASSERT_EQ(engine::played_clips().size(), 2u);
    EXPECT_DOUBLE_EQ(engine::played_clips()[0].time, 0.5);
    EXPECT_EQ(engine::played_clips()[0].object_path, "/speaker");
    EXPECT_EQ(engine::played_clips()[1].clip_path, "sounds/click.wav");
}

TEST_F(WorldTest, WithSoundEffectsOffOnlyClipsMadeInMemoryPlay) {
    engine::Object* o = engine::create_object("speaker");
    auto* source = o->add_component<engine::AudioSource>();
    const engine::AudioClipRef effect = engine::load_audio_clip("sounds/click.wav");
    // Built by hand instead of loaded: the path serves as its label in the record, and 160 samples
    // at 16,000 Hz are 0.01 s of silence.
    auto speech = std::make_shared<engine::AudioClip>();
    speech->path = "speech/1";
    speech->samples.assign(160, 0);
    speech->sample_rate = 16000;
    engine::set_sound_effects_on(false);
    source->play_one_shot(effect);
    source->play_one_shot(speech);
    engine::set_sound_effects_on(true);
    source->play_one_shot(effect);
    // Three plays were asked for and two recorded: the effect requested while effects were off is
    // dropped, not held back until they are on again.
    ASSERT_EQ(engine::played_clips().size(), 2u);
    EXPECT_EQ(engine::played_clips()[0].clip_path, "speech/1") << "the speech plays";
    EXPECT_EQ(engine::played_clips()[1].clip_path, "sounds/click.wav") << "effects play again once on";
}

}  // namespace
}  // namespace core_test
