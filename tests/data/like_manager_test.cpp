/*
 * Checks how favourites are saved, listed, decoded and deleted through the text stored under
 * "like_json". A save index joins file time, category number, card name and orientation with '@',
 * and is both the stored entry and the key for deleting it. The tests call the manager and compare
 * the raw stored text, or plant a raw text and see what the manager makes of it. Log lines are
 * collected as well, since some outcomes show only there.
 */
#include "data/like_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/store.h"
#include "support/scoped_data_dir.h"

namespace {

// Ticks of 100 ns since 1601: 13196424600 s less the 11644473600 s up to 1970 leaves Unix time
// 1551951000, which is 18:30 on the same day in the fixture's UTC+9.
constexpr std::int64_t march_7_2019_0930_utc = 131964246000000000;

class Favourites : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_file({});
        // The sink captures this fixture, so TearDown must remove it before the log vector is
        // destroyed.
        engine::set_log_sink([this](std::string_view line) { log.emplace_back(line); });
        setenv("TZ", "KST-9", 1);
        tzset();
    }
    void TearDown() override {
        engine::set_log_sink(nullptr);
        unsetenv("TZ");
        tzset();
    }
    // The fallback text tells a key that was never written from one that holds an empty list.
    [[nodiscard]] static std::string stored() { return engine::store().get_string("like_json", "nothing"); }
    // Searches all lines since SetUp, so a match may come from an earlier call in the same test.
    [[nodiscard]] bool logged(std::string_view part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Declared before the manager, so it is constructed first and destroyed last.
    const test_support::ScopedDataDir data;
    std::vector<std::string> log;
    LikeManager likes;
};

TEST_F(Favourites, TheFirstSaveStoresAOneEntryListInCompactForm) {
    EXPECT_EQ(likes.load_like_cards(), std::nullopt);
    const std::string index = likes.save_like_card(march_7_2019_0930_utc, 3, "운명의 수레바퀴", false);
    EXPECT_EQ(index, "131964246000000000@3@운명의 수레바퀴@False");
    EXPECT_EQ(stored(), R"({"like_arraylist":["131964246000000000@3@운명의 수레바퀴@False"]})");
    EXPECT_TRUE(logged("nothing")) << "the text read is logged";
    EXPECT_TRUE(logged(R"({"like_arraylist":[)")) << "the text written is logged";
    const auto loaded = likes.load_like_cards();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1u);
    const One_like_infos& info = loaded->front();
    EXPECT_EQ(info.saving_index, index);
    EXPECT_EQ(info.cardseen_date_str, "2019.3.7");
    EXPECT_EQ(info.showing_title, "오늘의 운세 - 운명의 수레바퀴");
    EXPECT_EQ(info.card_name, "운명의 수레바퀴");
    EXPECT_FALSE(info.is_forward);
}

TEST_F(Favourites, EntriesKeepTheirOrderAndDeleteRemovesOnlyTheFirstEqualOne) {
    const std::string first = likes.save_like_card(march_7_2019_0930_utc, 0, "별", true);
    // 10,000,000 ticks are one second, enough to give the same card a different save index.
    const std::string second = likes.save_like_card(march_7_2019_0930_utc + 10'000'000, 0, "별", true);
    likes.save_like_card(march_7_2019_0930_utc, 0, "별", true);  // the same moment again
    // The list is first, second, first; removing the front copy leaves second, first, which shows
    // that the later duplicate survives.
    likes.delete_like_card(first);
    EXPECT_EQ(stored(), "{\"like_arraylist\":[\"" + second + "\",\"" + first + "\"]}");
    likes.delete_like_card("not stored");
    EXPECT_EQ(stored(), "{\"like_arraylist\":[\"" + second + "\",\"" + first + "\"]}");
    likes.delete_like_card(second);
    likes.delete_like_card(first);
    // Deleting the last entry leaves an empty array in the store, yet loading reports it just like
    // a missing key.
    EXPECT_EQ(stored(), R"({"like_arraylist":[]})");
    EXPECT_EQ(likes.load_like_cards(), std::nullopt);
}

// With no key present, a delete must not create one holding an empty list.
TEST_F(Favourites, DeletingWithNoFavouritesWritesNothing) {
    likes.delete_like_card("131964246000000000@3@별@True");
    EXPECT_FALSE(engine::store().has_key("like_json"));
}

TEST_F(Favourites, DecodingShowsTheLocalDateWithoutLeadingZerosAndTheCategoryTitle) {
    struct Case {
        std::string index;
        const char* date;
        const char* title;
        bool is_forward;
    };
    // Formatting this moment in UTC would give 2019.12.31, so the case proves that the local zone
    // is used.
    const std::int64_t kst_new_year = 132222780000000000;  // 2020-01-01 00:00 in UTC+9 (2019-12-31 15:00 UTC)
    // Orientation is forward for the exact text "True" alone; "true" reads as reversed. Category 9
    // has no title, so the shown title starts with the bare separator.
    const Case cases[] = {
        {"131964246000000000@0@별@True", "2019.3.7", "사랑(커플) - 별", true},
        {"131964246000000000@1@별@true", "2019.3.7", "사랑(싱글) - 별", false},
        {"131964246000000000@2@별@False", "2019.3.7", "직업/돈 - 별", false},
        {std::to_string(kst_new_year) + "@4@달@True", "2020.1.1", "이달의 운세 - 달", true},
        {"131964246000000000@9@탑@True", "2019.3.7", " - 탑", true},
    };
    for (const Case& c : cases) {
        One_like_infos info;
        info.saving_index = c.index;
        info.make_data_from_index();
        EXPECT_EQ(info.cardseen_date_str, c.date) << c.index;
        EXPECT_EQ(info.showing_title, c.title) << c.index;
        EXPECT_EQ(info.is_forward, c.is_forward) << c.index;
    }
}

TEST_F(Favourites, TheCardAndOrientationReadBackFromASaveIndex) {
    EXPECT_EQ(likes.get_cardName_from_saveIndex("131964246000000000@3@매달린 사람@True"), "매달린 사람");
    EXPECT_TRUE(likes.get_forward_from_saveIndex("131964246000000000@3@매달린 사람@True"));
    EXPECT_FALSE(likes.get_forward_from_saveIndex("131964246000000000@3@매달린 사람@TRUE"));
    // An index with too few '@' fields gives an empty name or false instead of failing.
    EXPECT_EQ(likes.get_cardName_from_saveIndex("broken"), "");
    EXPECT_FALSE(likes.get_forward_from_saveIndex("1@2@3"));
}

TEST_F(Favourites, AStoredTextThatIsNoListReadsAsNoFavouritesAndIsKeptOnSave) {
    const std::string nested_100000_deep =
        R"({"like_arraylist":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // In turn: no JSON, no list key, entries that are not strings, a root that is no object, and
    // nesting far beyond the parser's limit of 256 levels.
    for (const std::string& bad :
         {std::string("{not json"), std::string(R"({"other":[]})"),
          std::string(R"({"like_arraylist":[1,2]})"), std::string("[]"), nested_100000_deep}) {
        engine::store().set_string("like_json", bad);
        // Kept texts accumulate, so the slot is emptied for each round to compare with this
        // round's text alone.
        engine::store().set_string("like_json_corrupt", "");
        EXPECT_EQ(likes.load_like_cards(), std::nullopt) << bad.substr(0, 40);
        likes.delete_like_card("x");
        EXPECT_EQ(stored(), bad) << "a delete leaves it alone";
        // A save has something to write, so it moves the unreadable text aside and starts a new
        // list with just this entry.
        const std::string index = likes.save_like_card(march_7_2019_0930_utc, 1, "해", true);
        EXPECT_EQ(stored(), "{\"like_arraylist\":[\"" + index + "\"]}") << bad.substr(0, 40);
        EXPECT_EQ(engine::store().get_string("like_json_corrupt", ""), bad);
    }
    EXPECT_TRUE(logged("like_json_corrupt"));
    // The logged path is shortened in the middle, so the deep text does not flood the log.
    EXPECT_TRUE(
        logged("at like_arraylist[0][0][0][0][0]...[0][0][0][0][0][0]: nesting deeper than 256 levels"));
}

TEST_F(Favourites, AnEarlierKeptTextIsNotOverwritten) {
    engine::store().set_string("like_json", "{one");
    likes.save_like_card(march_7_2019_0930_utc, 1, "해", true);
    engine::store().set_string("like_json", "{two");
    likes.save_like_card(march_7_2019_0930_utc, 1, "해", true);
    // The second unreadable text is appended after a line feed, oldest first.
    EXPECT_EQ(engine::store().get_string("like_json_corrupt", ""), "{one\n{two");
}

TEST_F(Favourites, SaveIndexesThatDoNotDecodeAreLeftOutOfTheLoadedList) {
    // Six of the seven entries fail: one lacks the orientation, one has a time that is no number,
    // two are negative, one carries a plus sign, and 9223372036854775808 is one above the largest
    // signed 64-bit value.
    engine::store().set_string(
        "like_json",
        R"({"like_arraylist":["131964246000000000@3@별","x@3@별@True","-9223372036854775808@0@a@True",)"
        R"("-1@0@a@True","+1@0@a@True","9223372036854775808@0@a@True","131964246000000000@3@별@True"]})");
    const auto loaded = likes.load_like_cards();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1u);
    EXPECT_EQ(loaded->front().saving_index, "131964246000000000@3@별@True");
    EXPECT_TRUE(logged("left out"));
    engine::store().set_string("like_json", R"({"like_arraylist":["only@bad"]})");
    // When no entry decodes, the result is the same as for an empty list.
    EXPECT_EQ(likes.load_like_cards(), std::nullopt);
}

TEST_F(Favourites, AnyValidEscapingIsReadAndWrittenBackCompact) {
    engine::store().set_string("like_json",
                               "{ \"like_arraylist\" : [ \"131964246000000000@3@\\ubcc4\\/x@True\" ] }");
    const auto loaded = likes.load_like_cards();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->front().card_name, "별/x");
    likes.delete_like_card("nothing to remove");
    EXPECT_EQ(stored(), R"({"like_arraylist":["131964246000000000@3@별/x@True"]})");
}

}  // namespace
