// UTF-8 text helpers.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with every ill-formed byte sequence replaced by U+FFFD (one per maximal ill-formed
// part, as the Unicode standard recommends); well-formed text comes back unchanged.
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

}  // namespace engine
