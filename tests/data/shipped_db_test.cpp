// The card database that ships (assets/db/tarot_infos.tsv) and the test scene's small one
// (text/ordavi) against the shipped card name list.
#include <gtest/gtest.h>

#include <set>

#include "data/get_tarot_db.h"
#include "dbtext/string_works.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/resources.h"

namespace {

// The order is part of the check: card n is expected at places 2n (upright) and 2n + 1 (reversed)
// of both the name list and the records.
const std::vector<std::string> card_names{"바보",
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

// The meaning as the result screen shows it: trimmed, then without its first and last character.
std::string displayed(const std::string& meaning) {
    // The view points into the caller's string, which outlives it here.
    const std::string_view t = String_works::trim(meaning);
    // Fewer than two bytes cannot hold a first and a last character with something between.
    if (t.size() < 2) return {};
    // Steps over whole UTF-8 characters: bytes of the form 10xxxxxx continue the one before. For a
    // quoted 별 the five bytes give first = 1 and last = 4, so the three bytes of 별 remain.
    std::size_t first = 1;
    while (first < t.size() && (static_cast<unsigned char>(t[first]) & 0xC0) == 0x80) ++first;
    // Starts at the last byte and walks back to the one that begins the last character, never past
    // first.
    std::size_t last = t.size() - 1;
    while (last > first && (static_cast<unsigned char>(t[last]) & 0xC0) == 0x80) --last;
    // A single character of several bytes gets here with first beyond last: 별 alone gives 3 and 2,
    // and so an empty string.
    return first < last ? std::string(t.substr(first, last - first)) : std::string();
}

class ShippedDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_sink([](std::string_view) {});
        engine::set_log_file({});
    }
    void TearDown() override { engine::set_log_sink(nullptr); }

    static void expect_complete(const std::vector<Tarot_dataset>& records) {
        // Stops here on a wrong count, which also keeps i / 2 within the 22 names below.
        ASSERT_EQ(records.size(), 44u);
        // Shared by all records, so the 44 times 5 meanings must be 220 different texts, across
        // cards as well as within one.
        std::set<std::string> meanings;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Tarot_dataset& r = records[i];
            // Record 5, for example, is 5 / 2 = 2, 여사제, and being odd it is reversed.
            EXPECT_EQ(r.cardName, card_names[i / 2]) << "record " << i;
            EXPECT_EQ(r.is_forward, i % 2 == 0) << "record " << i;
            for (const std::string* m : {&r.means_loveSingle, &r.means_loveCouple, &r.means_wealth,
                                         &r.means_today, &r.means_month}) {
                const std::string shown = displayed(*m);
                // Trimmed again, since a meaning of blanks between quotes is not empty until the
                // quotes are gone.
                EXPECT_FALSE(String_works::trim(shown).empty()) << r.cardName << " record " << i;
                EXPECT_TRUE(meanings.insert(shown).second)
                    << "repeated meaning in " << r.cardName << ": " << shown;
            }
        }
    }
};

TEST_F(ShippedDatabase, TheNameListHasBothOrientationsOfTheTwentyTwoCardsInRowOrder) {
    const std::vector<std::string> list = Get_tarotDB().get_card_namelist();
    ASSERT_EQ(list.size(), 44u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The orientation follows the name without a space, in the form that the lookup of the
        // rows uses.
        EXPECT_EQ(list[i], card_names[i / 2] + (i % 2 == 0 ? "(정방향)" : "(역방향)"));
    }
}

TEST_F(ShippedDatabase, TheCardDatabaseParsesIntoFortyFourDistinctReadings) {
    const std::string text = engine::read_text_file(engine::assets_dir() / "db" / "tarot_infos.tsv");
    expect_complete(Get_tarotDB().get_tarotDataset(Get_tarotDB().get_card_namelist(), text));
}

TEST_F(ShippedDatabase, TheTestScenesDatabaseParsesWithTheSameList) {
    const auto text = engine::load_text_resource("ordavi");
    // Stops before the empty optional would be read below.
    ASSERT_TRUE(text);
    expect_complete(Get_tarotDB().get_tarotDataset(Get_tarotDB().get_card_namelist(), *text));
}

}  // namespace
