// The fly-through scene "room" headless: the camera stands for 21 s, glides to its marker and turns
// to (0, -83, 0) over 2 s, and 4 s later the screen capture is asked for "room_screenshot.png" in
// the data folder (the offscreen run in tests.cmake shows the file itself).
#include "menu/scene_manager_intro.h"

#include <gtest/gtest.h>

#include "menu/register.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "present/register.h"
#include "support/math_expect.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"

namespace {

using engine::Vec3;

TEST(FlyThrough, TheCameraGlidesToTheMarkerTurnsAndTheScreenIsCapturedAbout25SecondsIn) {
    register_present_components();
    register_menu_components();
    test_support::ScopedDataDir data;
    test_support::SceneDriver d(data.path());
    d.load("room");
    engine::Object& camera = test_support::SceneDriver::at("/Main Camera");
    const Vec3 start = camera.local_position();
    const Vec3 target = test_support::SceneDriver::at("/camera_target").local_position();
    d.step_seconds(21);
    EXPECT_EQ(camera.local_position(), start);
    EXPECT_EQ(engine::target_frame_rate(), 60);
    d.step_seconds(2.05);
    test_support::expect_near(camera.local_position(), target);
    test_support::expect_same_rotation(camera.rotation(), engine::Quat::from_euler({0, -83, 0}));
    const std::int64_t capture = d.frame_of("room_screenshot.png", 0, 3);
    EXPECT_NEAR(static_cast<double>(capture) / 60, 25, 0.05);
    EXPECT_EQ(d.frame_of(data.path().string(), 0, 0), capture) << "the data folder is logged with it";
    d.step_seconds(2);
    EXPECT_EQ(engine::active_scene_name(), "room");
    test_support::expect_near(camera.local_position(), target);
}

}  // namespace
