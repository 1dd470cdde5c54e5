// The upload form of the card server: parsing the URL-encoded body and checking its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace card_server {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Fields of an application/x-www-form-urlencoded body, in order ("+" is a space, %XX a byte).
// Empty when an escape is malformed.
[[nodiscard]] std::optional<FormFields> parse_form(std::string_view body);

// The value of a field that occurs exactly once; empty when it is missing or repeated.
[[nodiscard]] std::optional<std::string> single_field(const FormFields& fields, std::string_view name);

// One line of standard Base64: the 64-letter alphabet, "=" padding only at the end, a length that
// is a multiple of 4, no white space.
[[nodiscard]] bool is_base64_line(std::string_view text);

// 1 to 20 decimal digits, nothing else.
[[nodiscard]] bool is_timestamp(std::string_view text);

}  // namespace card_server
