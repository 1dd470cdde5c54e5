// The reader's choices from the settings panel, kept in the key-value store. Each defaults to how the
// app behaves without it (text as laid out, the usual contrast, reversed cards drawn, sound on, a
// start without a connection ending on the download screen), and a stored value that does not read
// as one of the choices reads as that default (a later change overwrites it).
//
//   "text_scale"        "0.85", "1", "1.25" or "1.5": the size of the texts a reader reads
//   "high_contrast"     "TRUE" or "FALSE": those texts in pure white, on opaque dark panels
//   "reversed_cards"    "TRUE" or "FALSE": whether a draw can come out reversed
//   "sound"             "TRUE" or "FALSE": every sound effect (the read-aloud speech always plays)
//   "offline_readings"  "TRUE" or "FALSE": a start that cannot reach the card server goes on with the
//                       stored database, when it is usable, instead of ending on the download screen
#pragma once

#include <array>

class Preferences_manager {
  public:
    static constexpr std::array<float, 4> text_scales{0.85f, 1.0f, 1.25f, 1.5f};
    static constexpr float default_text_scale = 1.0f;
    static constexpr bool default_high_contrast = false;
    static constexpr bool default_reversed_cards = true;
    static constexpr bool default_sound = true;
    static constexpr bool default_offline_readings = false;

    [[nodiscard]] float get_text_scale() const;
    // Throws std::invalid_argument for a value that is not one of text_scales.
    void set_text_scale(float scale) const;

    [[nodiscard]] bool get_high_contrast() const;
    void set_high_contrast(bool on) const;

    [[nodiscard]] bool get_reversed_cards() const;
    void set_reversed_cards(bool on) const;

    [[nodiscard]] bool get_sound() const;
    // Stores the choice and applies it to the engine's sound effects at once.
    void set_sound(bool on) const;
    // Applies the stored choice to the engine's sound effects (at the app's start).
    void apply_sound() const;

    [[nodiscard]] bool get_offline_readings() const;
    void set_offline_readings(bool on) const;
};
