// Text splitting and trimming.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class String_works {
  public:
    // Splits `str` at every `indicator`: each piece loses the white space at its start (the rest of
    // the text is trimmed before each search) and the last piece is trimmed at both ends; empty
    // pieces stay. Null when `indicator` does not occur at all (or is empty).
    [[nodiscard]] std::optional<std::vector<std::string>> get_divided_strs(std::string_view str,
                                                                           std::string_view indicator) const;

    // Removes Unicode white space (ASCII spaces, tabs, line ends, no-break and ideographic spaces...)
    // from both ends.
    [[nodiscard]] static std::string_view trim(std::string_view s);
    // Every occurrence of `from` replaced by `to`, in one pass from the start.
    [[nodiscard]] static std::string replace_all(std::string_view s, std::string_view from,
                                                 std::string_view to);
};
