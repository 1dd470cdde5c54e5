// Reading the card library "6_library" from its shipped scene file, headless, with the shipped
// database stored: the wheel over the grid and over a page, the names under the faces, the scroll
// bar that shows the grid goes on, the page's meanings that never show a line cut, its one way
// back, and the reader's text size.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "menu/scene_manager_library.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/shipped_db.h"

namespace {

using test_support::SceneDriver;

constexpr const char* grid = "/ui/grid/content";
constexpr const char* page_text = "/ui/page/text";
// Entry i is the name expected under face_i; the test walks both with one index, so the order here
// is part of what is checked.
constexpr const char* names[] = {"바보",
                                 "마법사",
                                 "여사제",
                                 "여황제",
                                 "황제",
                                 "교황",
                                 "연인",
                                 "전차",
                                 "힘",
                                 "은둔자",
                                 "운명의 수레바퀴",
                                 "정의",
                                 "매달린 사람",
                                 "죽음",
                                 "절제",
                                 "악마",
                                 "탑",
                                 "별",
                                 "달",
                                 "태양",
                                 "심판",
                                 "세계"};

// The box around a widget's corners, in the UI units of the clip rectangles it is compared with, y
// growing upwards. The path has to name an object that carries a UIWidget.
engine::UIRect rect_of(const std::string& path) {
    return engine::ui_bounds(SceneDriver::at(path).get_component<engine::UIWidget>()->ui_corners());
}

// A test that needs reader settings stores them first and calls open() afterwards, so the driver
// sits in an optional instead of being built with the fixture. A test may open the scene several
// times, with other settings or another screen size.
class ReadingTheLibrary : public ::testing::Test {
  protected:
    ReadingTheLibrary() { test_support::register_app_components(); }
    // The old driver is destroyed before the new one is built, so two never exist at once. The
    // database goes into the store before the scene loads, and two frames pass before a test looks
    // at anything.
    void open(int width = 540, int height = 960) {
        driver_.reset();
        engine::store().set_string("saved_card_raw_data", test_support::shipped_db());
        driver_.emplace(data_.path(), width, height);
        d().load("6_library");
        d().step(2);
    }
    SceneDriver& d() { return *driver_; }
    // A wheel event carries notches but no place, so the pointer is moved first to choose what
    // scrolls; the one frame stepped here takes in both. Negative notches bring up what lies
    // further down, positive ones lead back to the top.
    void wheel_over(const std::string& path, float notches) {
        engine::push_pointer_move(SceneDriver::point_of(path));
        engine::push_wheel(notches);
        d().step();
    }
    // The page's line pitch and its clip rectangle.
    static float pitch() {
        return SceneDriver::at(page_text).get_component<engine::UIScrollView>()->step_units;
    }
    static engine::UIRect page_clip() {
        return *SceneDriver::at(page_text).get_component<engine::UIPanel>()->ui_clip_rect();
    }
    // How many lines the page's text has scrolled by: a whole number when no line shows cut.
    static float lines_scrolled() {
        // At rest the label's top edge meets the top of the clip rectangle, which gives 0.
        // Scrolling on lifts the label: with a pitch of 30 units and its top 60 above the clip,
        // the result is 2.
        return (rect_of("/ui/page/text/content/label").y_max - page_clip().y_max) / pitch();
    }

    // Members are destroyed in reverse order: the driver goes first, then its data directory, and
    // the statics are put back last.
    const test_support::ScopedStatics statics_;
    const test_support::ScopedDataDir data_;
    std::optional<SceneDriver> driver_;
};

TEST_F(ReadingTheLibrary, EveryFaceHasItsNameUnderItLargeEnoughToReadAndClearOfTheRowBelow) {
    struct Case {
        int width, height;
        const char* text_scale;
    };
    for (const Case c : {Case{540, 960, "1"}, Case{1080, 2340, "1"}, Case{540, 960, "1.5"}}) {
        const auto [width, height, scale] = c;
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", text size " + scale);
        // Stored before open(), so that the scene is built with this text size.
        engine::store().set_string("text_scale", scale);
        open(width, height);
        for (int i = 0; i < 22; ++i) {
            const std::string face = std::string(grid) + "/face_" + std::to_string(i);
            const auto& name = *SceneDriver::at(face + "/name").get_component<engine::UILabel>();
            EXPECT_EQ(name.text, names[i]);
            // The font size is in UI units and is turned into pixels here, while the limit grows
            // with the screen: 14 px at a height of 960, 34.125 px at 2340.
            EXPECT_GE(static_cast<float>(name.font_size) * engine::ui_pixels_per_unit(), 14.0f * height / 960)
                << names[i] << ": at least 14 px on a 540 x 960 screen";
            EXPECT_LE(rect_of(face + "/name").y_max, rect_of(face).y_min + 0.5f)
                << names[i] << ": under its face";
            // The grid has four columns, so face i + 4 is the one straight below. Face 17 is the
            // last to have one, face 21; the names of 18 to 21 have nothing under them to touch.
            if (i + 4 < 22)
                EXPECT_GT(rect_of(face + "/name").y_min,
                          rect_of(std::string(grid) + "/face_" + std::to_string(i + 4)).y_max)
                    << names[i] << ": clear of the face below";
        }
    }
}

TEST_F(ReadingTheLibrary, TheWheelScrollsTheGridWhoseBarShowsThatItGoesOn) {
    open();
    EXPECT_TRUE(SceneDriver::at("/ui/grid_bar").active_self()) << "the grid is longer than its window";
    const float home = SceneDriver::at(grid).local_position().y;
    wheel_over(std::string(grid) + "/face_5", -2);
    EXPECT_GT(SceneDriver::at(grid).local_position().y, home) << "towards the user: the rows below come up";
    // Read after the first two notches, so that the next check compares two scrolled positions.
    const float bar_y = SceneDriver::at("/ui/grid_bar").local_position().y;
    // Far more notches than the grid has room for: the view has to stop with the last name on the
    // clip's lower edge, not run past it.
    wheel_over(std::string(grid) + "/face_5", -30);
    EXPECT_LT(SceneDriver::at("/ui/grid_bar").local_position().y, bar_y) << "the bar follows the view down";
    const engine::UIRect clip = *SceneDriver::at("/ui/grid").get_component<engine::UIPanel>()->ui_clip_rect();
    EXPECT_NEAR(rect_of(std::string(grid) + "/face_21/name").y_min, clip.y_min, 0.5f) << "to the last name";
    // 40 notches back against 32 forward: the surplus must be swallowed at the top, where the
    // position equals the starting one exactly.
    wheel_over("/ui/grid", 40);
    EXPECT_EQ(SceneDriver::at(grid).local_position().y, home);
}

TEST_F(ReadingTheLibrary, APagesTextScrollsWithTheWheelAndADragInWholeLinesAboveTheBanner) {
    for (const char* scale : {"1", "1.5"}) {
        SCOPED_TRACE(std::string("text size ") + scale);
        engine::store().set_string("text_scale", scale);
        open();
        d().tap(std::string(grid) + "/face_13");
        const float line = pitch();
        // An assertion that ends the test, because the pitch is the divisor in the checks below.
        ASSERT_GT(line, 20);
        const engine::UIRect clip = page_clip();
        // The 0.01 keeps rounding from turning a good height into a large remainder: with a pitch
        // of 30, a height of 299.999 would leave 29.999, but 300.009 leaves 0.009.
        EXPECT_NEAR(std::fmod(clip.y_max - clip.y_min + 0.01f, line), 0, 0.05f)
            << "a whole number of lines tall";
        EXPECT_GT(clip.y_min, -640 + 88) << "above the banner, 88 units at the bottom";
        EXPECT_NEAR(lines_scrolled(), 0, 1e-3f);
        wheel_over(page_text, -1);
        EXPECT_NEAR(lines_scrolled(), 1, 1e-3f) << "a notch is a line";
        wheel_over(page_text, -3);
        EXPECT_NEAR(lines_scrolled(), 4, 1e-3f);
        const engine::Vec2 from = SceneDriver::point_of(page_text);
        d().swipe(from, {from.x, from.y - 1.37f * line * engine::ui_pixels_per_unit()});
        EXPECT_NEAR(lines_scrolled(), std::round(lines_scrolled()), 1e-3f) << "a drag settles on a line";
        EXPECT_GT(lines_scrolled(), 4.5f);
        wheel_over(page_text, 100);
        EXPECT_NEAR(lines_scrolled(), 0, 1e-3f);
    }
}

TEST_F(ReadingTheLibrary, WhileAPageIsOpenItsBackArrowIsTheOneWayBack) {
    open();
    EXPECT_TRUE(SceneDriver::at("/ui/btnX").active_self());
    d().tap(std::string(grid) + "/face_3");
    EXPECT_FALSE(SceneDriver::at("/ui/btnX").active_self()) << "no second control that leaves for the menu";
    EXPECT_EQ(SceneDriver::at("/ui/page/btn_back/label").get_component<engine::UILabel>()->text, "목록");
    d().tap("/ui/page/btn_back");
    EXPECT_FALSE(SceneDriver::at("/ui/page").active_self());
    EXPECT_TRUE(SceneDriver::at("/ui/btnX").active_self());
}

// The names keep their size (15 px on 540 x 960), so that the longest stays on its cell.
TEST_F(ReadingTheLibrary, TheReadersContrastReachesTheNamesAndTextSizeAndContrastThePage) {
    // Both settings are in the store before the scene opens; the page is opened from that same
    // scene and has to show them too.
    engine::store().set_string("text_scale", "1.5");
    engine::store().set_string("high_contrast", "TRUE");
    open();
    EXPECT_EQ(SceneDriver::at(std::string(grid) + "/face_0/name").get_component<engine::UILabel>()->color,
              (engine::Color{1, 1, 1, 1}));
    d().tap(std::string(grid) + "/face_0");
    const auto& text = *SceneDriver::at("/ui/page/text/content/label").get_component<engine::UILabel>();
    EXPECT_EQ(text.font_size, 39);
    EXPECT_EQ(text.color, (engine::Color{1, 1, 1, 1}));
}

}  // namespace
