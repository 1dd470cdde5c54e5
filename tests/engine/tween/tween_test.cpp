/*
 * Starts tweens on an object, steps a headless engine at 60 frames a second and compares the
 * object's transform with values worked out from the elapsed time. A tween changes nothing when it
 * is started; the frames that follow move it, and the last one sets the exact target. Intermediate
 * values are therefore compared with a tolerance and final ones mostly exactly. Other tests cover
 * what happens when tweens overlap, are cancelled, lose their object or meet a copy of it.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/math_expect.h"

namespace engine {
namespace {

using test_support::expect_near;
using test_support::expect_same_rotation;

constexpr float tolerance = 1e-4f;

// The engine must come first, since obj_ is created in it while the members are being initialised.
class TweenTest : public ::testing::Test {
  protected:
    detail::HeadlessEngine engine_{{}};
    Object* obj_ = create_object("tweened");
};

TEST_F(TweenTest, AMoveFollowsItsEasingFrameByFrameAndLandsOnTheTarget) {
    obj_->set_local_position({0, 10, 0});
    tween::move_local(*obj_, {60, -20, 6}, 0.5, {.ease = Ease::out_sine});
    // The loop stops one frame before the end, so the tween must still be active each time. Frame
    // 30 is checked separately because it must land on the target itself, not on a rounded sum.
    for (int frame = 1; frame < 30; ++frame) {
        engine_.step_frame();
        const float e = ease(Ease::out_sine, static_cast<float>(frame) / 30);
        expect_near(obj_->local_position(), Vec3{0, 10, 0} + Vec3{60, -30, 6} * e);
        EXPECT_TRUE(tween::is_tweening(*obj_)) << "frame " << frame;
    }
    engine_.step_frame();
    EXPECT_EQ(obj_->local_position(), (Vec3{60, -20, 6}));
    EXPECT_FALSE(tween::is_tweening(*obj_));
}

TEST_F(TweenTest, ATweenWithoutAnEasingIsLinear) {
    tween::scale(*obj_, {3, 3, 3}, 1.0);
    // 15 frames are a quarter of the second, so the scale goes from 1 to 1 + 2 * 0.25 = 1.5.
    engine_.step_frames(15);
    expect_near(obj_->local_scale(), {1.5f, 1.5f, 1.5f});
}

TEST_F(TweenTest, ATweenReadsItsStartWhenItStartsAndFirstMovesInTheNextFrame) {
    obj_->set_local_position({5, 0, 0});
    tween::move_local_x(*obj_, 15, 1.0);
    EXPECT_EQ(obj_->local_position().x, 5);
    // Six frames are a tenth of the second, which moves x from 5 to 5 + 10 * 0.1 = 6.
    engine_.step_frames(6);
    EXPECT_NEAR(obj_->local_position().x, 6, tolerance);
}

TEST_F(TweenTest, SingleAxisTweensDriveOnlyTheirOwnAxis) {
    obj_->set_local_position({1, 2, 3});
    tween::move_local_y(*obj_, 12, 0.5);
    tween::move_local_z(*obj_, -7, 0.25);
    engine_.step_frames(10);
    // Both tweens are still running after ten frames. If either wrote back a whole position
    // remembered from its start, this new x would be lost.
    obj_->set_local_position(
        {100, obj_->local_position().y, obj_->local_position().z});  // other code moves x
    engine_.step_frames(20);
    EXPECT_EQ(obj_->local_position(), (Vec3{100, 12, -7}));
}

TEST_F(TweenTest, WorldAxisMovesKeepTheOtherWorldCoordinates) {
    Object* parent = create_object("parent");
    parent->set_local_position({10, 0, 0});
    parent->set_local_scale({2, 2, 2});
    obj_->set_parent(parent, false);
    obj_->set_local_position({1, 1, 1});  // world (12, 2, 2)
    tween::move_x(*obj_, 0, 0.5);
    // The parent doubles and shifts by 10, so world x is 10 + 2 * local x. Reaching world 0 needs
    // local -5, while world y and z stay at 2.
    engine_.step_frames(30);
    expect_near(obj_->position(), {0, 2, 2});
    expect_near(obj_->local_position(), {-5, 1, 1});
}

TEST_F(TweenTest, CancelStopsEveryTweenWhereItIsWithoutSettingTheEnd) {
    tween::move_local(*obj_, {30, 0, 0}, 1.0);
    tween::scale(*obj_, {2, 2, 2}, 1.0);
    // 20 of 60 frames are a third of the way: x is 30 / 3 = 10, and the scale is 1 + 1/3.
    engine_.step_frames(20);
    tween::cancel(*obj_);
    EXPECT_FALSE(tween::is_tweening(*obj_));
    // These frames run past the planned end, so a tween that was only paused, or still set its
    // target, would be noticed.
    engine_.step_frames(60);
    expect_near(obj_->local_position(), {10, 0, 0});
    expect_near(obj_->local_scale(), {4.f / 3, 4.f / 3, 4.f / 3});
}

TEST_F(TweenTest, ATweenStartedLaterOnTheSamePropertyWins) {
    tween::move_local_x(*obj_, 100, 1.0);
    // Both write x in every shared frame and the later one writes last. At frame 30 the first
    // alone would put x at 50, but the second lands on -100. After that only the first is left.
    tween::move_local_x(*obj_, -100, 0.5);
    engine_.step_frames(30);
    EXPECT_EQ(obj_->local_position().x, -100);
    engine_.step_frames(30);
    EXPECT_EQ(obj_->local_position().x, 100);  // the longer one lands last
}

TEST_F(TweenTest, AZeroDurationTweenLandsInTheNextTweenPhase) {
    tween::move_local_y(*obj_, 4, 0);
    // Even without a duration the tween waits for the next frame, so code that checks right after
    // starting it still sees it running.
    EXPECT_TRUE(tween::is_tweening(*obj_));
    engine_.step_frame();
    EXPECT_EQ(obj_->local_position().y, 4);
    EXPECT_FALSE(tween::is_tweening(*obj_));
}

TEST_F(TweenTest, ATweenFollowsScaledTime) {
    set_time_scale(0.5f);
    tween::move_local_x(*obj_, 10, 1.0);
    // At half speed 60 frames count as only half a second, so the tween is half way to 10.
    engine_.step_frames(60);
    EXPECT_NEAR(obj_->local_position().x, 5, tolerance);
    set_time_scale(1);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsDropped) {
    tween::move_local(*obj_, {1, 1, 1}, 1.0);
    engine_.step_frames(3);
    // obj_ dangles from here on and must not be used again in this test.
    destroy(obj_);
    engine_.step_frames(10);  // under AddressSanitizer, touching the freed object fails here
    // A new object may be given the memory of the destroyed one. A tween still filed under that
    // address would then appear to belong to it.
    Object* other = create_object("other");
    EXPECT_FALSE(tween::is_tweening(*other));
}

TEST_F(TweenTest, ACopyOfATweeningObjectDoesNotTween) {
    tween::move_local_x(*obj_, 10, 1.0);
    engine_.step_frames(6);
    Object* copy = instantiate(*obj_);
    EXPECT_FALSE(tween::is_tweening(*copy));
    // The copy keeps the position reached so far, about 1 after six of 60 frames. Comparing it
    // later shows that the original's tween does not move it.
    const float copy_x = copy->local_position().x;
    engine_.step_frames(6);
    EXPECT_EQ(copy->local_position().x, copy_x);
}

// Halfway holds the angles expected after half the time, which reveal the direction taken. The end
// alone would not.
struct TurnCase {
    const char* name;
    Vec3 start, target, halfway;
};

TEST_F(TweenTest, LocalRotationsTurnEachAngleTheShortWayAndEndOnTheGivenAngles) {
    // Each difference is brought to at most half a turn. From 350 to 10 is 20 upwards, so halfway
    // is 360, and from 0 to 270 becomes -90, so halfway is -45.
    const TurnCase cases[] = {
        {"across zero upwards", {0, 350, 0}, {0, 10, 0}, {0, 360, 0}},
        {"across zero downwards", {0, 10, 0}, {0, -20, 0}, {0, -5, 0}},
        {"more than half a turn", {0, 0, 0}, {0, 270, 0}, {0, -45, 0}},
        {"several axes at once", {90, 180, 0}, {1, 170, 0}, {45.5f, 175, 0}},
        {"a whole turn is no turn", {0, 0, 0}, {0, 360, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        obj_->set_local_euler(c.start);
        tween::rotate_local(*obj_, c.target, 1.0);
        engine_.step_frames(30);
        expect_near(obj_->local_euler(), c.halfway, 1e-3f);
        engine_.step_frames(30);
        // The end must be the angles as given, 270 and not the equivalent -90, so that code
        // reading them back finds what it asked for.
        EXPECT_EQ(obj_->local_euler(), c.target) << c.name;
    }
}

TEST_F(TweenTest, AWorldRotationReachesTheTargetOrientation) {
    Object* parent = create_object("parent");
    parent->set_local_euler({0, 90, 0});
    obj_->set_parent(parent, false);
    tween::rotate(*obj_, {0, -83, 0}, 2.0);
    engine_.step_frames(120);
    // The parent is already turned by 90, so the local angle must make up the difference. Only the
    // resulting world orientation is compared, as its angles may be written in more than one way.
    expect_same_rotation(obj_->rotation(), Quat::from_euler({0, -83, 0}), 1e-3f);
}

TEST_F(TweenTest, OneWorldAngleTurnsPastNinetyDegreesWithoutFlipping) {
    obj_->set_euler({0, 30, 0});
    tween::rotate_x(*obj_, 120, 1.0);
    for (int frame = 1; frame <= 60; ++frame) {
        engine_.step_frame();
        SCOPED_TRACE(frame);
        // The angle grows by 120 / 60 = 2 degrees a frame and passes 90 after frame 45. Angles
        // read back from a rotation can switch to another equivalent set there, so a tween that
        // reread them each frame could jump.
        expect_same_rotation(obj_->rotation(), Quat::from_euler({2.f * frame, 30, 0}), 1e-3f);
    }
}

TEST_F(TweenTest, OneWorldAngleLeavesTheOthersFreeForOtherTweens) {
    // Each tween drives one angle and must keep the other's progress. If either held the remaining
    // angles at their starting values, only one of the two turns would be left at the end.
    tween::rotate_y(*obj_, 40, 0.5);
    tween::rotate_z(*obj_, 20, 0.5);
    engine_.step_frames(30);
    expect_same_rotation(obj_->rotation(), Quat::from_euler({0, 40, 20}), 1e-3f);
}

}  // namespace
}  // namespace engine
