// The portable half of platform/number_text.h: the same texts and readings made with the C
// library's printf and strtod, for a standard library without floating-point std::to_chars and
// std::from_chars (libc++ 14, which the browser build's Emscripten carries). number_text.cpp uses
// them only there; they are declared here so that the desktop's tests hold them to the standard
// library's answers.
#pragma once

#include <string>
#include <string_view>

namespace engine::detail {

[[nodiscard]] std::string portable_shortest_text(float v);
[[nodiscard]] std::string portable_shortest_text(double v);
[[nodiscard]] bool portable_read_number(std::string_view text, double& out);

}  // namespace engine::detail
