#include "data/meaning_text.h"

#include "dbtext/string_works.h"

namespace {

// The byte length of the UTF-8 character that ends `s` (1 for a stray byte).
std::size_t last_character_length(std::string_view s) {
    std::size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    const auto lead = static_cast<unsigned char>(s[start]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return start + length == s.size() ? length : 1;
}

// The byte length of the UTF-8 character that starts `s` (1 for a stray byte).
std::size_t first_character_length(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length <= s.size() ? length : 1;
}

}  // namespace

std::string arrange_meaning(std::string_view in_str) {
    std::string_view text = String_works::trim(in_str);
    if (!text.empty()) text.remove_prefix(first_character_length(text));
    if (!text.empty()) text.remove_suffix(last_character_length(text));
    std::string out = String_works::replace_all(text, "\n", "\n\n");
    for (int run = 8; run >= 3; --run) out = String_works::replace_all(out, std::string(run, '\n'), "\n\n");
    return String_works::replace_all(out, "\"", "'");
}
