/*
 * Runs the preferences screen from the fixture scene in a headless engine and checks what its
 * buttons do. A click handler of the panel is called directly; the tests then look at the stored
 * text, at the labels the panel has updated and, for sound, at the engine's flag. Each test calls
 * load() itself, after storing any choices the screen should start with. Text sizes are worked out
 * from the sizes in the scene, so repeated clicks do not add up.
 */
#include "data/preferences_panel_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/preferences_manager.h"
#include "data/register.h"
#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/world.h"
#include "support/scoped_data_dir.h"

namespace {

using engine::UILabel;

class PreferencesPanel : public ::testing::Test {
  protected:
    // The components are registered before the scene that uses them is loaded. One frame is then
    // run before the tests look at the panel.
    void load() {
        register_data_components();
        engine_.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = TAROT_TEST_DIR "/data/fixtures"});
        engine_->load_scene_now("preferences");
        engine_->step_frame();
        panel = engine::find_object("screen")->get_component<Preferences_panel_manager>();
    }
    static UILabel& label(const char* name) { return *engine::find_object(name)->get_component<UILabel>(); }
    // Looked up by path and read through active_self, so the object is also found while it is
    // hidden.
    static bool contrast_panel_shown() {
        return engine::find_object_by_path("/ui/contrast_panel")->active_self();
    }

    // Declared before engine_, so the engine is destroyed first, while the data directory still
    // exists.
    const test_support::ScopedDataDir data;
    std::optional<engine::detail::HeadlessEngine> engine_;
    // Points into the loaded scene, which the engine owns; it is set by load() and must not be
    // used before.
    Preferences_panel_manager* panel = nullptr;
};

TEST_F(PreferencesPanel, AFreshStoreShowsTheDefaults) {
    load();
    // 30 and 52 are the sizes in the scene, shown unchanged at scale 1; the sizes in the other
    // tests are multiples of them.
    EXPECT_EQ(label("meaning").font_size, 30);
    EXPECT_EQ(label("title").font_size, 52);
    EXPECT_EQ(label("normal").color, panel->chosen_color);
    EXPECT_EQ(label("small").color, panel->other_color);
    EXPECT_EQ(label("reversed").text, Preferences_panel_manager::text_reversed_on);
    EXPECT_EQ(label("contrast").text, Preferences_panel_manager::text_contrast_off);
    EXPECT_EQ(label("sound").text, Preferences_panel_manager::text_sound_on);
    EXPECT_EQ(label("offline").text, Preferences_panel_manager::text_offline_off);
    EXPECT_EQ(label("reversed").color, panel->chosen_color) << "a switch that is on is marked";
    EXPECT_EQ(label("contrast").color, panel->other_color);
    EXPECT_FALSE(contrast_panel_shown());
    EXPECT_TRUE(engine::sound_effects_on());
}

TEST_F(PreferencesPanel, EachSizeButtonStoresItsScaleAndResizesTheTextsFromTheirSceneSize) {
    load();
    // Sizes are rounded to the nearest whole number: 30 × 0.85 = 25.5 gives 26, 52 × 0.85 = 44.2
    // gives 44, and 30 × 1.25 = 37.5 gives 38. The order matters: scaling the 45 left by "largest"
    // by 0.85 would give 38 for "small", not 26.
    const struct {
        const char* button;
        const char* stored;
        int meaning, title;
    } cases[] = {{"largest", "1.5", 45, 78},
                 {"small", "0.85", 26, 44},
                 {"large", "1.25", 38, 65},
                 {"normal", "1", 30, 52}};
    for (const auto& c : cases) {
        panel->onClick_text_scale(engine::find_object(c.button));
        EXPECT_EQ(engine::store().get_string("text_scale", ""), c.stored) << c.button;
        EXPECT_EQ(label("meaning").font_size, c.meaning) << c.button;
        EXPECT_EQ(label("title").font_size, c.title) << c.button;
        EXPECT_EQ(label(c.button).color, panel->chosen_color) << c.button;
    }
    // The handler goes by the object it is given, and "meaning" is no size button, so the "1" of
    // the last case stays.
    panel->onClick_text_scale(engine::find_object("meaning"));
    EXPECT_EQ(engine::store().get_string("text_scale", ""), "1") << "another object chooses nothing";
}

TEST_F(PreferencesPanel, TheSwitchesToggleAndHighContrastTurnsTheMeaningWhiteOnItsPanel) {
    load();
    panel->onClick_high_contrast();
    EXPECT_EQ(engine::store().get_string("high_contrast", ""), "TRUE");
    EXPECT_EQ(label("contrast").text, Preferences_panel_manager::text_contrast_on);
    EXPECT_TRUE(contrast_panel_shown());
    EXPECT_EQ(label("meaning").color, (engine::Color{1, 1, 1, 1}));
    panel->onClick_high_contrast();
    EXPECT_FALSE(contrast_panel_shown());
    // The panel must have kept the scene's colour from before the first click to be able to put it
    // back.
    EXPECT_NE(label("meaning").color, (engine::Color{1, 1, 1, 1})) << "back to the scene's colour";

    // Reversed cards are on by default, so the first click turns them off, unlike high contrast
    // above.
    panel->onClick_reversed_cards();
    EXPECT_EQ(engine::store().get_string("reversed_cards", ""), "FALSE");
    EXPECT_EQ(label("reversed").text, Preferences_panel_manager::text_reversed_off);
    panel->onClick_reversed_cards();
    EXPECT_EQ(engine::store().get_string("reversed_cards", ""), "TRUE");
}

TEST_F(PreferencesPanel, TheSoundSwitchSilencesTheEffectsAtOnceAndTheOfflineSwitchIsKept) {
    load();
    panel->onClick_sound();
    EXPECT_EQ(engine::store().get_string("sound", ""), "FALSE");
    EXPECT_EQ(label("sound").text, Preferences_panel_manager::text_sound_off);
    EXPECT_EQ(label("sound").color, panel->other_color);
    EXPECT_FALSE(engine::sound_effects_on());
    // The second click also leaves the process-wide sound flag on for the tests that follow.
    panel->onClick_sound();
    EXPECT_TRUE(engine::sound_effects_on());

    panel->onClick_offline_readings();
    EXPECT_EQ(engine::store().get_string("offline_readings", ""), "TRUE");
    EXPECT_EQ(label("offline").text, Preferences_panel_manager::text_offline_on);
    EXPECT_EQ(label("offline").color, panel->chosen_color);
    // A separate manager sees the choice, so it went through the store and is not just held by the
    // panel.
    EXPECT_TRUE(Preferences_manager().get_offline_readings());
}

TEST_F(PreferencesPanel, StoredChoicesApplyWhenTheScreenIsCreated) {
    // Stored before load(), so the labels must come out right without a click: 30 × 1.5 = 45 for
    // the meaning.
    Preferences_manager().set_text_scale(1.5f);
    Preferences_manager().set_high_contrast(true);
    Preferences_manager().set_reversed_cards(false);
    load();
    EXPECT_EQ(label("meaning").font_size, 45);
    EXPECT_TRUE(contrast_panel_shown());
    EXPECT_EQ(label("largest").color, panel->chosen_color);
    EXPECT_EQ(label("reversed").text, Preferences_panel_manager::text_reversed_off);
}

}  // namespace
