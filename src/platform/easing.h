// The standard Penner easing curves, as pure functions of the progress t from 0 to 1.
//
// Every curve gives 0 at t = 0 and 1 at t = 1; back and elastic overshoot in between. Progress outside
// [0, 1] is clamped. The names are those scene files use ("linear", "in_sine", "out_bounce", ...).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    linear,
    in_quad,
    out_quad,
    in_out_quad,
    in_cubic,
    out_cubic,
    in_out_cubic,
    in_quart,
    out_quart,
    in_out_quart,
    in_quint,
    out_quint,
    in_out_quint,
    in_sine,
    out_sine,
    in_out_sine,
    in_expo,
    out_expo,
    in_out_expo,
    in_circ,
    out_circ,
    in_out_circ,
    in_bounce,
    out_bounce,
    in_out_bounce,
    in_back,
    out_back,
    in_out_back,
    in_elastic,
    out_elastic,
    in_out_elastic,
};

[[nodiscard]] float ease(Ease curve, float t);
[[nodiscard]] std::string_view ease_name(Ease curve);
[[nodiscard]] std::optional<Ease> ease_from_name(std::string_view name);

}  // namespace engine
