/*
 * Pins down the rotation conventions of the engine's quaternions and checks that a matrix inverse
 * undoes its transform. Angles are in degrees. Most checks rotate or transform a sample vector and
 * compare the results, since different angles can describe one rotation.
 */
#include "platform/math.h"

#include <gtest/gtest.h>

#include "support/math_expect.h"

namespace {

using engine::Quat;
using engine::Vec3;
using test_support::expect_near;

TEST(Euler, RotatesZFirstThenXThenY) {
    const Vec3 angles{30, 40, 50};
    // In a quaternion product the rightmost factor acts on the vector first, hence Z, X, Y from
    // right to left.
    const Quat composed =
        Quat::angle_axis(40, {0, 1, 0}) * Quat::angle_axis(30, {1, 0, 0}) * Quat::angle_axis(50, {0, 0, 1});
    const Vec3 v{0.3f, -1.2f, 2};
    expect_near(Quat::from_euler(angles).rotate(v), composed.rotate(v));
}

TEST(Euler, CardPoseNinetyOneEightyZeroShowsTheFaceToTheCamera) {
    // The face of a card faces +y in its own space; the camera looks along +z, so a face that the
    // camera sees points along -z.
    expect_near(Quat::from_euler({90, 180, 0}).rotate({0, 1, 0}), {0, 0, -1});
}

TEST(Euler, ReadsBackInTheSameConventionWithinZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Results are wrapped into one turn: -10 reads back as 350 and 450 as 90. At x = 90 the y and
    // z turns share an axis, so {90, 180, 0} also fixes how they are split.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},        {{90, 180, 0}, {90, 180, 0}}, {{270, 0, 0}, {270, 0, 0}},
        {{45, 300, 200}, {45, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        expect_near(Quat::from_euler(c.in).to_euler(), c.out, 2e-3f);
    }
}

TEST(Euler, AnglesPastNinetyOnXComeBackAsAnEquivalentRotation) {
    const Quat q = Quat::from_euler({120, 10, 20});
    // The angles themselves may differ: {60, 190, 200} is the same rotation as {120, 10, 20}. So
    // the test compares rotated vectors.
    const Quat back = Quat::from_euler(q.to_euler());
    expect_near(q.rotate({1, 2, 3}), back.rotate({1, 2, 3}));
}

TEST(Mat4, InverseUndoesTranslationRotationAndScale) {
    const engine::Mat4 m = engine::Mat4::trs({1, 2, 3}, Quat::from_euler({10, 70, -30}), {2, 0.5f, 3});
    const Vec3 p{4, -5, 6};
    expect_near(m.inverse().transform_point(m.transform_point(p)), p);
}

}  // namespace
