// The Penner easing curves (Robert Penner's equations, normalised to t, begin 0, change 1, duration 1).
// Pure functions: no state, no libraries beyond <cmath>.
#include "platform/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// Maps a progress value to an eased amount, with one formula for each Ease value. ease() clamps
// its input to [0, 1] and passes it to the helpers, which rely on that range and do no clamping of
// their own. Results are not clamped: the back and elastic curves leave [0, 1] on the way. The
// table of names serves only the two lookups at the end and plays no part in the calculation.
constexpr float pi = std::numbers::pi_v<float>;
constexpr float back_c1 = 1.70158f;
constexpr float back_c2 = back_c1 * 1.525f;
// One more than back_c1, so that in_back, back_c3 - back_c1 at t = 1, ends on 1.
constexpr float back_c3 = back_c1 + 1;
constexpr float elastic_c4 = 2 * pi / 3;
constexpr float elastic_c5 = 2 * pi / 4.5f;

// Multiplies n times, so n = 0 gives 1 and a negative base keeps its sign for odd n, which
// out_back needs: it passes t - 1.
float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
// Ease-in and ease-in-out of the polynomial curves of degree n.
float in_poly(float t, int n) { return power(t, n); }
float out_poly(float t, int n) { return 1 - power(1 - t, n); }
float in_out_poly(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. For n = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

float out_bounce(float t) {
    // n1 is d1 squared, so the first parabola reaches 1 exactly at t = 1 / d1. The later arcs
    // reuse n1, shifted to their own centre and raised so that they also touch 1 at their ends.
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        // Centres the arc on its lowest point: t = 0.5 becomes about -0.045, and the result is
        // 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The power is 2^-10, about 0.001, at t = 0, so the start is set to 0 explicitly; out_expo has the
// same gap at t = 1.
float in_expo(float t) { return t == 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float out_expo(float t) { return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t); }
float in_out_expo(float t) {
    if (t == 0 || t == 1) return t;
    return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}

float in_elastic(float t) {
    // The decaying sine is still about 0.0005 off at the far end of its decay, so both ends are
    // returned as they are.
    if (t == 0 || t == 1) return t;
    return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * elastic_c4);
}
float out_elastic(float t) {
    if (t == 0 || t == 1) return t;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * elastic_c4) + 1;
}
float in_out_elastic(float t) {
    if (t == 0 || t == 1) return t;
    // At t = 0.5 the sine is -1 and both powers are 1, so either branch gives 0.5 and the halves
    // join.
    const float s = std::sin((20 * t - 11.125f) * elastic_c5);
    return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * s) / 2 : std::pow(2.f, -20 * t + 10) * s / 2 + 1;
}

// The size must match the list: with fewer entries the rest would be pairs with an empty name,
// which ease_from_name would match for empty text.
constexpr std::array<std::pair<Ease, std::string_view>, 31> names{{
    {Ease::linear, "linear"},
    {Ease::in_quad, "in_quad"},
    {Ease::out_quad, "out_quad"},
    {Ease::in_out_quad, "in_out_quad"},
    {Ease::in_cubic, "in_cubic"},
    {Ease::out_cubic, "out_cubic"},
    {Ease::in_out_cubic, "in_out_cubic"},
    {Ease::in_quart, "in_quart"},
    {Ease::out_quart, "out_quart"},
    {Ease::in_out_quart, "in_out_quart"},
    {Ease::in_quint, "in_quint"},
    {Ease::out_quint, "out_quint"},
    {Ease::in_out_quint, "in_out_quint"},
    {Ease::in_sine, "in_sine"},
    {Ease::out_sine, "out_sine"},
    {Ease::in_out_sine, "in_out_sine"},
    {Ease::in_expo, "in_expo"},
    {Ease::out_expo, "out_expo"},
    {Ease::in_out_expo, "in_out_expo"},
    {Ease::in_circ, "in_circ"},
    {Ease::out_circ, "out_circ"},
    {Ease::in_out_circ, "in_out_circ"},
    {Ease::in_bounce, "in_bounce"},
    {Ease::out_bounce, "out_bounce"},
    {Ease::in_out_bounce, "in_out_bounce"},
    {Ease::in_back, "in_back"},
    {Ease::out_back, "out_back"},
    {Ease::in_out_back, "in_out_back"},
    {Ease::in_elastic, "in_elastic"},
    {Ease::out_elastic, "out_elastic"},
    {Ease::in_out_elastic, "in_out_elastic"},
}};

}  // namespace

float ease(Ease curve, float t) {
    // Keeps the square roots of the circ curves real and makes a late or early t hold the end or
    // start value.
    t = std::clamp(t, 0.f, 1.f);
    switch (curve) {
        case Ease::linear:
            return t;
        case Ease::in_quad:
            return in_poly(t, 2);
        case Ease::out_quad:
            return out_poly(t, 2);
        case Ease::in_out_quad:
            return in_out_poly(t, 2);
        case Ease::in_cubic:
            return in_poly(t, 3);
        case Ease::out_cubic:
            return out_poly(t, 3);
        case Ease::in_out_cubic:
            return in_out_poly(t, 3);
        case Ease::in_quart:
            return in_poly(t, 4);
        case Ease::out_quart:
            return out_poly(t, 4);
        case Ease::in_out_quart:
            return in_out_poly(t, 4);
        case Ease::in_quint:
            return in_poly(t, 5);
        case Ease::out_quint:
            return out_poly(t, 5);
        case Ease::in_out_quint:
            return in_out_poly(t, 5);
        case Ease::in_sine:
            return 1 - std::cos(t * pi / 2);
        case Ease::out_sine:
            return std::sin(t * pi / 2);
        case Ease::in_out_sine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::in_expo:
            return in_expo(t);
        case Ease::out_expo:
            return out_expo(t);
        case Ease::in_out_expo:
            return in_out_expo(t);
        case Ease::in_circ:
            return 1 - std::sqrt(1 - t * t);
        case Ease::out_circ:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::in_out_circ:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::in_bounce:
            // The bounce mirrored in time and value; in_out_bounce plays this form at half size,
            // then the plain one. At t = 0.25 it gives (1 - 0.765625) / 2, about 0.117.
            return 1 - out_bounce(1 - t);
        case Ease::out_bounce:
            return out_bounce(t);
        case Ease::in_out_bounce:
            return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
        case Ease::in_back:
            return back_c3 * t * t * t - back_c1 * t * t;
        case Ease::out_back:
            return 1 + back_c3 * power(t - 1, 3) + back_c1 * power(t - 1, 2);
        case Ease::in_out_back:
            return t < 0.5f ? (4 * t * t * ((back_c2 + 1) * 2 * t - back_c2)) / 2
                            : (power(2 * t - 2, 2) * ((back_c2 + 1) * (t * 2 - 2) + back_c2) + 2) / 2;
        case Ease::in_elastic:
            return in_elastic(t);
        case Ease::out_elastic:
            return out_elastic(t);
        case Ease::in_out_elastic:
            return in_out_elastic(t);
    }
    // Reached only by a value outside the listed enumerators, which then acts as linear.
    return t;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view ease_name(Ease curve) {
    for (const auto& [e, name] : names)
        if (e == curve) return name;
    return "linear";
}

// The match is exact, including case; an unknown name gives nullopt, and the caller picks the
// fallback.
std::optional<Ease> ease_from_name(std::string_view name) {
    for (const auto& [e, n] : names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine
