// The reader's choices in the notice panel of the shipped menu "3_select", headless in this
// process: four text sizes and the switches for reversed cards and high contrast, tapped as a user
// would, kept in the store and shown again when the panel opens on a later visit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/preferences_panel_manager.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"

namespace {

using test_support::SceneDriver;

// Each test opens the menu on its own data folder, taps the notice button and then compares two
// things: what the panel shows, read from its label texts and colours, and the raw strings in the
// store. The options' paths are this prefix plus a button's name. A later visit is played by
// destroying the driver and opening again on the same folder.
constexpr const char* options = "/ui/notice/options/";

class NoticePanelChoices : public ::testing::Test {
  protected:
    NoticePanelChoices() { test_support::register_app_components(); }
    // The menu with its notice panel open.
    void open() {
        driver_.emplace(data_.path());
        driver_->load("3_select");
        // The 0.6 s outlast the menu's entry, so the tap meets a settled top bar.
        driver_->step_seconds(0.6);
        driver_->tap("/ui/top/btnCopyright");
    }
    void tap(const std::string& button) { driver_->tap(options + button); }
    static std::string label(const std::string& button) {
        return SceneDriver::at(options + button + "/text").get_component<engine::UILabel>()->text;
    }
    static engine::Color colour(const std::string& button) {
        return SceneDriver::at(options + button + "/text").get_component<engine::UILabel>()->color;
    }
    // The fallback "(none)" tells a key that was never written from one that holds a default.
    static std::string stored(const char* key) { return engine::store().get_string(key, "(none)"); }

    // Members are destroyed from the last to the first: the driver ends while its data folder
    // still exists, and the statics go last.
    const test_support::ScopedStatics statics_;
    const test_support::ScopedDataDir data_;
    std::optional<SceneDriver> driver_;
};

TEST_F(NoticePanelChoices, EveryChoiceStartsAtItsDefault) {
    open();
    EXPECT_EQ(label("btn_reversed_cards"), Preferences_panel_manager::text_reversed_on);
    EXPECT_EQ(label("btn_high_contrast"), Preferences_panel_manager::text_contrast_off);
    EXPECT_NE(colour("text_normal"), colour("text_small")) << "size 1 is marked as chosen";
    // Two sizes that are not chosen share a colour, so the difference above comes from the choice
    // and not from each button having a colour of its own.
    EXPECT_EQ(colour("text_small"), colour("text_largest"));
    EXPECT_EQ(stored("text_scale"), "(none)") << "opening the panel stores nothing";
}

TEST_F(NoticePanelChoices, TapsStoreTheChoicesAndALaterVisitShowsThem) {
    open();
    const struct {
        const char* button;
        const char* scale;
    } sizes[] = {{"text_small", "0.85"}, {"text_large", "1.25"}, {"text_largest", "1.5"}, {"text_normal", "1"}};
    // "text_normal" comes last to show that going back to the default size writes "1" instead of
    // leaving "1.5" behind.
    for (const auto& s : sizes) {
        tap(s.button);
        EXPECT_EQ(stored("text_scale"), s.scale) << s.button;
    }
    tap("text_largest");
    tap("btn_reversed_cards");
    tap("btn_high_contrast");
    EXPECT_EQ(stored("reversed_cards"), "FALSE");
    EXPECT_EQ(stored("high_contrast"), "TRUE");
    EXPECT_EQ(label("btn_reversed_cards"), Preferences_panel_manager::text_reversed_off);

    driver_.reset();
    open();
    EXPECT_EQ(label("btn_reversed_cards"), Preferences_panel_manager::text_reversed_off);
    EXPECT_EQ(label("btn_high_contrast"), Preferences_panel_manager::text_contrast_on);
    EXPECT_NE(colour("text_largest"), colour("text_normal"));
    // The tap flips the restored state: from the stored FALSE it gives TRUE, whereas a panel that
    // had started at its default would have stored FALSE again.
    tap("btn_reversed_cards");
    EXPECT_EQ(stored("reversed_cards"), "TRUE");
}

TEST_F(NoticePanelChoices, TheNoticeTextStillScrollsToItsEndAboveTheChoices) {
    open();
    auto& scroll = *SceneDriver::at("/ui/notice/scroll").get_component<engine::UIScrollView>();
    const engine::UIRect clip = *scroll.get_component<engine::UIPanel>()->ui_clip_rect();
    // A lambda, because the drag moves the content and the bounds have to be measured again after
    // it.
    const auto text = [] {
        return engine::ui_bounds(SceneDriver::at("/ui/notice/scroll/content").get_component<engine::UILabel>()->ui_corners());
    };
    EXPECT_NEAR(text().y_max, clip.y_max, 1);
    // The drag is meant to be far longer than the text, so the scroll has to stop by itself with
    // the text's bottom edge on the clip's.
    scroll.drag_by({0, 5000});
    EXPECT_NEAR(text().y_min, clip.y_min, 0.5);
    const engine::UIRect first = engine::ui_bounds(
        SceneDriver::at("/ui/notice/options/text_small").get_component<engine::UISprite>()->ui_corners());
    EXPECT_LT(first.y_max, clip.y_min) << "the choices sit below the text's area";
}

TEST_F(NoticePanelChoices, HistoryRowsTakeTheTextSizeAlsoWhenItChangesOnTheMenu) {
    // Stored before the menu opens, since the history button shows only when there are favourites.
    engine::store().set_string("like_json", R"({"like_arraylist":["131964246000000000@3@운명의 수레바퀴@False"]})");
    open();
    tap("text_largest");
    driver_->tap("/ui/notice/btn_close");
    driver_->tap("/ui/top/btn_like_history");
    const auto& row = SceneDriver::at("/ui/like_history_manager/root/list/content/item_0");
    // With the scale at 1.5 these are 28 x 1.5 = 42 and 32 x 1.5 = 48.
    EXPECT_EQ(row.find_child("label_time")->get_component<engine::UILabel>()->font_size, 42);
    EXPECT_EQ(row.find_child("label_card_info")->get_component<engine::UILabel>()->font_size, 48);
}

}  // namespace
