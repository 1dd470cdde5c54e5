// The favourites history panel on the menu "3_select" from the shipped scene file: its rows built
// from the stored favourites, newest first, their names, places, texts and pictures, how many show
// whole and where the panel stands, the search that matches nothing, closing and reopening, the
// empty store, and a row's button reopening its reading.
#include "menu/like_history_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/like_manager.h"
#include "data/statics.h"
#include "platform/clock.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr const char* history = "/ui/like_history_manager";
constexpr const char* content = "/ui/like_history_manager/root/list/content";
// Favourites are saved as "file time@category@card@upright", so this number begins an entry whose
// date the test can work out for itself.
constexpr std::int64_t march_7_2019 = 131964246000000000;  // 2019-03-07 09:30 UTC

// The local date a file time shows as, "2019.3.7".
std::string date_of(std::int64_t file_time) {
    // Converted to local time, as the rows are, so the expected date holds in whatever time zone
    // the test runs.
    const engine::DateTime d = engine::to_local_time(engine::from_file_time(file_time));
    return std::to_string(d.year) + "." + std::to_string(d.month) + "." + std::to_string(d.day);
}

class HistoryPanel : public ::testing::Test {
  protected:
    // The statics outlive a test, so each one starts from the same values: the first menu card
    // selected and no favourite chosen. The member statics_ is built before this body runs and so
    // has already saved what was there.
    HistoryPanel() {
        test_support::register_app_components();
        Statics::last_selected_index = 0;
        Statics::last_btnX_pos = {0, 0, 0};
        Statics::target_card_category = Statics::CARD_CATEGORY::LOVE_COUPLE;
        Statics::is_just_liked_this_card = false;
        Statics::just_liked_index.reset();
    }
    // The driver is taken down while the data directory and the saved statics still exist.
    ~HistoryPanel() override { driver_.reset(); }

    // Stores the favourites (save indexes, oldest first) and opens the menu.
    void open_menu_with(const std::vector<std::string>& indexes) {
        // Entries are joined as they are, with a comma before each but the first: a and b give
        // {"like_arraylist":["a","b"]}. They must hold no quotes or backslashes, since nothing is
        // escaped. The store is filled before the scene loads because the menu reads the
        // favourites when it is created.
        std::string json = "{\"like_arraylist\":[";
        for (std::size_t i = 0; i < indexes.size(); ++i) json += (i ? ",\"" : "\"") + indexes[i] + "\"";
        engine::store().set_string("like_json", json + "]}");
        driver_.emplace(data_.path());
        driver_->load("3_select");
        driver_->step_seconds(0.6);
    }
    // Goes through the menu's own button, so the rows are built the way a user's tap builds them.
    void open_with(const std::vector<std::string>& indexes) {
        open_menu_with(indexes);
        d().tap("/ui/top/btn_like_history");
    }
    test_support::SceneDriver& d() { return *driver_; }
    static Object& at(const std::string& path) { return test_support::SceneDriver::at(path); }
    static Like_history_manager& panel() { return *at(history).get_component<Like_history_manager>(); }
    static One_like_item_manager& row(const std::string& name) {
        return *at(std::string(content) + "/" + name).get_component<One_like_item_manager>();
    }
    // The rows alive under the list, in their order.
    static std::vector<std::string> row_names() {
        // Inactive children are passed over, which leaves out the hidden template that shares the
        // list with the rows. The order is that of the children, so it also shows how the rows
        // were sorted.
        std::vector<std::string> names;
        const Object& list = at(content);
        for (std::size_t i = 0; i < list.child_count(); ++i)
            if (list.child(i)->active_self()) names.push_back(list.child(i)->name());
        return names;
    }

    const test_support::ScopedStatics statics_;  // put back afterwards, whatever the screens wrote
    test_support::ScopedDataDir data_;
    std::optional<test_support::SceneDriver> driver_;
};

TEST_F(HistoryPanel, ThreeFavouritesAreListedNewestFirstOneRowStepApartFrom106) {
    // A component built on its own keeps the default step; the one loaded from the scene has 214,
    // checked below. The positions are therefore worked out from the panel's own value.
    EXPECT_EQ(Like_history_manager().row_step, 508) << "as described, unless the scene sizes its rows";
    open_with({std::to_string(march_7_2019) + "@3@별@False", "133000000000000000@0@태양@True",
               "134000000000000000@2@매달린 사람@False"});
    EXPECT_TRUE(at(std::string(history) + "/root").active_self());
    // The number in a row's name is the entry's place in the stored list, oldest first, so newest
    // first reads 2, 1, 0.
    EXPECT_EQ(row_names(), (std::vector<std::string>{"item_2", "item_1", "item_0"}));
    const float step = panel().row_step;
    EXPECT_EQ(step, 214) << "the shipped rows";
    // With a step of 214 these are 106, -108 and -322, going down the list.
    const float ys[] = {106, 106 - step, 106 - 2 * step};
    for (int i = 0; i < 3; ++i) {
        const Object& r = *panel().created_list_items.at(static_cast<std::size_t>(i));
        EXPECT_EQ(r.name(), "item_" + std::to_string(2 - i));
        EXPECT_EQ(r.local_position(), (Vec3{0, ys[i], 0}));
    }
    const One_like_item_manager& oldest = row("item_0");
    EXPECT_EQ(oldest.label_time->text, date_of(march_7_2019));
    EXPECT_EQ(oldest.label_card_info->text, "오늘의 운세 - 별");
    // The row keeps the whole saved entry, not just its parts; the last test of the panel relies
    // on that text to say which reading to reopen.
    EXPECT_EQ(oldest.card_saving_index, std::to_string(march_7_2019) + "@3@별@False");
    EXPECT_EQ(oldest.tex_card->texture->path, "textures/history/별.png");
    EXPECT_EQ(oldest.tex_card->object().local_euler(), (Vec3{0, 0, 180}))
        << "reversed: turned about the view axis";
    EXPECT_EQ(row("item_1").tex_card->object().local_euler(), (Vec3{0, 0, 0})) << "upright: as the template";
    EXPECT_EQ(row("item_1").label_card_info->text, "사랑(커플) - 태양");
    EXPECT_EQ(oldest.label_orientation->text, "(역방향)") << "a reversed favourite says so";
    EXPECT_EQ(row("item_1").label_orientation->text, "");
    EXPECT_FALSE(at(std::string(content) + "/one_like_item").active_self()) << "the template stays hidden";
}

// The middle entry cannot be read, so there is no item_1. The oldest keeps the name item_0 but
// moves up into the second slot, at 106 - 214 = -108: names follow the stored list, positions
// follow the rows shown.
TEST_F(HistoryPanel, RowsOfUnreadableEntriesAreSkippedAndTheOthersKeepTheirPositionsInTheirNames) {
    open_with({"133000000000000000@1@달@True", "not a favourite", "134000000000000000@4@해골@True"});
    EXPECT_EQ(row_names(), (std::vector<std::string>{"item_2", "item_0"}));
    EXPECT_EQ(at(std::string(content) + "/item_0").local_position().y, 106 - panel().row_step);
    EXPECT_EQ(row("item_2").tex_card->texture, nullptr) << "a card without a picture shows a row without one";
    EXPECT_EQ(row("item_2").label_card_info->text, "이달의 운세 - 해골");
}

engine::UIRect rect_of(const Object& o) {
    return engine::ui_bounds(o.get_component<engine::UIWidget>()->ui_corners());
}
// The hundredth of a unit absorbs rounding, so a row lying exactly on an edge still counts as
// inside.
bool inside(const engine::UIRect& r, const engine::UIRect& in) {
    return r.x_min >= in.x_min - 0.01f && r.x_max <= in.x_max + 0.01f && r.y_min >= in.y_min - 0.01f &&
           r.y_max <= in.y_max + 0.01f;
}

TEST_F(HistoryPanel, FourRowsShowWholeAt540x960AndFiveOnATallScreenInsideAPanelClearOfTopBarAndBanner) {
    std::vector<std::string> six;
    // The file times differ only in their last digit, which keeps the six entries distinct and in
    // order.
    for (int i = 0; i < 6; ++i) six.push_back(std::to_string(133000000000000000 + i) + "@1@달@True");
    for (const auto& [width, height, whole] : {std::tuple{540, 960, 4u}, std::tuple{1080, 2340, 5u}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::store().set_string("like_json", "");
        // The driver of the previous screen size has to go before one of another size is built.
        driver_.reset();
        std::string json = "{\"like_arraylist\":[";
        for (std::size_t i = 0; i < six.size(); ++i) json += (i ? ",\"" : "\"") + six[i] + "\"";
        engine::store().set_string("like_json", json + "]}");
        driver_.emplace(data_.path(), width, height);
        d().load("3_select");
        d().step_seconds(0.6);
        d().tap("/ui/top/btn_like_history");
        d().step(2);
        const engine::UIRect clip =
            *at(std::string(history) + "/root/list").get_component<engine::UIPanel>()->ui_clip_rect();
        const engine::UIRect frame = rect_of(at(std::string(history) + "/root/panel"));
        // Only rows lying wholly within the clip rectangle are counted; one cut by its edge is
        // alive but does not count. The number wanted is a minimum, so a panel that shows more
        // also passes.
        std::size_t shown_whole = 0;
        for (const Object* r : panel().created_list_items)
            if (inside(rect_of(*r), clip)) {
                ++shown_whole;
                EXPECT_TRUE(inside(rect_of(*r), frame)) << r->name() << ": inside the panel's frame";
            }
        EXPECT_GE(shown_whole, whole);
        EXPECT_GE(clip.y_min, frame.y_min) << "no row reaches past the panel's edge";
        EXPECT_LE(clip.y_max, frame.y_max);
        // The UI keeps its height and takes its width from the screen's shape: 540 x 960 is 0.5625
        // of the height wide, 1080 x 2340 only about 0.46. The taller screen is therefore the
        // harder one for the frame's width.
        const float half_width =
            engine::UIRoot::virtual_height * static_cast<float>(width) / static_cast<float>(height) / 2;
        EXPECT_GE(frame.x_min, -half_width) << "whole on the screen";
        EXPECT_LE(frame.x_max, half_width);
        const engine::Object& bar = at("/ui/top/btn_like_history");
        const auto* box = bar.get_component<engine::BoxCollider>();
        // The lower edge of the button's touch area, not of its picture: half the collider's size
        // below its centre, brought into the UI space in which the frame is measured.
        const float top_bar_bottom =
            engine::ui_transform(bar).transform_point(box->center - box->size * 0.5f).y;
        EXPECT_LT(frame.y_max, top_bar_bottom) << "under the top bar";
        // The lower edge of the screen is at -640, so the frame has to end above -552.
        EXPECT_GT(frame.y_min, -640 + 88) << "above the banner, 88 units at the bottom";
        EXPECT_TRUE(at(std::string(history) + "/root/scroll_bar").active_self()) << "the list goes on";
    }
}

TEST_F(HistoryPanel, ASearchThatMatchesNothingSaysSoAndTheListGoesBackToItsTop) {
    open_with({"131000000000000000@1@달@True", "132000000000000000@2@별@True", "133000000000000000@3@해@True",
               "134000000000000000@4@탑@True", "135000000000000000@0@힘@True",
               "136000000000000000@1@달@True"});
    Object& no_match = at(std::string(history) + "/root/no_match");
    EXPECT_FALSE(no_match.active_self());
    auto& list = *at(std::string(history) + "/root/list").get_component<engine::UIScrollView>();
    // The list is scrolled away from its top first; otherwise finding it at the top after the
    // search would prove nothing.
    list.drag_by({0, 400});
    const float scrolled = at(content).local_position().y;
    d().tap(std::string(history) + "/root/input_search");
    // Typed text goes to the field that has the focus, hence the tap just before.
    engine::push_text("없는 카드");
    d().step(2);
    EXPECT_TRUE(no_match.active_self());
    EXPECT_EQ(no_match.get_component<engine::UILabel>()->text, "찾는 기록이 없어요");
    EXPECT_TRUE(row_names().empty());
    // Five presses for the five characters typed, the space included. Each press and each release
    // gets a frame of its own, so that they arrive as separate key strokes.
    for (int i = 0; i < 5; ++i) {
        d().key(engine::Key::backspace, true);
        d().step();
        d().key(engine::Key::backspace, false);
        d().step();
    }
    engine::push_text("힘");
    d().step(2);
    EXPECT_FALSE(no_match.active_self());
    EXPECT_EQ(row_names(), (std::vector<std::string>{"item_4"}));
    EXPECT_LT(at(content).local_position().y, scrolled) << "back at the top";
    const engine::UIRect clip = *list.get_component<engine::UIPanel>()->ui_clip_rect();
    // The only match was fifth in the stored list, yet it must stand in the first place, its upper
    // edge on that of the clip.
    EXPECT_NEAR(rect_of(at(std::string(content) + "/item_4")).y_max, clip.y_max, 0.01f);
}

TEST_F(HistoryPanel, ClosingAndOpeningAgainShowsTheSameRowsOnce) {
    open_with({"133000000000000000@1@달@True", "134000000000000000@2@별@True"});
    d().tap(std::string(history) + "/root/btn_close");
    EXPECT_FALSE(at(std::string(history) + "/root").active_self());
    EXPECT_TRUE(panel().created_list_items.empty());
    // The panel's own list is empty at once, but the row objects are looked for only after another
    // frame. Rows left over from the first opening would appear twice in the last check.
    d().step();
    EXPECT_TRUE(row_names().empty());
    d().tap("/ui/top/btn_like_history");
    d().step();
    EXPECT_EQ(row_names(), (std::vector<std::string>{"item_1", "item_0"}));
}

TEST_F(HistoryPanel, EscapeClosesTheOpenPanel) {
    open_with({"133000000000000000@1@달@True"});
    d().key(engine::Key::escape, true);
    d().step();
    d().key(engine::Key::escape, false);
    d().step();
    EXPECT_FALSE(at(std::string(history) + "/root").active_self());
    EXPECT_TRUE(panel().created_list_items.empty());
}

TEST_F(HistoryPanel, WithNoFavouritesThePanelOpensWithoutRows) {
    open_with({});
    EXPECT_FALSE(at("/ui/top/btn_like_history").active_self()) << "the menu offers no button";
    // With no button on show, the handler is called by name on the panel's object, so the empty
    // panel can still be tested.
    at(history).send_message("onClick_show_like_history");
    d().step();
    EXPECT_TRUE(at(std::string(history) + "/root").active_self());
    EXPECT_TRUE(panel().created_list_items.empty());
    EXPECT_TRUE(row_names().empty());
}

TEST_F(HistoryPanel, ARowsButtonReopensItsReadingUnderTheMenuCardsCategory) {
    // Saved under category 3, today's fortune, while the menu shows another card: the category
    // expected below can only have come from the menu.
    const std::string saved = "133000000000000000@3@태양@True";
    open_menu_with({"132000000000000000@0@달@False", saved});
    d().tap("/ui/uis/btnRight");  // the menu card on show: 사랑(싱글)
    d().tap("/ui/top/btn_like_history");
    // The length of the log before the tap, so that the search for the result scene starts with
    // what the tap causes.
    const std::size_t mark = d().log().size();
    d().tap(std::string(content) + "/item_1/btn_open");
    EXPECT_TRUE(Statics::is_just_liked_this_card);
    EXPECT_EQ(Statics::just_liked_index, saved);
    EXPECT_EQ(Statics::target_card_category, Statics::CARD_CATEGORY::LOVE_SIGNLE);
    const std::int64_t tapped = engine::frame_count();
    const std::int64_t asked = d().frame_of("scene \"5_result\"", mark, 1);
    // At 60 frames a second 0.39 s is 23.4 frames; the range leaves room for rounding to whole
    // frames and for the load itself.
    EXPECT_GE(asked - tapped, 23) << "the menu's 0.39 s of leaving";
    EXPECT_LE(asked - tapped, 25);
}

// A note of up to 20 characters stays whole and a longer one is cut to 20 plus the ellipsis,
// counting characters and not bytes, as the Korean case of 21 shows. In the last case the cut
// falls just after a space, which is dropped, leaving 19 digits before the ellipsis.
TEST(HistoryNoteLine, TheFirstLineShortenedWithAnEllipsis) {
    const struct {
        const char* note;
        const char* line;
    } cases[] = {
        {"", ""},
        {"오늘 면접 잘 봤다", "오늘 면접 잘 봤다"},
        {"  첫 줄\n둘째 줄", "첫 줄"},
        {"12345678901234567890", "12345678901234567890"},
        {"일이삼사오육칠팔구십일이삼사오육칠팔구십일", "일이삼사오육칠팔구십일이삼사오육칠팔구십…"},
        {"1234567890123456789 x", "1234567890123456789…"},
    };
    for (const auto& c : cases) EXPECT_EQ(Like_history_manager::note_line(c.note), c.line) << c.note;
}

}  // namespace
