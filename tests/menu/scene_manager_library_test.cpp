// The card library's search rule and page text, on small hand-made records; the screen itself is
// driven from its scene file by the scripts of tests/menu/library.
#include "menu/scene_manager_library.h"

#include <gtest/gtest.h>

namespace {

// The library's two static functions are called directly on two records of one card, one upright
// and one reversed, with no scene or store involved. The cells carry quotes, blanks or nothing,
// and one name ends in a space, so trimming and empty values are covered.
const std::vector<Tarot_dataset> records = {
    {"별 ", true, "\"희망의 빛\"", "\"함께 걷는 길\"", "\"새 일\"", "\"맑음\"", "\"여행의 달\""},
    {"별", false, "\"흐린 밤\"", "", "  ", "\"비\"", "\"\""},
};
const std::vector<std::string> titles = {"커플", "싱글", "돈", "오늘", "이달"};

TEST(SceneManagerLibrary, SearchMatchesTheNameOrAnyMeaningOfEitherOrientation) {
    struct Case {
        const char* name;
        const char* query;
        const char* card;
        const std::vector<Tarot_dataset>* db;
        bool match;
    };
    // No record exists for "달", so it can match only by name or by an empty search. Quotes stay
    // searchable here, although the page text strips them.
    const Case cases[] = {
        {"the empty search matches every card", "", "달", nullptr, true},
        {"white space only is the empty search", " \u3000", "달", &records, true},
        {"a part of the name", "수레", "운명의 수레바퀴", nullptr, true},
        {"a part of an upright meaning, the record's name trimmed", "여행", "별", &records, true},
        {"a part of a reversed meaning", "흐린", "별", &records, true},
        {"the query is trimmed", " 흐린 ", "별", &records, true},
        {"a meaning of another card does not count", "여행", "달", &records, false},
        {"without a database only names count", "여행", "별", nullptr, false},
        {"the quotes around a cell are part of it", "\"비\"", "별", &records, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneManager_library::is_matching(c.query, c.card, c.db), c.match) << c.name;
}

TEST(SceneManagerLibrary, APageHasEveryCategoryUnderItsTitleInCategoryOrder) {
    // The records hold the single meaning before the couple one; the page puts the couple first,
    // as the titles do.
    EXPECT_EQ(SceneManager_library::page_text(&records, "별", true, titles),
              "◆ 커플\n\n함께 걷는 길\n\n\n◆ 싱글\n\n희망의 빛\n\n\n◆ 돈\n\n새 일\n\n\n◆ 오늘\n\n맑음\n\n\n◆ "
              "이달\n\n여행의 달");
}

TEST(SceneManagerLibrary, EmptyMeaningsAndMissingRecordsSayThereIsNoData) {
    // An empty cell, a blank one and a bare pair of quotes all count as no data.
    EXPECT_EQ(
        SceneManager_library::page_text(&records, "별", false, titles),
        "◆ 커플\n\n데이터 없음 !\n\n\n◆ 싱글\n\n흐린 밤\n\n\n◆ 돈\n\n데이터 없음 !\n\n\n◆ 오늘\n\n비\n\n\n"
        "◆ 이달\n\n데이터 없음 !");
    // Without a matching record the message stands alone, with no titles.
    EXPECT_EQ(SceneManager_library::page_text(&records, "달", true, titles), "데이터 없음 !");
    EXPECT_EQ(SceneManager_library::page_text(nullptr, "별", true, titles), "데이터 없음 !");
}

}  // namespace
