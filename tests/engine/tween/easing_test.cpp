/*
 * Checks the easing curves as plain functions from progress to eased value, without an engine or
 * objects. A table gives known values inside the range, and loops over the enumeration check both
 * ends and the names. Those loops rely on the curves being numbered without gaps from zero up to
 * in_out_elastic, so a curve added after that one would be skipped until the loop limits change.
 */
#include "platform/easing.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// One expected value of a curve. Despite the type's name, t need not be the middle; it is the
// progress from 0 to 1 at which the curve is sampled.
struct MidpointCase {
    Ease curve;
    float t;
    float expected;
};

// Values of the Penner curves at known points, worked out by hand from their definitions.
const MidpointCase midpoints[] = {
    {Ease::linear, 0.25f, 0.25f},
    {Ease::in_quad, 0.5f, 0.25f},
    {Ease::out_quad, 0.5f, 0.75f},
    {Ease::in_out_quad, 0.25f, 0.125f},
    {Ease::in_cubic, 0.5f, 0.125f},
    {Ease::out_cubic, 0.5f, 0.875f},
    {Ease::in_out_cubic, 0.25f, 0.0625f},
    {Ease::in_quart, 0.5f, 0.0625f},
    {Ease::out_quart, 0.5f, 0.9375f},
    {Ease::in_out_quart, 0.75f, 0.96875f},
    {Ease::in_quint, 0.5f, 0.03125f},
    {Ease::out_quint, 0.5f, 0.96875f},
    {Ease::in_out_quint, 0.25f, 0.015625f},
    {Ease::in_sine, 0.5f, 0.29289322f},
    {Ease::out_sine, 0.5f, 0.70710678f},
    {Ease::in_out_sine, 0.25f, 0.14644661f},
    {Ease::in_expo, 0.5f, 0.03125f},
    {Ease::out_expo, 0.5f, 0.96875f},
    {Ease::in_out_expo, 0.25f, 0.015625f},
    {Ease::in_circ, 0.5f, 0.13397460f},
    {Ease::out_circ, 0.5f, 0.86602540f},
    {Ease::in_out_circ, 0.25f, 0.066987298f},
    {Ease::in_bounce, 0.5f, 0.234375f},
    {Ease::out_bounce, 0.5f, 0.765625f},
    {Ease::in_out_bounce, 0.25f, 0.1171875f},
    {Ease::out_bounce, 0.2f, 0.3025f},
    {Ease::out_bounce, 0.9f, 0.988125f},
    {Ease::in_back, 0.5f, -0.0876975f},
    {Ease::out_back, 0.5f, 1.0876975f},
    {Ease::in_out_back, 0.5f, 0.5f},
    {Ease::in_elastic, 0.5f, -0.015625f},
    {Ease::out_elastic, 0.5f, 1.015625f},
    {Ease::in_out_elastic, 0.5f, 0.5f},
    {Ease::in_out_sine, 0.5f, 0.5f},
    {Ease::in_out_expo, 0.5f, 0.5f},
    {Ease::in_out_circ, 0.5f, 0.5f},
};

TEST(Easing, EveryCurvePassesThroughItsKnownMidpoints) {
    // For example, in_out_quad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and in_bounce at 0.5 is 1 -
    // 0.765625 = 0.234375. The back and elastic curves leave the range from 0 to 1 on purpose, so
    // results must not be clamped. The small tolerance allows for float rounding in sines, roots
    // and powers.
    for (const auto& c : midpoints)
        EXPECT_NEAR(ease(c.curve, c.t), c.expected, 2e-6f) << ease_name(c.curve) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::in_out_elastic); ++i) {
        const auto curve = static_cast<Ease>(i);
        // The ends are compared with a tolerance because some curves reach them through rounded
        // arithmetic.
        EXPECT_NEAR(ease(curve, 0), 0, 1e-6f) << ease_name(curve);
        EXPECT_NEAR(ease(curve, 1), 1, 1e-6f) << ease_name(curve);
    }
}

TEST(Easing, ProgressOutsideTheUnitRangeIsClamped) {
    // Both sides take the same path once the progress is clamped, so exact equality is right here.
    EXPECT_EQ(ease(Ease::out_sine, -0.5f), ease(Ease::out_sine, 0));
    EXPECT_EQ(ease(Ease::in_bounce, 7), ease(Ease::in_bounce, 1));
}

TEST(Easing, NamesRoundTripAndUnknownNamesGiveNothing) {
    for (int i = 0; i <= static_cast<int>(Ease::in_out_elastic); ++i) {
        const auto curve = static_cast<Ease>(i);
        // This also proves that no two curves share a name, since one of them would then come back
        // as the other.
        EXPECT_EQ(ease_from_name(ease_name(curve)), curve);
    }
    EXPECT_EQ(ease_from_name("easeInSine"), std::nullopt);
}

}  // namespace
}  // namespace engine
