// What a complete card database holds: every card of the name list upright and reversed, five
// meanings each, found as a reading looks them up.
#include "dbtext/card_db_text.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;

// The list order decides which gap is the first: Star before Moon, upright before reversed.
const List star_moon{"Star(정방향)", "Star(역방향)", "Moon(정방향)", "Moon(역방향)"};

// A row of the header and five meanings.
std::string row(std::string_view header, std::string_view meanings = "\"s\"\t\"c\"\t\"w\"\t\"t\"\t\"m\"") {
    // The defaults give five one-letter meanings in cell order, s, c, w, t and m, so a case can
    // cut the text at a given cell by searching for its letter.
    return std::string(header) + "\t" + std::string(meanings) + "\n";
}

// The same list serves for reading the rows and for finding the gap.
std::optional<dbtext::Gap> gap_of(const List& list, const std::string& text) {
    return dbtext::first_gap(list, dbtext::read_rows(list, text));
}

TEST(CardDbText, AFullDatabaseHasNoGapAndEachShortfallIsTheFirstGapInListOrder) {
    const std::string full =
        row("Star(정방향)") + row("Star(역방향)") + row("Moon(정방향)") + row("Moon(역방향)");
    // The heading line names no card of the list and must not count as a row or a gap.
    EXPECT_EQ(gap_of(star_moon, "Card\tSingle\n" + full), std::nullopt);

    struct Case {
        const char* name;
        List list;
        std::string text;
        dbtext::Gap gap;
    };
    // Cells 1 to 5 are the meanings and 0 stands for a row that was not found. Cutting before the
    // last "w" leaves s and c, so cell 3 is the gap. The case with an empty middle has two faulty
    // rows, and Star's cell 2 wins because Star is earlier in the list than Moon.
    const Case cases[] = {
        {"the last row cut after its second meaning",
         star_moon,
         full.substr(0, full.rfind("\"w\"")),
         {"Moon", false, 3}},
        {"the last row's month meaning blank",
         star_moon,
         full.substr(0, full.rfind("\"m\"")) + " \n\t ",
         {"Moon", false, 5}},
        {"an empty meaning in the middle",
         star_moon,
         row("Star(정방향)") + row("Star(역방향)", "\"s\"\t\t\"w\"\t\"t\"\t\"m\"") + row("Moon(정방향)") +
             row("Moon(역방향)", ""),
         {"Star", false, 2}},
        {"a row whose header names another card",
         star_moon,
         row("Star(정방향)") + row("Star(역방향)") + row("Moon(정방향)x") + row("Moon(역방향)"),
         {"Moon", true, 0}},
        {"a list of names alone: each meets one orientation",
         List{"Star", "Moon"},
         row("Star(정방향)") + row("Star(역방향)") + row("Moon(정방향)") + row("Moon(역방향)"),
         {"Star", false, 0}},
        {"a list of names with a space before the word",
         List{"Sun (정방향)", "Sun (역방향)"},
         row("Sun (정방향)") + row("Sun (역방향)", "\"s\"\t\"c\"\t\"w\"\t\"t\""),
         {"Sun", false, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto gap = gap_of(c.list, c.text);
        // Stops this test when there is no gap, since the lines below read through the optional.
        ASSERT_TRUE(gap);
        EXPECT_EQ(gap->cardName, c.gap.cardName);
        EXPECT_EQ(gap->is_forward, c.gap.is_forward);
        EXPECT_EQ(gap->cell, c.gap.cell);
    }
}

TEST(CardDbText, TheRowALookupFindsFirstIsTheOneThatMustBeFull) {
    const List list{"Star(정방향)", "Star(역방향)", "Star (역방향)"};
    // The first reversed row lacks its third meaning. The full one after it must not hide that, as
    // a lookup would stop at the first.
    const std::string text = row("Star(정방향)") + row("Star(역방향)", "\"s\"\t\"c\"\t\t\"t\"\t\"m\"") +
                             row("Star (역방향)");  // a second reversed row, full, after the one with a gap
    const auto gap = gap_of(list, text);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->cell, 3);
}

TEST(CardDbText, AGapIsDescribedByCardOrientationAndCell) {
    // The cell number selects the wording: 1 to 5 name the empty meaning, while 0 reports the row
    // as missing.
    EXPECT_EQ(dbtext::describe({"세계", false, 3}),
              "card database: incomplete: card \"세계\" reversed (역방향): meaning cell 3 (job and money, "
              "means_wealth) is empty; every row needs five meanings");
    EXPECT_EQ(
        dbtext::describe({"바보", true, 0}),
        "card database: incomplete: card \"바보\" upright (정방향) has no row; every card of the name list "
        "needs an upright and a reversed row");
}

}  // namespace
