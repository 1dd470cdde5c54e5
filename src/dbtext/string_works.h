// Text splitting, trimming, counting and case folding (UTF-8).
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
    // The number of Unicode characters (code points); an ill-formed byte counts as one.
    [[nodiscard]] static std::size_t char_count(std::string_view s);
    // The first `n` characters (the whole text when it has no more).
    [[nodiscard]] static std::string_view first_chars(std::string_view s, std::size_t n);
    // Latin capitals (ASCII, Latin-1, Latin Extended-A) as small letters; all else unchanged, so
    // Korean, which has no case, stays as it is.
    [[nodiscard]] static std::string fold_latin_case(std::string_view s);
};
