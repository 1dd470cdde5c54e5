// The reader's choices from the notice panel, kept in the key-value store. Each defaults to how the
// app behaves without it (text as laid out, the usual contrast, reversed cards drawn), and a stored
// value that does not read as one of the choices reads as that default (a later change overwrites it).
//
//   "text_scale"      "0.85", "1", "1.25" or "1.5": the size of the meaning, title and history texts
//   "high_contrast"   "TRUE" or "FALSE": the meaning on an opaque dark panel in pure white
//   "reversed_cards"  "TRUE" or "FALSE": whether a draw can come out reversed
#pragma once

#include <array>

class Preferences_manager {
  public:
    static constexpr std::array<float, 4> text_scales{0.85f, 1.0f, 1.25f, 1.5f};
    static constexpr float default_text_scale = 1.0f;
    static constexpr bool default_high_contrast = false;
    static constexpr bool default_reversed_cards = true;

    [[nodiscard]] float get_text_scale() const;
    // Throws std::invalid_argument for a value that is not one of text_scales.
    void set_text_scale(float scale) const;

    [[nodiscard]] bool get_high_contrast() const;
    void set_high_contrast(bool on) const;

    [[nodiscard]] bool get_reversed_cards() const;
    void set_reversed_cards(bool on) const;
};
