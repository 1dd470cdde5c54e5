// Counting what a test's output holds: the places of a part in a text, and the log lines that hold it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace test_support {

// How many times `part` stands in `text`, overlapping places included.
[[nodiscard]] inline std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// How many of `lines` (each with a `text`, as the frame-stamped logs of the tests) hold `part`.
template <class Lines>
[[nodiscard]] std::size_t count_lines(const Lines& lines, std::string_view part) {
    return static_cast<std::size_t>(std::count_if(std::begin(lines), std::end(lines), [&](const auto& line) {
        return std::string_view(line.text).find(part) != std::string_view::npos;
    }));
}

}  // namespace test_support
