// A draw anyone can check: each reading's card and orientation are a fixed function of its own
// 128-bit seed, and the seed's commitment (shown before the shuffle) binds the reading to it before
// the card is revealed. docs/fair-draw.md gives the mapping so that it can be recomputed by hand.
//
//   card index  = (bytes 0-7 as a big-endian 64-bit number) mod 22
//   real r      = 0.999 * ((bytes 8-15 as a big-endian 64-bit number) >> 11) / (2^53 - 1)
//   upright     = r < percentage_forward (0.625: 62.56 %), or always when reversals are off
//   commitment  = the first 16 hex digits of SHA-256 over the 16 seed bytes
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Draw_seed {
    std::array<std::uint8_t, 16> bytes{};

    // From the operating system's random source, or from the seeded shared generator in
    // automation (--seed), so that seeded runs repeat.
    [[nodiscard]] static Draw_seed fresh();
    // 32 hexadecimal digits, either case. Throws std::invalid_argument saying what is wrong.
    [[nodiscard]] static Draw_seed from_hex(std::string_view hex);
    // A commitment as shown before the shuffle, 16 hexadecimal digits in either case, in the lower
    // case of commitment(). Throws std::invalid_argument saying what is wrong.
    [[nodiscard]] static std::string commitment_from_hex(std::string_view hex);

    [[nodiscard]] std::string hex() const;         // 32 lower-case digits
    [[nodiscard]] std::string commitment() const;  // 16 lower-case digits

    friend bool operator==(const Draw_seed&, const Draw_seed&) = default;
};

struct Fair_draw {
    static constexpr int deck_size = 22;
    static constexpr float default_percentage_forward = 0.625f;

    int card_index = 0;  // into the 22 faces, in the order of the card name list
    bool is_forward = true;

    // The draw of `seed`. With `reversals_on` false every card is upright.
    [[nodiscard]] static Fair_draw from_seed(const Draw_seed& seed, bool reversals_on,
                                             float percentage_forward = default_percentage_forward);
    // The real in [0, 0.999] that decides the orientation.
    [[nodiscard]] static double orientation_real(const Draw_seed& seed);

    // The card names of a name list (Get_tarotDB), each once, in list order: the order of the
    // faces that card_index counts. Throws std::invalid_argument unless there are exactly 22.
    [[nodiscard]] static std::vector<std::string> deck_card_names(const std::vector<std::string>& card_list);
};
