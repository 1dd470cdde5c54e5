// Tolerant expectations on the engine's vectors and rotations, component by component, for tests
// that check computed positions, angles and orientations.
#pragma once

#include <gtest/gtest.h>

#include "platform/math.h"

namespace test_support {

inline void expect_near(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void expect_near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same orientation, whatever Euler angles (or quaternion sign) describe it: both turn each unit
// axis onto the same vector.
inline void expect_same_rotation(engine::Quat actual, engine::Quat expected, float tolerance = 1e-4f) {
    for (engine::Vec3 axis : {engine::Vec3{1, 0, 0}, engine::Vec3{0, 1, 0}, engine::Vec3{0, 0, 1}})
        expect_near(actual.rotate(axis), expected.rotate(axis), tolerance);
}

}  // namespace test_support
