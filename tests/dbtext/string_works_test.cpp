/*
 * Checks the string helpers that the card texts and save records rely on: splitting, trimming,
 * replacing, counting characters and folding case. Splitting has a table of inputs and results,
 * while the others are checked by direct calls. The helpers are tried on UTF-8 text, where one
 * character may take several bytes, and the counting and folding tests add ill-formed bytes. No
 * test shares state with another, so they can run in any order.
 */
#include "dbtext/string_works.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string_view in;
    // Null means that the separator did not occur, which differs from a list with one empty piece.
    std::optional<Pieces> out;
};

TEST(StringWorks, SplitsAtEverySeparatorTrimmingTheTextAheadOfEachSearch) {
    // The rest of the text is trimmed before each search, not each piece after it. So " a @ b "
    // becomes "a @ b", gives "a " with its space, and leaves " b", which is trimmed to "b".
    const SplitCase cases[] = {
        {"no separator gives null", "바보(정방향)", std::nullopt},
        {"a save index", "131964246000000000@3@별@True", Pieces{"131964246000000000", "3", "별", "True"}},
        {"adjacent separators give an empty piece", "a@@b", Pieces{"a", "", "b"}},
        {"a trailing separator gives an empty last piece", "a@", Pieces{"a", ""}},
        {"a leading separator gives an empty first piece", "@a", Pieces{"", "a"}},
        {"leading space goes, space before a separator stays", " a @ b ", Pieces{"a ", "b"}},
        {"a line feed counts as white space", "a@\n@b\n", Pieces{"a", "", "b"}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(String_works().get_divided_strs(c.in, "@"), c.out) << c.name;
}

TEST(StringWorks, TrimRemovesUnicodeWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(String_works::trim(" \t\r\n 바보 (정방향) \n"), "바보 (정방향)");
    // The ideographic space and the no-break space take several bytes in UTF-8, so trimming by
    // ASCII bytes would miss them.
    EXPECT_EQ(String_works::trim("\u3000별\u00A0"), "별");
    EXPECT_EQ(String_works::trim(" \n "), "");
    EXPECT_EQ(String_works::trim("\"x\""), "\"x\"");
}

TEST(StringWorks, ReplaceAllMakesOnePassFromTheStart) {
    // The first two signs become one and the third is left over, giving two. Searching the result
    // again would shrink it to one.
    EXPECT_EQ(String_works::replace_all("a@@@b", "@@", "@"), "a@@b");
    EXPECT_EQ(String_works::replace_all("(정방향)", "(", ""), "정방향)");
    // An empty search text matches nothing and returns the input unchanged.
    EXPECT_EQ(String_works::replace_all("abc", "", "x"), "abc");
}

TEST(StringWorks, CountsAndCutsUnicodeCharactersNotBytes) {
    EXPECT_EQ(String_works::char_count(""), 0u);
    EXPECT_EQ(String_works::char_count("오늘 면접"), 5u);
    // The letter, the stray byte and the lead byte without its continuation count as one each.
    EXPECT_EQ(String_works::char_count("a\xFF\xC3"), 3u) << "an ill-formed byte is one character";
    // The space counts as a character, so four characters are 오늘, a space and 면.
    EXPECT_EQ(String_works::first_chars("오늘 면접 잘 봤다", 4), "오늘 면");
    EXPECT_EQ(String_works::first_chars("별", 10), "별");
    EXPECT_EQ(String_works::first_chars("별", 0), "");
}

TEST(StringWorks, FoldsLatinCapitalsOnly) {
    EXPECT_EQ(String_works::fold_latin_case("Star ÀÉÎ ÕÜ Ÿ ĀĹŽ İ"), "star àéî õü ÿ āĺž i");
    EXPECT_EQ(String_works::fold_latin_case("면접 × ß ΣΑ"), "면접 × ß ΣΑ") << "Korean, signs, Greek stay";
    // The literals are split because B and b are hex digits and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(String_works::fold_latin_case("A\xFF"
                                            "B"),
              "a\xFF"
              "b")
        << "ill-formed bytes stay as they are";
}

}  // namespace
