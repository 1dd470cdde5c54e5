/*
 * Turns a 16-byte seed into a card number and an orientation by arithmetic alone, so equal seeds
 * and settings give equal draws. The first eight bytes choose the card and the last eight the
 * orientation, which keeps the two choices apart. Seeds and commitments that arrive as text pass
 * one hexadecimal check before any digit is converted.
 */
#include "data/fair_draw.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "data/get_tarot_db.h"
#include "dbtext/string_works.h"
#include "platform/crypto.h"
#include "platform/random.h"

namespace {

// Reads eight bytes from `first`, most significant first, so `first` may be at most 8. Bytes
// ending in 01 02 after six zeros give 1 * 256 + 2 = 258 on any machine.
std::uint64_t big_endian_word(const std::array<std::uint8_t, 16>& bytes, std::size_t first) {
    std::uint64_t word = 0;
    for (std::size_t i = first; i < first + 8; ++i) word = (word << 8) | bytes[i];
    return word;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Throws unless `hex` is `digits` hexadecimal digits; `what` names the value ("a seed").
void check_hex(std::string_view hex, std::size_t digits, const std::string& what) {
    const std::string expected = what + " is " + std::to_string(digits) + " hexadecimal digits";
    if (hex.size() != digits)
        throw std::invalid_argument(expected + ", got " + std::to_string(hex.size()) + " characters");
    // Positions in the message count from 1, and the first wrong character ends the check.
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex_digit(hex[i]) < 0)
            throw std::invalid_argument(expected + "; character " + std::to_string(i + 1) + " is not one");
    }
}

}  // namespace

Draw_seed Draw_seed::fresh() { return {engine::random_seed_bytes()}; }

Draw_seed Draw_seed::from_hex(std::string_view hex) {
    Draw_seed seed;
    check_hex(hex, seed.bytes.size() * 2, "a seed");
    for (std::size_t i = 0; i < seed.bytes.size(); ++i) {
        // Two digits make one byte: "3f" gives 3 * 16 + 15 = 63. The check above rules out both a
        // -1 from hex_digit and a read past the end.
        seed.bytes[i] = static_cast<std::uint8_t>(hex_digit(hex[2 * i]) * 16 + hex_digit(hex[2 * i + 1]));
    }
    return seed;
}

std::string Draw_seed::commitment_from_hex(std::string_view hex) {
    check_hex(hex, 16, "a commitment");
    std::string lower(hex);
    // Lower case matches what commitment() returns, so the two texts can be compared directly.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string Draw_seed::hex() const { return engine::to_hex(bytes); }

// The hash covers the raw bytes, not their hexadecimal text; 16 digits are the first 8 bytes of
// the digest.
std::string Draw_seed::commitment() const { return engine::to_hex(engine::sha256(bytes)).substr(0, 16); }

double Fair_draw::orientation_real(const Draw_seed& seed) {
    // The top 53 bits are exact in a double, so every IEEE 754 implementation gets the same real.
    constexpr double top = static_cast<double>((std::uint64_t{1} << 53) - 1);
    return 0.999 * (static_cast<double>(big_endian_word(seed.bytes, 8) >> 11) / top);
}

Fair_draw Fair_draw::from_seed(const Draw_seed& seed, bool reversals_on, float percentage_forward) {
    Fair_draw draw;
    // A first word of 23 gives card 1, since 23 mod 22 is 1.
    draw.card_index = static_cast<int>(big_endian_word(seed.bytes, 0) % deck_size);
    draw.is_forward = !reversals_on || orientation_real(seed) < percentage_forward;
    return draw;
}

std::vector<std::string> Fair_draw::deck_card_names(const std::vector<std::string>& card_list) {
    std::vector<std::string> names;
    for (const std::string& entry : card_list) {
        std::string name(String_works::trim(Get_tarotDB().get_one_dataset(entry).cardName));
        // A list may name a card once per orientation; a repeat is dropped and the first
        // appearance fixes the card's index, so sorting here would change which card a seed draws.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    if (names.size() != deck_size) {
        throw std::invalid_argument("the card name list names " + std::to_string(names.size()) +
                                    " different cards; the deck has " + std::to_string(deck_size));
    }
    return names;
}
