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

// Tests go through open(), which builds a SceneDriver on the test's data folder, caches the
// shipped database and loads the screen. The Statics fields and preferences that steer the screen
// must therefore be set before open(). For a second visit a test resets driver_ and opens again;
// data_ lives on, so preferences and favourites written earlier still count.
class ResultChoices : public ::testing::Test {
  protected:
    // The members are built before this body runs, so statics_ already exists when the shared
    // Statics fields are changed. With no favourite and no seed set, a test starts from a plain
    // draw in the LOVE_COUPLE category unless it says otherwise.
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
        // The text goes into the store before the load, because the screen picks its meaning while
        // it is being created.
        engine::store().set_string("saved_card_raw_data", test_support::shipped_db());
        driver_->load("5_result");
        // The scroll bar arrives last, about 6.95 seconds in, so 7.5 leaves roughly half a second
        // to spare.
        driver_->step_seconds(7.5);
    }
    // The index reads time@category@card@upright, so a last field of False means a reversed card.
    // It is put straight into Statics without being saved through LikeManager, so no seed is
    // stored for it.
    void reopen_favourite(const std::string& index) {
        Statics::is_just_liked_this_card = true;
        Statics::just_liked_index = index;
        open();
    }
    // Looked up on each call, since every open() loads the scene anew. A reference taken before
    // driver_ is reset must not be used after it.
    static SceneManager_result& result() {
        return *SceneDriver::at("/0_SceneManager").get_component<SceneManager_result>();
    }
    static engine::UILabel& meaning() { return *result().label_result; }
    static engine::UILabel& title() { return *result().label_cardTitle; }

    // Members are destroyed in reverse order: the driver goes first, while its data folder object
    // still exists, and statics_ goes last.
    const test_support::ScopedStatics statics_;
    const test_support::ScopedDataDir data_;
    std::optional<SceneDriver> driver_;
};

// The title scales too, up to what its one-line room holds: 69 at 1.5 would stand taller than the
// room between the buttons and the card, so it is set at 65.
TEST_F(ResultChoices, EachTextSizeScalesTheMeaningAndTheTitle) {
    // The sizes are the scene's 28 and 46 times the scale, rounded: 28 * 0.85 = 23.8 gives 24, and
    // 46 * 1.25 = 57.5 gives 58. Only the last title departs from this, held at 65 by its room.
    const struct {
        float scale;
        int meaning, title;
    } cases[] = {{0.85f, 24, 39}, {1.0f, 28, 46}, {1.25f, 35, 58}, {1.5f, 42, 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        driver_.reset();
        Preferences_manager().set_text_scale(c.scale);
        // The seed is set again in each round, so that all four sizes are measured on the same
        // card.
        Statics::draw_seed =
            Draw_seed::from_hex("000000000000000dc000000000000000");  // 죽음: fits its line at every size
        open();
        EXPECT_EQ(meaning().font_size, c.meaning);
        EXPECT_EQ(title().font_size, c.title);
    }
}

// The title's room: one line between the row of buttons and the card (72 units tall around y 543).
TEST_F(ResultChoices, TheLongestTitleKeepsToItsOneLineRoomAtEveryTextSize) {
    for (const float scale : Preferences_manager::text_scales) {
        SCOPED_TRACE(scale);
        driver_.reset();
        Preferences_manager().set_text_scale(scale);
        reopen_favourite("131964246000000000@2@운명의 수레바퀴@False");
        ASSERT_EQ(title().text, "운명의 수레바퀴 (역방향)");
        const engine::UIRect box = engine::ui_bounds(title().ui_corners());
        // Half of the 72 units on either side of 543 leaves the title between 507 and 579.
        EXPECT_GE(box.y_min, 543 - 36);
        EXPECT_LE(box.y_max, 543 + 36);
        EXPECT_LE(box.x_max - box.x_min, 540);
        // 39 is the unscaled 46 at the smallest scale, 46 * 0.85 = 39.1. Shrinking a long title to
        // fit its line may not go below that.
        EXPECT_GE(title().font_size, 39) << "no smaller than the smallest text size lays it out";
        for (const char* button :
             {"/ui/uis/btn_like", "/ui/uis/btn_like/btn_share", "/ui/uis/btn_like/btn_speak"}) {
            const engine::BoxCollider& hit = *SceneDriver::at(button).get_component<engine::BoxCollider>();
            // The lower edge of the area that takes taps: the object's height plus the collider's
            // offset, less half the collider's height. Comparing this edge rather than the drawn
            // icon makes sure that a touch on the title cannot hit a button.
            const float bottom = SceneDriver::at(button).position().y + hit.center.y - hit.size.y / 2;
            EXPECT_GE(bottom, box.y_max) << button << " stands above the title";
        }
    }
}

TEST_F(ResultChoices, ALongMeaningAtTheLargestSizeStillScrollsToItsLastLine) {
    Preferences_manager().set_text_scale(1.5f);
    reopen_favourite(long_meaning_favourite);
    auto& scroll = *SceneDriver::at("/ui/uis/result_scroll/text").get_component<engine::UIScrollView>();
    const engine::UIRect clip = *scroll.get_component<engine::UIPanel>()->ui_clip_rect();
    // Measured afresh on each call, because the label moves with every drag while the clip
    // rectangle stays put.
    const auto text = [&] { return engine::ui_bounds(meaning().ui_corners()); };
    // The extra 100 units make sure there is a real distance to scroll; with a text that just
    // fits, the checks below would prove little.
    ASSERT_GT(text().y_max - text().y_min, clip.y_max - clip.y_min + 100)
        << "the meaning is longer than its area";
    EXPECT_NEAR(text().y_max, clip.y_max, 40) << "it starts at the top";

    // The drag is meant to overshoot, so the view has to stop at the text's end by itself. No
    // frame is stepped before the check, which means drag_by must apply that limit at once.
    scroll.drag_by({0, 4000});  // a drag far up
    EXPECT_NEAR(text().y_min, clip.y_min, 0.5) << "its last line reaches the bottom of the area";
    scroll.drag_by({0, -4000});
    EXPECT_NEAR(text().y_max, clip.y_max, 0.5) << "and back to the first";
}

TEST_F(ResultChoices, HighContrastDrawsTheMeaningInPureWhiteOnAnOpaqueDarkPanel) {
    open();
    engine::Object& panel = SceneDriver::at("/ui/uis/result_scroll/frame/contrast_panel");
    EXPECT_FALSE(panel.active_self()) << "off by default";
    // Kept as a copy, since the label it comes from goes away with the driver.
    const engine::Color scene_color = meaning().color;
    // If the scene's own colour were already white, the check for white further down would pass
    // without high contrast doing anything.
    EXPECT_NE(scene_color, (engine::Color{1, 1, 1, 1}));

    driver_.reset();
    Preferences_manager().set_high_contrast(true);
    open();
    engine::Object& shown = SceneDriver::at("/ui/uis/result_scroll/frame/contrast_panel");
    ASSERT_TRUE(shown.active_self());
    const auto* backdrop = shown.get_component<engine::UITexture>();
    EXPECT_EQ(backdrop->final_color().a, 1.0f);
    EXPECT_LT(backdrop->color.r + backdrop->color.g + backdrop->color.b, 0.1f);
    EXPECT_EQ(meaning().color, (engine::Color{1, 1, 1, 1}));
    // The panel must cover the text on all four sides, or some letters would stand on the
    // background instead of the dark panel.
    const engine::UIRect area = engine::ui_bounds(backdrop->ui_corners());
    const engine::UIRect text = engine::ui_bounds(meaning().ui_corners());
    EXPECT_LE(area.y_min, text.y_min);
    EXPECT_GE(area.y_max, text.y_max);
    EXPECT_LE(area.x_min, text.x_min);
    EXPECT_GE(area.x_max, text.x_max);
}

// With high contrast a meaning too long for its panel still shows its scroll bar, drawn above the
// opaque panel, and the panel lies inside the frame around it.
TEST_F(ResultChoices, WithHighContrastALongMeaningKeepsItsScrollBarAboveADarkPanelThatFitsItsFrame) {
    Preferences_manager().set_high_contrast(true);
    Preferences_manager().set_text_scale(1.25f);
    reopen_favourite(long_meaning_favourite);
    const auto* backdrop =
        SceneDriver::at("/ui/uis/result_scroll/frame/contrast_panel").get_component<engine::UITexture>();
    const auto* bar = result().scrollBar->get_component<engine::UISprite>();
    // Positions in the draw list stand for the painting order, a later item covering an earlier
    // one. A widget that is not drawn leaves its index at -1, which the two asserts catch before
    // the order is compared.
    int backdrop_at = -1, bar_at = -1, i = 0;
    for (const engine::UIDrawItem& item : engine::ui_draw_list()) {
        if (item.widget == backdrop) backdrop_at = i;
        if (item.widget == bar) bar_at = i;
        ++i;
    }
    ASSERT_GE(backdrop_at, 0);
    ASSERT_GE(bar_at, 0) << "the bar shows, since the meaning scrolls";
    EXPECT_GT(bar_at, backdrop_at) << "drawn above the dark panel";
    const engine::UIRect area = engine::ui_bounds(backdrop->ui_corners());
    const engine::UIRect thumb = engine::ui_bounds(bar->ui_corners());
    EXPECT_TRUE(thumb.x_min > area.x_min && thumb.x_max < area.x_max && thumb.y_min > area.y_min &&
                thumb.y_max < area.y_max)
        << "the bar stands on the panel";
    const engine::UIRect text = engine::ui_bounds(meaning().ui_corners());
    EXPECT_GE(thumb.x_min - text.x_max, 10) << "a margin between the text and the bar";
    // Each piece of the frame must reach past the panel on the left and on the right, so the dark
    // area never sticks out sideways.
    for (const char* piece : {"top", "side", "foot"}) {
        const engine::UIRect frame =
            engine::ui_bounds(SceneDriver::at(std::string("/ui/uis/result_scroll/frame/") + piece)
                                  .get_component<engine::UISprite>()
                                  ->ui_corners());
        EXPECT_LT(frame.x_min, area.x_min) << piece;
        EXPECT_GT(frame.x_max, area.x_max) << piece;
    }
}

// The framed panel is as tall as a short meaning, which needs no scroll bar; a long one fills the
// panel's room and scrolls, the thumb following it down.
TEST_F(ResultChoices, TheMeaningsFrameFitsItsTextAndTheScrollBarShowsOnlyWhenItScrolls) {
    Statics::draw_seed = Draw_seed::from_hex("000000000000000dc000000000000000");  // 죽음, a short meaning
    open();
    const auto bounds = [](const char* path) {
        return engine::ui_bounds(SceneDriver::at(path).get_component<engine::UIWidget>()->ui_corners());
    };
    const auto* bar = result().scrollBar->get_component<engine::UISprite>();
    EXPECT_FALSE(bar->enabled()) << "a meaning that fits does not scroll";
    const float text_bottom = engine::ui_bounds(meaning().ui_corners()).y_min;
    const float frame_bottom = bounds("/ui/uis/result_scroll/frame/foot").y_min;
    // Heights grow upwards, so the frame's foot has the smaller y and the difference is the
    // padding, 24 units.
    EXPECT_NEAR(text_bottom - frame_bottom, 24, 1) << "the frame ends a padding under the last line";

    driver_.reset();
    Preferences_manager().set_text_scale(1.5f);
    reopen_favourite(long_meaning_favourite);
    EXPECT_TRUE(result().scrollBar->get_component<engine::UISprite>()->enabled()) << "a long meaning scrolls";
    const float tall_bottom = bounds("/ui/uis/result_scroll/frame/foot").y_min;
    EXPECT_GT(tall_bottom, -560) << "above the note";
    auto& scroll = *SceneDriver::at("/ui/uis/result_scroll/text").get_component<engine::UIScrollView>();
    const float thumb_at_top = result().scrollBar->local_position().y;
    scroll.drag_by({0, 4000});
    // The thumb is read only after a frame has run, so that the screen has had the chance to move
    // it to match the dragged text.
    driver_->step();
    EXPECT_LT(result().scrollBar->local_position().y, thumb_at_top - 100)
        << "the thumb follows the text down";
}

TEST_F(ResultChoices, TheCategoryHeadsTheMeaningAndTheFairDrawLineOpensTheSeedsExplanation) {
    Statics::target_card_category = Statics::CARD_CATEGORY::WEALTH;
    Statics::draw_seed = Draw_seed::from_hex("000000000000000dc000000000000000");
    open();
    EXPECT_EQ(result().label_category->text, "직업/돈");
    engine::Object& popup = SceneDriver::at("/ui/uis/fair_draw/popup");
    EXPECT_FALSE(popup.active_self());
    EXPECT_TRUE(result().btn_fair_draw->active_self());
    // The button opens the popup and the popup's own button closes it. The seed line is read while
    // the popup is open.
    driver_->tap("/ui/uis/result_scroll/btn_fair_draw");
    EXPECT_TRUE(popup.active_self());
    EXPECT_EQ(result().label_seed->text, "시드 000000000000000dc000000000000000");
    driver_->tap("/ui/uis/fair_draw/popup/btn_close");
    EXPECT_FALSE(popup.active_self());

    driver_.reset();
    reopen_favourite(long_meaning_favourite);  // kept without a seed
    EXPECT_FALSE(result().btn_fair_draw->active_self()) << "nothing to explain";
}

TEST_F(ResultChoices, TheSeedOnShowIsTheDrawsAndAFavouriteKeepsIt) {
    const Draw_seed seed = Draw_seed::from_hex("000000000000000dc000000000000000");  // 죽음, reversed
    Statics::draw_seed = seed;
    open();
    EXPECT_EQ(title().text, "죽음 (역방향)");
    EXPECT_EQ(result().label_seed->text, "시드 " + seed.hex());

    // This tap saves the favourite and leaves its index and flag in Statics. That is why the plain
    // open() further down comes back as a reopened favourite, with no call to reopen_favourite().
    driver_->tap("/ui/uis/btn_like");
    ASSERT_TRUE(Statics::is_just_liked_this_card);
    const std::string index = *Statics::just_liked_index;
    EXPECT_EQ(Like_seeds_manager().get_seed(index), seed);

    driver_.reset();
    open();  // reopened from the favourites: the kept seed, not the screen's own draw
    EXPECT_EQ(title().text, "죽음 (역방향)");
    EXPECT_EQ(result().label_seed->text, "시드 " + seed.hex());
    driver_->tap("/ui/uis/btn_like");
    // The seed is stored under the favourite's index, so removing the favourite must clear both
    // the list entry and the seed.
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
    // The same seed gives this card reversed when the preference is left alone, so an upright
    // title here can only come from the preference.
    Statics::draw_seed = Draw_seed::from_hex("000000000000000dc000000000000000");
    open();
    EXPECT_EQ(title().text, "죽음");
    driver_.reset();
    reopen_favourite(long_meaning_favourite);
    EXPECT_EQ(title().text, "절제 (역방향)");
}

TEST_F(ResultChoices, AVoiceThatCannotBeMadeShowsTheScreensShortNotice) {
    open();
    // Changed after the screen is open and before the tap, so the failure comes when speech is
    // asked for. The manager must then return to IDLE and the button to its idle text, or a second
    // try would be blocked.
    result().read_aloud->voice = "no-such-voice";
    driver_->tap("/ui/uis/btn_like/btn_speak");
    driver_->step();
    EXPECT_TRUE(result().label_notice->object().active_self());
    EXPECT_EQ(result().label_notice->text, Read_aloud_manager::text_failed);
    EXPECT_EQ(result().read_aloud->mode, Read_aloud_manager::MODE::IDLE);
    EXPECT_EQ(SceneDriver::at("/ui/uis/btn_like/btn_speak/text").get_component<engine::UILabel>()->text,
              Read_aloud_manager::text_idle);
}

}  // namespace
