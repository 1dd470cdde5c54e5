/*
 * Trims, splits, replaces, counts and case-folds UTF-8 text. The functions that work by character
 * step through the bytes with decode_at, which always moves on by at least one byte, so ill-formed
 * input cannot stall them. trim and first_chars return views into the caller's text, which must
 * outlive them, while the splitting, replacing and folding functions return copies.
 */
#include "dbtext/string_works.h"

#include <cstdint>

namespace {

// The code point at i and its length in bytes; ill-formed bytes count as one non-space byte.
std::uint32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) {
    // `i` must lie inside `s`. The length is set to 1 first, so each early return below consumes a
    // single byte.
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = b(i);
    len = 1;
    if (b0 < 0x80) return b0;
    const std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    // Covers a stray continuation byte and a character cut off by the end of the text.
    if (n == 0 || i + n > s.size()) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte. For E3 80 80 the value goes from 3 to 0xC0
    // to 0x3000, the ideographic space.
    std::uint32_t cp = b0 & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    len = n;
    return cp;
}

bool is_white_space(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

}  // namespace

std::string_view String_works::trim(std::string_view s) {
    std::size_t len = 0;
    while (!s.empty() && is_white_space(decode_at(s, 0, len))) s.remove_prefix(len);
    while (!s.empty()) {
        std::size_t start = s.size() - 1;
        // UTF-8 can only be decoded forwards, so this steps back over at most three continuation
        // bytes to find where the last character starts.
        while (start > 0 && (static_cast<std::uint8_t>(s[start]) & 0xC0) == 0x80 && s.size() - start < 4)
            --start;
        // The decoded character must reach exactly to the end. With a space followed by a stray
        // 0x80, the space is found but ends one byte early, and cutting there would remove the
        // wrong byte.
        if (!is_white_space(decode_at(s, start, len)) || start + len != s.size()) break;
        s.remove_suffix(len);
    }
    return s;
}

std::string String_works::replace_all(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    // An empty `from` would match at every position without moving on, so the text is then
    // returned unchanged.
    for (std::size_t hit; !from.empty() && (hit = s.find(from, pos)) != std::string_view::npos;
         pos = hit + from.size()) {
        out.append(s.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(s.substr(pos));
    return out;
}

std::optional<std::vector<std::string>> String_works::get_divided_strs(std::string_view str,
                                                                       std::string_view indicator) const {
    if (indicator.empty() || str.find(indicator) == std::string_view::npos) return std::nullopt;
    std::vector<std::string> pieces;
    std::string_view rest = str;
    for (;;) {
        // Trimming here takes white space from the start of each piece, but not from before an
        // indicator: "a , b" split at "," gives "a " and "b".
        rest = trim(rest);
        const std::size_t hit = rest.find(indicator);
        if (hit == std::string_view::npos) break;
        pieces.emplace_back(rest.substr(0, hit));
        rest.remove_prefix(hit + indicator.size());
    }
    pieces.emplace_back(rest);
    return pieces;
}

std::size_t String_works::char_count(std::string_view s) {
    std::size_t count = 0, len = 0;
    // An ill-formed byte counts as one character, the same way first_chars counts it.
    for (std::size_t i = 0; i < s.size(); i += len, ++count) (void)decode_at(s, i, len);
    return count;
}

std::string_view String_works::first_chars(std::string_view s, std::size_t n) {
    std::size_t i = 0, len = 0;
    // Stops at whichever comes first, `n` characters or the end, so a large `n` returns the whole
    // text and no character is cut in half.
    for (; i < s.size() && n > 0; i += len, --n) (void)decode_at(s, i, len);
    return s.substr(0, i);
}

namespace {

// The small letter of a Latin capital, else the code point itself.
std::uint32_t latin_small(std::uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small letter.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    // Must come before the pair rule, which would turn this even code point into 0x131, the
    // dotless i.
    if (cp == 0x130) return 'i';   // capital I with dot above
    if (cp == 0x178) return 0xFF;  // capital Y with diaeresis
    // In these blocks a capital is directly followed by its small letter, but the capital's parity
    // changes between ranges: 0x100 goes to 0x101, and 0x141 to 0x142.
    const bool pairs_from_even = (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
    const bool pairs_from_odd = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    if ((pairs_from_even && cp % 2 == 0) || (pairs_from_odd && cp % 2 == 1)) return cp + 1;
    return cp;
}

// Called only with results of latin_small that differ from their input: 0xE9 is written as C3 A9.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// The result can be shorter than the input, as 0x130 takes two bytes and its "i" one, so byte
// offsets into one do not fit the other. Letters beyond the Latin ranges of latin_small keep their
// case.
std::string String_works::fold_latin_case(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t len = 0;
    for (std::size_t i = 0; i < s.size(); i += len) {
        const std::uint32_t cp = decode_at(s, i, len);
        const std::uint32_t small = latin_small(cp);
        if (small == cp) {
            out.append(s.substr(i, len));  // as it was, ill-formed bytes included
        } else {
            append_utf8(out, small);
        }
    }
    return out;
}
