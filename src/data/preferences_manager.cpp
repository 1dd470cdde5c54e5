/*
 * Turns stored texts into checked choices and back, with the key-value store as the sole state, so
 * a change made through one instance is seen by every other. Getters never fail on a bad text:
 * they log it and answer with the default, leaving the stored text alone. The text scale goes
 * through a table lookup in both directions, the four flags share one reader and one writer, and
 * sound is also passed on to the engine.
 */
#include "data/preferences_manager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/store.h"
#include "platform/world.h"

namespace {

constexpr const char* text_scale_key = "text_scale";
constexpr const char* high_contrast_key = "high_contrast";
constexpr const char* reversed_cards_key = "reversed_cards";
constexpr const char* sound_key = "sound";
constexpr const char* offline_readings_key = "offline_readings";

// The choice equal to `value`, if any.
const float* choice_of(double value) {
    for (const float& s : Preferences_manager::text_scales) {
        // The tolerance is needed because the table holds floats: 0.85f widened to double is about
        // 0.00000002 above 0.85, so an exact comparison would reject the stored "0.85". The
        // choices lie at least 0.15 apart, so at most one can match, and NaN matches none.
        if (std::abs(value - s) < 1e-4) return &s;
    }
    return nullptr;
}

bool read_flag(const char* key, bool default_value) {
    // The default goes in as text, so a key that was never stored reads as a valid flag and logs
    // nothing. The comparison is exact: "true" counts as unreadable.
    const std::string text = engine::store().get_string(key, default_value ? "TRUE" : "FALSE");
    if (text == "TRUE") return true;
    if (text == "FALSE") return false;
    engine::log(std::string("store: \"") + key + "\" holds \"" + text + "\", not TRUE or FALSE; read as " +
                (default_value ? "TRUE" : "FALSE"));
    return default_value;
}

void write_flag(const char* key, bool on) { engine::store().set_string(key, on ? "TRUE" : "FALSE"); }

}  // namespace

float Preferences_manager::get_text_scale() const {
    const std::string text = engine::store().get_string(text_scale_key, "1");
    double value = 0;
    // A text that is no number and a number outside the table, such as 1.3, both end as a null
    // choice.
    const float* choice = engine::read_number(text, value) ? choice_of(value) : nullptr;
    if (choice) return *choice;
    engine::log("store: \"text_scale\" holds \"" + text + "\", not 0.85, 1, 1.25 or 1.5; read as 1");
    return default_text_scale;
}

void Preferences_manager::set_text_scale(float scale) const {
    const float* choice = choice_of(scale);
    if (!choice)
        throw std::invalid_argument("text scale " + std::to_string(scale) + ": not 0.85, 1, 1.25 or 1.5");
    // Writes the table's value, not the argument: 1.25004 passes the tolerance and is stored as
    // "1.25". A rejected scale has thrown before this, so the old choice stays.
    engine::store().set_string(text_scale_key, engine::shortest_text(*choice));
}

bool Preferences_manager::get_high_contrast() const {
    return read_flag(high_contrast_key, default_high_contrast);
}
void Preferences_manager::set_high_contrast(bool on) const { write_flag(high_contrast_key, on); }

bool Preferences_manager::get_reversed_cards() const {
    return read_flag(reversed_cards_key, default_reversed_cards);
}
void Preferences_manager::set_reversed_cards(bool on) const { write_flag(reversed_cards_key, on); }

bool Preferences_manager::get_sound() const { return read_flag(sound_key, default_sound); }
void Preferences_manager::set_sound(bool on) const {
    write_flag(sound_key, on);
    engine::set_sound_effects_on(on);
}
// Passes the stored flag to the engine without writing it back, so an unreadable text stays in the
// store.
void Preferences_manager::apply_sound() const { engine::set_sound_effects_on(get_sound()); }

bool Preferences_manager::get_offline_readings() const {
    return read_flag(offline_readings_key, default_offline_readings);
}
void Preferences_manager::set_offline_readings(bool on) const { write_flag(offline_readings_key, on); }
