// The result screen "5_result" from the shipped scene file, headless in this process, with the
// reader's choices: the text size of the meaning and the title, a long meaning at the largest size
// still scrolling to its last line, high contrast, the seed of a favourite, and a voice that cannot
// be made.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "data/fair_draw.h"
#include "data/like_seeds_manager.h"
#include "data/preferences_manager.h"
#include "data/statics.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "reading/scene_manager_result.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/shipped_db.h"

namespace {

using test_support::SceneDriver;

// 절제 reversed has the longest love-for-a-couple meaning of the shipped database.
constexpr const char* long_meaning_favourite = "131964246000000000@0@절제@False";

class ResultChoices : public ::testing::Test {
  protected:
    ResultChoices() {
        test_support::register_app_components();
        Statics::target_card_category = Statics::CARD_CATEGORY::LOVE_COUPLE;
        Statics::is_just_liked_this_card = false;
        Statics::just_liked_index.reset();
        Statics::draw_seed.reset();
    }

    // Opens the result screen over the shipped database and runs its reveal to the end.
    void open() {
        driver_.emplace(data_.path());
        engine::store().set_string("saved_card_raw_data", test_support::shipped_db());
        driver_->load("5_result");
        driver_->step_seconds(7.5);
    }
    void reopen_favourite(const std::string& index) {
        Statics::is_just_liked_this_card = true;
        Statics::just_liked_index = index;
        open();
    }
    static SceneManager_result& result() { return *SceneDriver::at("/0_SceneManager").get_component<SceneManager_result>(); }
    static engine::UILabel& meaning() { return *result().label_result; }
    static engine::UILabel& title() { return *result().label_cardTitle; }

    const test_support::ScopedStatics statics_;
    const test_support::ScopedDataDir data_;
    std::optional<SceneDriver> driver_;
};

TEST_F(ResultChoices, EachTextSizeScalesTheMeaningAndTheTitle) {
    const struct {
        float scale;
        int meaning, title;
    } cases[] = {{0.85f, 24, 39}, {1.0f, 28, 46}, {1.25f, 35, 58}, {1.5f, 42, 69}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        driver_.reset();
        Preferences_manager().set_text_scale(c.scale);
        open();
        EXPECT_EQ(meaning().font_size, c.meaning);
        EXPECT_EQ(title().font_size, c.title);
    }
}

TEST_F(ResultChoices, ALongMeaningAtTheLargestSizeStillScrollsToItsLastLine) {
    Preferences_manager().set_text_scale(1.5f);
    reopen_favourite(long_meaning_favourite);
    auto& scroll = *SceneDriver::at("/ui/uis/result_scroll").get_component<engine::UIScrollView>();
    const engine::UIRect clip = *scroll.get_component<engine::UIPanel>()->ui_clip_rect();
    const auto text = [&] { return engine::ui_bounds(meaning().ui_corners()); };
    ASSERT_GT(text().y_max - text().y_min, clip.y_max - clip.y_min + 100) << "the meaning is longer than its area";
    EXPECT_NEAR(text().y_max, clip.y_max, 40) << "it starts at the top";

    scroll.drag_by({0, 4000});  // a drag far up
    EXPECT_NEAR(text().y_min, clip.y_min, 0.5) << "its last line reaches the bottom of the area";
    scroll.drag_by({0, -4000});
    EXPECT_NEAR(text().y_max, clip.y_max, 0.5) << "and back to the first";
}

TEST_F(ResultChoices, HighContrastDrawsTheMeaningInPureWhiteOnAnOpaqueDarkPanel) {
    open();
    engine::Object& panel = SceneDriver::at("/ui/uis/result_scroll/contrast_panel");
    EXPECT_FALSE(panel.active_self()) << "off by default";
    const engine::Color scene_color = meaning().color;
    EXPECT_NE(scene_color, (engine::Color{1, 1, 1, 1}));

    driver_.reset();
    Preferences_manager().set_high_contrast(true);
    open();
    engine::Object& shown = SceneDriver::at("/ui/uis/result_scroll/contrast_panel");
    ASSERT_TRUE(shown.active_self());
    const auto* backdrop = shown.get_component<engine::UITexture>();
    EXPECT_EQ(backdrop->final_color().a, 1.0f);
    EXPECT_LT(backdrop->color.r + backdrop->color.g + backdrop->color.b, 0.1f);
    EXPECT_EQ(meaning().color, (engine::Color{1, 1, 1, 1}));
    const engine::UIRect area = engine::ui_bounds(backdrop->ui_corners());
    const engine::UIRect clip = *SceneDriver::at("/ui/uis/result_scroll").get_component<engine::UIPanel>()->ui_clip_rect();
    EXPECT_LE(area.y_min, clip.y_min);
    EXPECT_GE(area.y_max, clip.y_max);
}

TEST_F(ResultChoices, TheSeedOnShowIsTheDrawsAndAFavouriteKeepsIt) {
    const Draw_seed seed = Draw_seed::from_hex("000000000000000dc000000000000000");  // 죽음, reversed
    Statics::draw_seed = seed;
    open();
    EXPECT_EQ(title().text, "죽음 (역방향)");
    EXPECT_EQ(result().label_seed->text, "시드 " + seed.hex());

    driver_->tap("/ui/uis/btn_like");
    ASSERT_TRUE(Statics::is_just_liked_this_card);
    const std::string index = *Statics::just_liked_index;
    EXPECT_EQ(Like_seeds_manager().get_seed(index), seed);

    driver_.reset();
    open();  // reopened from the favourites: the kept seed, not the screen's own draw
    EXPECT_EQ(title().text, "죽음 (역방향)");
    EXPECT_EQ(result().label_seed->text, "시드 " + seed.hex());
    driver_->tap("/ui/uis/btn_like");
    EXPECT_FALSE(Like_seeds_manager().get_seed(index)) << "removing the favourite forgets its seed";
    EXPECT_EQ(engine::store().get_string("like_json", ""), R"({"like_arraylist":[]})");
}

TEST_F(ResultChoices, AFavouriteWithoutAKeptSeedShowsNone) {
    reopen_favourite(long_meaning_favourite);
    EXPECT_EQ(title().text, "절제 (역방향)");
    EXPECT_EQ(result().label_seed->text, "");
}

TEST_F(ResultChoices, WithReversedCardsOffTheDrawIsUprightButAFavouriteKeepsItsOrientation) {
    Preferences_manager().set_reversed_cards(false);
    Statics::draw_seed = Draw_seed::from_hex("000000000000000dc000000000000000");
    open();
    EXPECT_EQ(title().text, "죽음");
    driver_.reset();
    reopen_favourite(long_meaning_favourite);
    EXPECT_EQ(title().text, "절제 (역방향)");
}

TEST_F(ResultChoices, AVoiceThatCannotBeMadeShowsTheScreensShortNotice) {
    open();
    result().read_aloud->voice = "no-such-voice";
    driver_->tap("/ui/uis/btn_speak");
    driver_->step();
    EXPECT_TRUE(result().label_notice->object().active_self());
    EXPECT_EQ(result().label_notice->text, Read_aloud_manager::text_failed);
    EXPECT_EQ(result().read_aloud->mode, Read_aloud_manager::MODE::IDLE);
    EXPECT_EQ(SceneDriver::at("/ui/uis/btn_speak/text").get_component<engine::UILabel>()->text,
              Read_aloud_manager::text_idle);
}

}  // namespace
