// The reader's choices in the settings panel of the shipped menu "3_select", headless in this
// process: four text sizes and the switches for reversed cards, high contrast, sound and offline
// readings, tapped as a user would, kept in the store and shown again when the panel opens on a
// later visit; the texts they reach (the menu's description, the favourites rows, the notice and
// settings panels); and the notice text, whole at the usual size and scrolling with its bar when
// larger.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/preferences_panel_manager.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"

namespace {

using test_support::SceneDriver;

// Prefix for the paths of everything inside the settings panel; it ends in a slash so that a bare
// button name can be appended.
constexpr const char* settings = "/ui/settings/";
const engine::Color white{1, 1, 1, 1};

// Fixture for one reader with one data directory. The members are built in declaration order and
// destroyed in reverse, so the driver goes before the data directory and the saved statics that it
// runs on. The driver is optional because a test decides when a visit begins and may begin a
// second one on the same directory.
class SettingsPanelChoices : public ::testing::Test {
  protected:
    SettingsPanelChoices() { test_support::register_app_components(); }
    // The sound switch is process-wide and the tests tap it off, so it is put back on here;
    // otherwise a later test in this process would start silent.
    ~SettingsPanelChoices() override { engine::set_sound_effects_on(true); }
    // The menu with its settings panel open.
    void open() {
        // Replacing the driver ends any earlier visit, while data_ stays the same, so a second
        // call sees what the first one stored.
        driver_.emplace(data_.path());
        driver_->load("3_select");
        driver_->step_seconds(0.6);
        driver_->tap("/ui/top/btnCopyright/btn_settings");
    }
    void tap(const std::string& button) { driver_->tap(settings + button); }
    // The path must name an object that carries a UILabel, since the result is dereferenced
    // directly. It also serves for labels in a panel that has been closed again.
    static engine::UILabel& label_at(const std::string& path) {
        return *SceneDriver::at(path).get_component<engine::UILabel>();
    }
    static engine::UILabel& label(const std::string& button) { return label_at(settings + button + "/text"); }
    // A chosen button is recognised by its gold texture alone, for the sizes and the switches
    // alike.
    static bool looks_chosen(const std::string& button) {
        return SceneDriver::at(settings + button).get_component<engine::UISprite>()->texture->path ==
               "textures/ui/button_gold.png";
    }
    // The fallback text tells a key that was never written from one that holds a value.
    static std::string stored(const char* key) { return engine::store().get_string(key, "(none)"); }

    const test_support::ScopedStatics statics_;
    const test_support::ScopedDataDir data_;
    std::optional<SceneDriver> driver_;
};

TEST_F(SettingsPanelChoices, EveryChoiceStartsAtItsDefaultAndEachSwitchSaysItsState) {
    open();
    EXPECT_EQ(label("btn_reversed_cards").text, "역방향 카드: 켜짐");
    EXPECT_EQ(label("btn_high_contrast").text, "고대비: 꺼짐");
    EXPECT_EQ(label("btn_sound").text, "소리: 켜짐");
    EXPECT_EQ(label("btn_offline_readings").text, "오프라인 보기: 꺼짐");
    EXPECT_TRUE(looks_chosen("btn_reversed_cards"));
    EXPECT_FALSE(looks_chosen("btn_high_contrast"));
    EXPECT_TRUE(looks_chosen("btn_sound"));
    EXPECT_FALSE(looks_chosen("btn_offline_readings"));
    EXPECT_TRUE(looks_chosen("text_normal")) << "size 1 is marked as chosen";
    EXPECT_FALSE(looks_chosen("text_small"));
    // The chosen size differs in its text colour as well as in its button texture.
    EXPECT_NE(label("text_normal").color, label("text_small").color);
    EXPECT_EQ(stored("text_scale"), "(none)") << "opening the panel stores nothing";
}

TEST_F(SettingsPanelChoices, TapsStoreTheChoicesAndALaterVisitShowsThem) {
    open();
    // The usual size comes last on purpose: it is the default, so tapping it first would not show
    // that the panel can return to it from another size. The scale is stored as its shortest text,
    // hence "1" and not "1.0".
    const struct {
        const char* button;
        const char* scale;
    } sizes[] = {
        {"text_small", "0.85"}, {"text_large", "1.25"}, {"text_largest", "1.5"}, {"text_normal", "1"}};
    for (const auto& s : sizes) {
        tap(s.button);
        EXPECT_EQ(stored("text_scale"), s.scale) << s.button;
        EXPECT_TRUE(looks_chosen(s.button)) << s.button;
    }
    // Leaves a size other than the default, so that the later visit can only show it by reading
    // the store.
    tap("text_largest");
    // One tap flips each switch away from its default: reversed cards and sound go from on to
    // FALSE, high contrast and offline readings from off to TRUE.
    for (const char* button :
         {"btn_reversed_cards", "btn_high_contrast", "btn_sound", "btn_offline_readings"})
        tap(button);
    EXPECT_EQ(stored("reversed_cards"), "FALSE");
    EXPECT_EQ(stored("high_contrast"), "TRUE");
    EXPECT_EQ(stored("sound"), "FALSE");
    EXPECT_EQ(stored("offline_readings"), "TRUE");
    EXPECT_FALSE(engine::sound_effects_on()) << "the sound goes off at once";
    EXPECT_EQ(label("btn_reversed_cards").text, Preferences_panel_manager::text_reversed_off);
    EXPECT_FALSE(looks_chosen("btn_reversed_cards"));

    // Ends the first visit completely, so the values checked below cannot come from objects of the
    // old scene.
    driver_.reset();
    open();
    EXPECT_EQ(label("btn_reversed_cards").text, Preferences_panel_manager::text_reversed_off);
    EXPECT_EQ(label("btn_high_contrast").text, Preferences_panel_manager::text_contrast_on);
    EXPECT_EQ(label("btn_sound").text, Preferences_panel_manager::text_sound_off);
    EXPECT_EQ(label("btn_offline_readings").text, Preferences_panel_manager::text_offline_on);
    EXPECT_TRUE(looks_chosen("text_largest"));
    EXPECT_TRUE(looks_chosen("btn_offline_readings"));
    // A tap must flip the stored state, not the default. Reversed cards was stored as FALSE, so it
    // becomes TRUE; a switch that began again from its default of on would store FALSE once more.
    tap("btn_reversed_cards");
    tap("btn_sound");
    EXPECT_EQ(stored("reversed_cards"), "TRUE");
    EXPECT_TRUE(engine::sound_effects_on());
}

TEST_F(SettingsPanelChoices, TextSizeAndContrastReachTheMenuDescriptionTheNoticeAndTheSettings) {
    open();
    tap("text_largest");
    tap("btn_high_contrast");
    // Expected sizes at scale 1.5. Font sizes are whole numbers, so some results are rounded: 36
    // is exactly 24 × 1.5, but no whole size gives 41 (27 × 1.5 is 40.5).
    const struct {
        const char* path;
        int font_size;
    } texts[] = {{"/ui/uis/info_anchor/content/label_menu_info", 41},
                 {"/ui/uis/info_anchor/content/label_menu_info/hint", 32},
                 {"/ui/notice/scroll/content", 33},
                 {"/ui/settings/label_text_size", 36},
                 {"/ui/settings/btn_sound/text", 39},
                 {"/ui/settings/offline_note", 30}};
    driver_->tap("/ui/settings/btn_close");
    driver_->tap("/ui/top/btnCopyright");  // the notice panel takes the choices when it opens
    for (const auto& t : texts) EXPECT_EQ(label_at(t.path).font_size, t.font_size) << t.path;
    for (const char* path : {"/ui/uis/info_anchor/content/label_menu_info", "/ui/notice/scroll/content"})
        EXPECT_EQ(label_at(path).color, white) << path;
    // High contrast also switches on a backing object under the description, besides turning its
    // text white.
    EXPECT_TRUE(SceneDriver::at("/ui/uis/info_anchor/content/label_menu_info/contrast_panel").active_self());
    EXPECT_NE(label("btn_sound").color, white) << "a button's text keeps its button's colours";
}

TEST_F(SettingsPanelChoices, TheNoticeTextIsWholeAtTheUsualSizeAndScrollsWithItsBarWhenLarger) {
    // The screen size is fixed here because whether the text fits depends on it. open() is not
    // used, since the notice has to be measured before any choice is made.
    driver_.emplace(data_.path(), 1080, 2340);
    driver_->load("3_select");
    driver_->step_seconds(0.6);
    driver_->tap("/ui/top/btnCopyright");
    driver_->step();
    // This reference is used again after the notice is closed and reopened, which holds because
    // the scene is not reloaded in between.
    auto& scroll = *SceneDriver::at("/ui/notice/scroll").get_component<engine::UIScrollView>();
    const engine::UIRect clip = *scroll.get_component<engine::UIPanel>()->ui_clip_rect();
    // Measured anew on each call, because the bounds change with the text size and with scrolling;
    // the clip rectangle above is a copy taken once.
    const auto text = [] { return engine::ui_bounds(label_at("/ui/notice/scroll/content").ui_corners()); };
    // The y axis points up, so y_min is the lower edge of the text. With both edges inside the
    // clip nothing is cut off, and the bar must stay hidden.
    EXPECT_GE(text().y_min, clip.y_min) << "the last line shows whole";
    EXPECT_LE(text().y_max, clip.y_max);
    EXPECT_FALSE(SceneDriver::at("/ui/notice/scroll_bar").active_self());

    driver_->tap("/ui/notice/btn_close");
    driver_->tap("/ui/top/btnCopyright/btn_settings");
    tap("text_largest");
    driver_->tap("/ui/settings/btn_close");
    driver_->tap("/ui/top/btnCopyright");
    driver_->step();
    EXPECT_TRUE(SceneDriver::at("/ui/notice/scroll_bar").active_self()) << "the larger text goes on below";
    // The drag is far longer than needed and relies on the view stopping at its end: the lower
    // edge of the text must rest on the lower edge of the clip, not run past it.
    scroll.drag_by({0, 5000});
    EXPECT_NEAR(text().y_min, clip.y_min, 0.5) << "and scrolls to its end";
}

TEST_F(SettingsPanelChoices, HistoryRowsTakeTheTextSizeAlsoWhenItChangesOnTheMenu) {
    // One favourite is stored before the menu loads, its fields separated by "@"; it becomes the
    // row item_0 below.
    engine::store().set_string("like_json",
                               R"({"like_arraylist":["131964246000000000@3@운명의 수레바퀴@False"]})");
    open();
    tap("text_largest");
    driver_->tap("/ui/settings/btn_close");
    // The list is opened after the size was changed in the same visit, so its rows must take the
    // current choice and not the one in force when the menu loaded.
    driver_->tap("/ui/top/btn_like_history");
    const auto& row = SceneDriver::at("/ui/like_history_manager/root/list/content/item_0");
    EXPECT_EQ(row.find_child("label_time")->get_component<engine::UILabel>()->font_size, 36);
    EXPECT_EQ(row.find_child("label_card_info")->get_component<engine::UILabel>()->font_size, 42);
    EXPECT_EQ(row.find_child("label_orientation")->get_component<engine::UILabel>()->font_size, 33);
}

}  // namespace
