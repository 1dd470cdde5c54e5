/*
 * Turns an object with spin::rotate_by and steps a headless engine to see where the rotation
 * stands. The engine advances 60 frames for each second, so 30 frames are half a second. Spins are
 * relative: each adds its angles about the object's own axes to whatever rotation is there.
 * Results are therefore compared as rotations, since several sets of angles can describe the same
 * one.
 */
#include "platform/spin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/host/engine.h"
#include "platform/easing.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "support/math_expect.h"

namespace engine {
namespace {

using test_support::expect_same_rotation;

// The engine is declared before the object because members are initialised in that order and
// create_object needs a running engine.
class SpinTest : public ::testing::Test {
  protected:
    detail::HeadlessEngine engine_{{}};
    Object* obj_ = create_object("spun");
};

struct SpinCase {
    const char* name;
    Vec3 start;
    Vec3 added;
    double seconds;
};

TEST_F(SpinTest, ASpinEndsHavingTurnedExactlyTheAddedAngles) {
    const SpinCase cases[] = {
        {"a quarter turn", {0, 0, 0}, {0, 90, 0}, 1.0},
        {"two whole turns from a face-down pose", {90, 180, 0}, {0, 720, 0}, 0.88},
        {"thirty and a half turns", {0, 180, 0}, {0, 10980, 0}, 5.05},
        {"a tilt about the own x axis", {0, 90, 0}, {-30, 0, 0}, 0.25},
    };
    for (const auto& c : cases) {
        obj_->set_local_euler(c.start);
        spin::rotate_by(*obj_, c.added, c.seconds);
        // The steps cover exactly the length of the spin. The next row reuses the same object, so
        // a spin still running would disturb it.
        engine_.step_seconds(c.seconds);
        EXPECT_FALSE(spin::is_spinning(*obj_)) << c.name;
        SCOPED_TRACE(c.name);
        // Whole turns are taken off before the expected rotation is built: 10980 is 30 * 360 +
        // 180, so 180 remains, and 720 leaves 0. fmod keeps the sign, so -30 stays -30. No row
        // turns about z, hence the fixed 0.
        const Vec3 within_a_turn{std::fmod(c.added.x, 360.f), std::fmod(c.added.y, 360.f), 0};
        expect_same_rotation(obj_->local_rotation(),
                             Quat::from_euler(c.start) * Quat::from_euler(within_a_turn));
    }
}

TEST_F(SpinTest, ASpinEasesOutExponentially) {
    spin::rotate_by(*obj_, {0, 80, 0}, 1.0);
    engine_.step_frames(30);
    // Half way through, out_expo gives 0.96875, so 77.5 of the 80 degrees are done. Staying below
    // 90 keeps the angle read back from the rotation unambiguous.
    EXPECT_NEAR(obj_->local_rotation().to_euler().y, 80 * ease(Ease::out_expo, 0.5f), 1e-3f);
    EXPECT_TRUE(spin::is_spinning(*obj_));
}

TEST_F(SpinTest, ASpinTurnsAboutTheObjectsOwnAxes) {
    obj_->set_local_euler({0, 0, 90});
    spin::rotate_by(*obj_, {90, 0, 0}, 0.5);
    engine_.step_frames(30);
    // The added turn stands on the right of the product, which applies it about the object's own x
    // axis after the tilt. With the factors swapped it would turn about the parent's x axis.
    expect_same_rotation(obj_->local_rotation(),
                         Quat::from_euler({0, 0, 90}) * Quat::angle_axis(90, {1, 0, 0}));
}

TEST_F(SpinTest, SpinsAddUpWithEachOtherAndWithOtherRotations) {
    spin::rotate_by(*obj_, {0, 30, 0}, 0.5);
    // Both spins run together for the first half second. Each must add only its own share in a
    // frame, because writing an absolute rotation would lose the other's part of the 90 degrees.
    spin::rotate_by(*obj_, {0, 60, 0}, 1.0);
    engine_.step_frames(60);
    expect_same_rotation(obj_->local_rotation(), Quat::from_euler({0, 90, 0}));
}

TEST_F(SpinTest, CancellingTheTweenLibraryDoesNotStopASpin) {
    spin::rotate_by(*obj_, {0, 45, 0}, 0.5);
    // Spins are not kept among the tweens, so code that cancels an object's tweens does not leave
    // it half turned.
    tween::cancel(*obj_);
    engine_.step_frames(30);
    expect_same_rotation(obj_->local_rotation(), Quat::from_euler({0, 45, 0}));
}

}  // namespace
}  // namespace engine
