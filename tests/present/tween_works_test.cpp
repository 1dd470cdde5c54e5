/*
 * Starts tweens on one object in a headless engine and checks when they start, the path they take
 * and where they end. Time moves only through step_frame and step_seconds, so a test starts its
 * tweens first, steps to their end and then reads the transform. Two tables of lambdas put calls
 * with different signatures through one loop, which has to clear or reset the object between cases
 * itself.
 */
#include "present/tween_works.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/host/engine.h"
#include "platform/error.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "support/math_expect.h"

namespace {

using engine::Ease;
using engine::Object;
using engine::Vec3;
using test_support::expect_near;

class TweenWorksTest : public ::testing::Test {
  protected:
    TweenWorksTest() {
        obj_->set_local_position({1, 2, 3});
        obj_->set_local_euler({10, 20, 30});
    }
    // Declared before obj_ because members are initialised in this order: the engine has to exist
    // when create_object runs.
    engine::detail::HeadlessEngine engine_{{}};
    Object* obj_ = engine::create_object("moved");
};

struct LocalRotationCase {
    const char* name;
    std::function<bool(Object*)> call;
    bool starts;
};

TEST_F(TweenWorksTest, LocalRotationsStartOnlyWhenTheTargetDiffers) {
    // rotate_local allows a small difference: 30.000005f is a distinct float from 30, yet it
    // starts nothing, while 0.01 on one axis does. For the single-angle calls 0.0001 is already
    // enough.
    const LocalRotationCase cases[] = {
        {"rotate_local, the same angles",
         [](Object* o) {
             return Tween_works::rotate_local(o, {10, 20, 30}, 1, Ease::linear);
         },
         false},
        {"rotate_local, 0.000005 away",
         [](Object* o) {
             return Tween_works::rotate_local(o, {10, 20, 30.000005f}, 1, Ease::linear);
         },
         false},
        {"rotate_local, 0.01 away",
         [](Object* o) {
             return Tween_works::rotate_local(o, {10, 20.01f, 30}, 1, Ease::linear);
         },
         true},
        {"Rotate_local_x, exactly the x",
         [](Object* o) { return Tween_works::Rotate_local_x(o, 10, 1, Ease::linear); }, false},
        {"Rotate_local_x, 0.0001 away",
         [](Object* o) { return Tween_works::Rotate_local_x(o, 10.0001f, 1, Ease::linear); }, true},
        {"Rotate_local_y, exactly the y",
         [](Object* o) { return Tween_works::Rotate_local_y(o, 20, 1, Ease::linear); }, false},
        {"Rotate_local_y, 0.0001 away",
         [](Object* o) { return Tween_works::Rotate_local_y(o, 20.0001f, 1, Ease::linear); }, true},
    };
    for (const auto& c : cases) {
        // A case that started a turn leaves it running, and the next case expecting false would
        // then see is_tweening as true. No frame is stepped here, so every case is compared with
        // the angles 10, 20, 30.
        engine::tween::cancel(*obj_);
        EXPECT_EQ(c.call(obj_), c.starts) << c.name;
        EXPECT_EQ(engine::tween::is_tweening(*obj_), c.starts) << c.name;
    }
}

// Both turns begin before any frame and last equally long. The later one, for y, also writes the x
// it read at its start, which is why x ends at 10 and not at -58.
TEST_F(TweenWorksTest, SingleLocalAngleTurnsHoldTheOtherAnglesReadAtTheStart) {
    ASSERT_TRUE(Tween_works::Rotate_local_x(obj_, -58, 0.38f, Ease::linear));
    ASSERT_TRUE(Tween_works::Rotate_local_y(obj_, 170, 0.38f, Ease::linear));  // started after: holds x at 10
    engine_.step_seconds(0.38);
    EXPECT_EQ(obj_->local_euler(), (Vec3{10, 170, 30}));
}

TEST_F(TweenWorksTest, MoveLocalPosFollowsTheEasingItIsGiven) {
    Tween_works::Move_local_pos(obj_, {-20, 42, 110}, 0.88f, Ease::in_bounce);
    const Vec3 from{1, 2, 3}, to{-20, 42, 110};
    // 0.88 s is 52.8 frames at 60 a second, so frames 1 to 52 fall inside the move; frame 52 is at
    // 52 / 52.8, about 0.985 of it.
    for (int frame = 1; frame <= 52; ++frame) {
        engine_.step_frame();
        const float e = engine::ease(Ease::in_bounce, frame / 60.f / 0.88f);
        SCOPED_TRACE(frame);
        expect_near(obj_->local_position(), from + (to - from) * e, 1e-3f);
    }
    // Frame 53 passes the end at 52.8, and the position must then equal the target exactly,
    // without overshoot.
    engine_.step_frame();
    EXPECT_EQ(obj_->local_position(), to);
}

// Unlike the single-angle turns, a later move on z leaves the y move alone: y reaches 19.88 though
// the z move started after it, and x stays 1.
TEST_F(TweenWorksTest, MoveLocalYThenMoveLocalZRunTogetherEachOnItsOwnAxis) {
    Tween_works::Move_local_y(obj_, 19.88f, 0.58f, Ease::out_sine);
    Tween_works::Move_local_z(obj_, 21.8f, 0.58f, Ease::out_sine);
    engine_.step_seconds(0.58);
    EXPECT_EQ(obj_->local_position(), (Vec3{1, 19.88f, 21.8f}));
}

struct EndCase {
    const char* name;
    std::function<void(Object*)> call;
    std::function<Vec3(const Object&)> read;
    Vec3 expected;
};

TEST_F(TweenWorksTest, EveryOperationEndsOnItsTarget) {
    const EndCase cases[] = {
        {"Scale",
         [](Object* o) {
             Tween_works::Scale(o, {10, 12, 1}, 0.5f, Ease::linear);
         },
         [](const Object& o) { return o.local_scale(); },
         {10, 12, 1}},
        {"Move_x",
         [](Object* o) { Tween_works::Move_x(o, 7, 0.5f, Ease::in_sine); },
         [](const Object& o) { return o.position(); },
         {7, 2, 3}},
        {"Move_y",
         [](Object* o) { Tween_works::Move_y(o, -748, 0.5f, Ease::linear); },
         [](const Object& o) { return o.position(); },
         {1, -748, 3}},
        {"Move_z",
         [](Object* o) { Tween_works::Move_z(o, 28, 0.5f, Ease::linear); },
         [](const Object& o) { return o.position(); },
         {1, 2, 28}},
        {"Move_pos",
         [](Object* o) {
             Tween_works::Move_pos(o, {4, 5, 6}, 0.5f, Ease::out_sine);
         },
         [](const Object& o) { return o.position(); },
         {4, 5, 6}},
        {"Move_pos by coordinates",
         [](Object* o) { Tween_works::Move_pos(o, 4, 5, 6, 0.5f, Ease::linear); },
         [](const Object& o) { return o.position(); },
         {4, 5, 6}},
        {"Move_local_pos by coordinates",
         [](Object* o) { Tween_works::Move_local_pos(o, 0, -1.88f, 38, 0.5f, Ease::linear); },
         [](const Object& o) { return o.local_position(); },
         {0, -1.88f, 38}},
        {"Move_local_x",
         [](Object* o) { Tween_works::Move_local_x(o, 588, 0.5f, Ease::linear); },
         [](const Object& o) { return o.local_position(); },
         {588, 2, 3}},
        {"Rotate",
         [](Object* o) {
             Tween_works::Rotate(o, {0, 277, 0}, 0.5f, Ease::linear);
         },
         [](const Object& o) { return o.euler(); },
         {0, 277, 0}},
        {"Rotate_y",
         [](Object* o) { Tween_works::Rotate_y(o, 100, 0.5f, Ease::linear); },
         [](const Object& o) { return o.euler(); },
         {10, 100, 30}},
        {"Rotate_z",
         [](Object* o) { Tween_works::Rotate_z(o, 5, 0.5f, Ease::linear); },
         [](const Object& o) { return o.euler(); },
         {10, 20, 5}},
        {"Rotate_x",
         [](Object* o) { Tween_works::Rotate_x(o, 40, 0.5f, Ease::linear); },
         [](const Object& o) { return o.euler(); },
         {40, 20, 30}},
    };
    for (const auto& c : cases) {
        // The single-axis cases expect the other two axes at these start values. Scale is not put
        // back: only the first case changes it and no other case reads it.
        obj_->set_local_position({1, 2, 3});
        obj_->set_local_euler({10, 20, 30});
        c.call(obj_);
        engine_.step_seconds(0.5);
        SCOPED_TRACE(c.name);
        expect_near(c.read(*obj_), c.expected, 2e-3f);
        EXPECT_FALSE(engine::tween::is_tweening(*obj_));
    }
}

TEST_F(TweenWorksTest, AMissingObjectIsACallerErrorNamingTheOperation) {
    try {
        Tween_works::Move_local_y(nullptr, 1, 1, Ease::linear);
        // FAIL returns from the test and throws nothing, so the handler below cannot take it for
        // the expected error.
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Move_local_y"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)Tween_works::rotate_local(nullptr, {}, 1, Ease::linear), engine::Error);
}

}  // namespace
