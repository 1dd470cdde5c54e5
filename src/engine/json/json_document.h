// Reading JSON text for the engine's readers (our Json type, scene and template files): nlohmann's
// parser with at most max_json_depth arrays and objects inside one another, so that no reader
// that walks the result recursively can run out of stack, and errors that say where they are.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine::detail {

inline constexpr std::size_t max_json_depth = 256;

// Throws JsonError "line L, column C, at PATH: WHAT", where PATH is the member or element the
// fault lies in (objects[0].position[1]; left out for the top level) and WHAT says what is wrong
// (a syntax error, a number too large for a double, nesting deeper than max_json_depth levels).
[[nodiscard]] nlohmann::ordered_json parse_json_document(std::string_view text);

}  // namespace engine::detail
