/*
 * Checks the clean-up of a card meaning: outer white space and then one character at each end are
 * dropped, inner double quotes become single, and line feeds are evened out.
 */
#include "data/meaning_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string_view in;
    std::string_view out;
};

TEST(MeaningText, DropsTheWrappingQuotesAndLeavesOneEmptyLineBetweenParagraphs) {
    // A run of line feeds, even a single one, becomes exactly two. In "a\r\n\r\nb" the carriage
    // return separates the feeds, so each is doubled by itself.
    const Case cases[] = {
        {"a quoted cell", "\"카드 속 여행자\"", "카드 속 여행자"},
        {"white space around the quotes", "  \"first line\nsecond \"quoted\" line\n\n\nthird\"  ",
         "first line\n\nsecond 'quoted' line\n\nthird"},
        {"runs of many line feeds become two", "\"a\n\n\n\n\n\n\n\n\n\nb\"", "a\n\nb"},
        {"a carriage return breaks a run", "\"a\r\n\r\nb\"", "a\r\n\n\r\n\nb"},
        {"the first and last characters go whatever they are", "xaby", "ab"},
        {"Korean end characters go whole", "별빛이다", "빛이"},
        {"two characters leave nothing", "\"\"", ""},
        {"one character leaves nothing", "\"", ""},
        {"white space only", " \n\t ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(arrange_meaning(c.in), c.out) << c.name;
}

}  // namespace
