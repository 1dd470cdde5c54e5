// The favourites history panel on the menu "3_select" from the shipped scene file: its rows built
// from the stored favourites, newest first, their names, places, texts and pictures, closing and
// reopening, the empty store, and a row's button reopening its reading.
#include "menu/like_history_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/like_manager.h"
#include "data/statics.h"
#include "platform/clock.h"
#include "platform/store.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr const char* history = "/ui/like_history_manager";
constexpr const char* content = "/ui/like_history_manager/root/list/content";
constexpr std::int64_t march_7_2019 = 131964246000000000;  // 2019-03-07 09:30 UTC

// The local date a file time shows as, "2019.3.7".
std::string date_of(std::int64_t file_time) {
    const engine::DateTime d = engine::to_local_time(engine::from_file_time(file_time));
    return std::to_string(d.year) + "." + std::to_string(d.month) + "." + std::to_string(d.day);
}

class HistoryPanel : public ::testing::Test {
  protected:
    HistoryPanel() {
        test_support::register_app_components();
        Statics::last_selected_index = 0;
        Statics::last_btnX_pos = {0, 0, 0};
        Statics::target_card_category = Statics::CARD_CATEGORY::LOVE_COUPLE;
        Statics::is_just_liked_this_card = false;
        Statics::just_liked_index.reset();
    }
    ~HistoryPanel() override { driver_.reset(); }

    // Stores the favourites (save indexes, oldest first) and opens the menu.
    void open_menu_with(const std::vector<std::string>& indexes) {
        std::string json = "{\"like_arraylist\":[";
        for (std::size_t i = 0; i < indexes.size(); ++i) json += (i ? ",\"" : "\"") + indexes[i] + "\"";
        engine::store().set_string("like_json", json + "]}");
        driver_.emplace(data_.path());
        driver_->load("3_select");
        driver_->step_seconds(0.6);
    }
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

TEST_F(HistoryPanel, ThreeFavouritesAreListedNewestFirst508UnitsApartFrom106) {
    open_with({std::to_string(march_7_2019) + "@3@별@False", "133000000000000000@0@태양@True",
               "134000000000000000@2@매달린 사람@False"});
    EXPECT_TRUE(at(std::string(history) + "/root").active_self());
    EXPECT_EQ(row_names(), (std::vector<std::string>{"item_2", "item_1", "item_0"}));
    const float ys[] = {106, -402, -910};
    for (int i = 0; i < 3; ++i) {
        const Object& r = *panel().created_list_items.at(static_cast<std::size_t>(i));
        EXPECT_EQ(r.name(), "item_" + std::to_string(2 - i));
        EXPECT_EQ(r.local_position(), (Vec3{0, ys[i], 0}));
    }
    const One_like_item_manager& oldest = row("item_0");
    EXPECT_EQ(oldest.label_time->text, date_of(march_7_2019));
    EXPECT_EQ(oldest.label_card_info->text, "오늘의 운세 - 별");
    EXPECT_EQ(oldest.card_saving_index, std::to_string(march_7_2019) + "@3@별@False");
    EXPECT_EQ(oldest.tex_card->texture->path, "textures/history/별.png");
    EXPECT_EQ(oldest.tex_card->object().local_euler(), (Vec3{0, 0, 180}))
        << "reversed: turned about the view axis";
    EXPECT_EQ(row("item_1").tex_card->object().local_euler(), (Vec3{0, 0, 0})) << "upright: as the template";
    EXPECT_EQ(row("item_1").label_card_info->text, "사랑(커플) - 태양");
    EXPECT_FALSE(at(std::string(content) + "/one_like_item").active_self()) << "the template stays hidden";
}

TEST_F(HistoryPanel, RowsOfUnreadableEntriesAreSkippedAndTheOthersKeepTheirPositionsInTheirNames) {
    open_with({"133000000000000000@1@달@True", "not a favourite", "134000000000000000@4@해골@True"});
    EXPECT_EQ(row_names(), (std::vector<std::string>{"item_2", "item_0"}));
    EXPECT_EQ(at(std::string(content) + "/item_0").local_position().y, -402);
    EXPECT_EQ(row("item_2").tex_card->texture, nullptr) << "a card without a picture shows a row without one";
    EXPECT_EQ(row("item_2").label_card_info->text, "이달의 운세 - 해골");
}

TEST_F(HistoryPanel, ClosingAndOpeningAgainShowsTheSameRowsOnce) {
    open_with({"133000000000000000@1@달@True", "134000000000000000@2@별@True"});
    d().tap(std::string(history) + "/root/btn_close");
    EXPECT_FALSE(at(std::string(history) + "/root").active_self());
    EXPECT_TRUE(panel().created_list_items.empty());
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
    at(history).send_message("onClick_show_like_history");
    d().step();
    EXPECT_TRUE(at(std::string(history) + "/root").active_self());
    EXPECT_TRUE(panel().created_list_items.empty());
    EXPECT_TRUE(row_names().empty());
}

TEST_F(HistoryPanel, ARowsButtonReopensItsReadingUnderTheMenuCardsCategory) {
    const std::string saved = "133000000000000000@3@태양@True";
    open_menu_with({"132000000000000000@0@달@False", saved});
    d().tap("/ui/uis/btnRight");  // the menu card on show: 사랑(싱글)
    d().tap("/ui/top/btn_like_history");
    const std::size_t mark = d().log().size();
    d().tap(std::string(content) + "/item_1/btn_open");
    EXPECT_TRUE(Statics::is_just_liked_this_card);
    EXPECT_EQ(Statics::just_liked_index, saved);
    EXPECT_EQ(Statics::target_card_category, Statics::CARD_CATEGORY::LOVE_SIGNLE);
    const std::int64_t tapped = engine::frame_count();
    const std::int64_t asked = d().frame_of("scene \"5_result\"", mark, 1);
    EXPECT_GE(asked - tapped, 23) << "the menu's 0.39 s of leaving";
    EXPECT_LE(asked - tapped, 25);
}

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
