/*
 * Checks the reader's settings as they pass through the store: a text scale and four switches.
 * Each test sets a value through the manager and looks at the stored text, or plants text in the
 * store and looks at what the manager reads. The sound switch also drives a flag of the engine
 * that is shared by the whole process, so tests that turn it off turn it on again before they end.
 */
#include "data/preferences_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "platform/store.h"
#include "platform/world.h"
#include "support/scoped_data_dir.h"

namespace {

class Preferences : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_sink([](std::string_view) {});
    }
    void TearDown() override { engine::set_log_sink(nullptr); }
    const test_support::ScopedDataDir data;
    Preferences_manager prefs;
};

TEST_F(Preferences, AFreshStoreGivesTheDefaults) {
    EXPECT_EQ(prefs.get_text_scale(), 1.0f);
    EXPECT_FALSE(prefs.get_high_contrast());
    EXPECT_TRUE(prefs.get_reversed_cards());
    EXPECT_TRUE(prefs.get_sound());
    EXPECT_FALSE(prefs.get_offline_readings());
    EXPECT_TRUE(engine::store().dump().empty()) << "reading writes nothing";
}

// 0.85f has no exact binary value, yet it must be stored as "0.85" and not as a longer expansion.
// Reading that text has to give the identical float, as the comparison allows no tolerance.
TEST_F(Preferences, EachTextScaleIsKeptAsItsShortestText) {
    const struct {
        float scale;
        const char* text;
    } cases[] = {{0.85f, "0.85"}, {1.0f, "1"}, {1.25f, "1.25"}, {1.5f, "1.5"}};
    for (const auto& c : cases) {
        prefs.set_text_scale(c.scale);
        EXPECT_EQ(engine::store().get_string("text_scale", ""), c.text);
        EXPECT_EQ(prefs.get_text_scale(), c.scale);
    }
    // Only the listed scales are accepted; the refusal comes before anything is stored, so the
    // last case, 1.5, remains.
    EXPECT_THROW(prefs.set_text_scale(2.0f), std::invalid_argument);
    EXPECT_EQ(prefs.get_text_scale(), 1.5f) << "a refused scale changes nothing";
}

TEST_F(Preferences, SwitchesAreKeptAsTrueOrFalse) {
    prefs.set_high_contrast(true);
    prefs.set_reversed_cards(false);
    prefs.set_sound(false);
    prefs.set_offline_readings(true);
    EXPECT_EQ(engine::store().get_string("high_contrast", ""), "TRUE");
    EXPECT_EQ(engine::store().get_string("reversed_cards", ""), "FALSE");
    EXPECT_EQ(engine::store().get_string("sound", ""), "FALSE");
    EXPECT_EQ(engine::store().get_string("offline_readings", ""), "TRUE");
    EXPECT_TRUE(prefs.get_high_contrast());
    EXPECT_FALSE(prefs.get_reversed_cards());
    EXPECT_FALSE(prefs.get_sound());
    EXPECT_TRUE(prefs.get_offline_readings());
    // The engine's flag does not live in the store, so the fresh data directory of the next test
    // would not undo the set_sound(false) above.
    engine::set_sound_effects_on(true);
}

TEST_F(Preferences, TheStoredSoundChoiceAppliesToTheSoundEffects) {
    prefs.set_sound(false);
    EXPECT_FALSE(engine::sound_effects_on()) << "at once";
    // Puts the engine out of step with the stored choice, as it could be at a new start, so that
    // apply_sound has something to correct.
    engine::set_sound_effects_on(true);
    prefs.apply_sound();
    EXPECT_FALSE(engine::sound_effects_on()) << "and at the next start";
    prefs.set_sound(true);
    EXPECT_TRUE(engine::sound_effects_on());
}

TEST_F(Preferences, UnreadableValuesReadAsTheDefaults) {
    // "1.2" is a proper number but no offered scale, and "1.5x" must not pass on the strength of
    // its leading digits.
    for (const char* text : {"", "2", "1.2", "big", "1.5x", "nan"}) {
        engine::store().set_string("text_scale", text);
        EXPECT_EQ(prefs.get_text_scale(), 1.0f) << text;
    }
    engine::store().set_int("text_scale", 1);  // an integer entry reads as no text at all
    EXPECT_EQ(prefs.get_text_scale(), 1.0f);
    // Only the exact capitals count. "true" leaves high contrast off, and "0" leaves the sound on,
    // because each switch falls back to its own default.
    for (const char* text : {"true", "True", "0", ""}) {
        engine::store().set_string("high_contrast", text);
        engine::store().set_string("reversed_cards", text);
        engine::store().set_string("sound", text);
        engine::store().set_string("offline_readings", text);
        EXPECT_FALSE(prefs.get_high_contrast()) << text;
        EXPECT_TRUE(prefs.get_reversed_cards()) << text;
        EXPECT_TRUE(prefs.get_sound()) << text;
        EXPECT_FALSE(prefs.get_offline_readings()) << text;
    }
}

}  // namespace
