/*
 * Feeds script text to parse_script_text and checks the parsed lines, or the ScriptError thrown
 * instead. A parsed line carries its number in the file, its words, the verbatim or unquoted rest,
 * and its numeric arguments already converted. Nothing is executed here: the parser alone must
 * find each fault, so a script with a mistake fails before its first command runs.
 */
#include "engine/host/script.h"

#include <gtest/gtest.h>

namespace {

using engine::detail::parse_script_text;
using engine::detail::ScriptError;

TEST(Script, ReadsWordsQuotedTextsAndCommentsLineByLine) {
    // Ten lines give eight entries, because the comment and the blank line yield none. They still
    // count for numbering, so the first entry, `wait 0.5`, has number 2.
    const auto lines = parse_script_text(
        "# a comment\n"
        "wait 0.5\n"
        "\n"
        "expect text /uis/label \"데이터 좋음, \\\"ok\\\"\\n\\\\\"\n"
        "store set like_json {\"a\": 1}\n"
        "store set quoted \"two\\nlines\"\n"
        "type  tarot_infos.tsv \n"
        "tap \"/root/a name with spaces\"\n"
        "expect text /uis/label contains \"좋음\"\n"
        "store load saved_card_raw_data \"../db/tarot infos.tsv\"\n",
        "s.tarot");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"wait", "0.5"}));
    EXPECT_EQ(lines[1].words[3], "데이터 좋음, \"ok\"\n\\");
    // The value starts with a brace, not a quote, so its inner quotes stay as written. The next
    // value starts with a quote and is unescaped.
    EXPECT_EQ(lines[2].rest, "{\"a\": 1}") << "the rest of the line, verbatim";
    EXPECT_EQ(lines[3].rest, "two\nlines");
    // Spaces before and after the argument are dropped.
    EXPECT_EQ(lines[4].rest, "tarot_infos.tsv");
    EXPECT_EQ(lines[5].words[1], "/root/a name with spaces");
    EXPECT_EQ(lines[6].words, (std::vector<std::string>{"expect", "text", "/uis/label", "contains", "좋음"}));
    EXPECT_EQ(lines[7].words[3], "../db/tarot infos.tsv");
}

TEST(Script, StoreSetTakesTheValueAfterAQuotedKey) {
    // The value starts where the key ends, so the key's closing quote has to be found first. In
    // the third line the escaped quote belongs to the key, which comes out as a"b.
    const auto lines = parse_script_text(
        "store set \"a b\" c\n"
        "store set \"a b\" \"c d\"\n"
        "store set \"a\\\"b\" rest of the line\n",
        "s.tarot");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].words[2], "a b");
    EXPECT_EQ(lines[0].rest, "c");
    EXPECT_EQ(lines[1].rest, "c d");
    EXPECT_EQ(lines[2].words[2], "a\"b");
    EXPECT_EQ(lines[2].rest, "rest of the line");
}

TEST(Script, NumbersAreReadOnceAndChecked) {
    // `numbers` holds just the numeric arguments, in order, without names or targets. So `wheel 10
    // 20 -1.5` has three and `wheel /ui/list 3` has one, which tells the two forms apart. Both 0
    // and 86400 are allowed waits, and a size is split at its "x".
    const auto lines = parse_script_text(
        "wait 0\nwait 86400\nuntil scene x 2.5\ntap -3 1e6\nswipe 1 2 3 4\n"
        "wheel 10 20 -1.5\nwheel /ui/list 3\nresize 540x1170\n",
        "s.tarot");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].numbers, (std::vector<double>{0}));
    EXPECT_EQ(lines[1].numbers, (std::vector<double>{86400}));
    EXPECT_EQ(lines[2].numbers, (std::vector<double>{2.5}));
    EXPECT_EQ(lines[3].numbers, (std::vector<double>{-3, 1e6}));
    EXPECT_EQ(lines[4].numbers, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(lines[5].numbers, (std::vector<double>{10, 20, -1.5}));
    EXPECT_EQ(lines[6].numbers, (std::vector<double>{3}));
    EXPECT_EQ(lines[7].numbers, (std::vector<double>{540, 1170}));
}

TEST(Script, FaultsAreReportedWithFileAndLineBeforeTheRun) {
    // `message` need only occur somewhere in the error text, so a case may leave out the file and
    // line or stop early.
    struct Case {
        const char* text;
        const char* message;
    };
    // Several values probe the range checks. 1e308 fits a double, so only the upper limit refuses
    // it; 1e39 also fits a double but is beyond a float. nan compares false with both limits, so a
    // plain "below or above" test would let it through. 1e3 would be 1000, within range, yet a
    // size side may not be written that way.
    const Case cases[] = {
        {"wiat 1", "s.tarot:1: unknown command `wiat`"},
        {"wait", "s.tarot:1: expected `wait SECONDS`"},
        {"wait soon", "s.tarot:1: `soon` in `wait soon` is not a number of seconds from 0 to 86400"},
        {"wait 1e308", "`1e308` in `wait 1e308` is not a number of seconds from 0 to 86400"},
        {"wait -5", "`-5` in `wait -5` is not a number of seconds from 0 to 86400"},
        {"wait nan", "`nan` in `wait nan` is not a number of seconds"},
        {"wait inf", "`inf` in `wait inf` is not a number of seconds"},
        {"until scene 3_select -1", "`-1` in `until scene 3_select -1` is not a number of seconds"},
        {"tap 1e39 5",
         "`1e39` in `tap 1e39 5` is not a screen coordinate in pixels, at most 1000000 either way"},
        {"tap 5 nan", "`nan` in `tap 5 nan` is not a screen coordinate"},
        {"swipe 0 0 1e39 0", "`1e39` in `swipe 0 0 1e39 0` is not a screen coordinate"},
        {"swipe 0 0 x 0", "`x` in `swipe 0 0 x 0` is not a screen coordinate"},
        {"\n\nuntil 3_select", "s.tarot:3: expected `until scene NAME [TIMEOUT]`"},
        {"tap 1 2 3", "expected `tap TARGET` or `tap X Y`"},
        {"key Escape sideways", "expected `key NAME down|up`"},
        {"expect active /a maybe", "expected `expect active TARGET true|false`"},
        {"expect text /a \"open", "a quoted text is not closed"},
        {"expect text /a \"bad \\t\"", "unknown escape \\t"},
        {"store dump now", "expected `store dump`"},
        {"swipe 1 2 3", "expected `swipe X1 Y1 X2 Y2`"},
        {"wheel /ui/list", "expected `wheel TARGET NOTCHES` or `wheel X Y NOTCHES`"},
        {"wheel 1 2 101", "`101` in `wheel 1 2 101` is not a number of wheel notches from -100 to 100"},
        {"wheel 1e39 2 1", "`1e39` in `wheel 1e39 2 1` is not a screen coordinate"},
        {"wheel /ui/list down", "`down` in `wheel /ui/list down` is not a number of wheel notches"},
        {"expect text /a holds \"b\"", "expected `expect text TARGET [contains] \"TEXT\"`"},
        {"store load saved_card_raw_data", "expected `store load KEY FILE`"},
        {"press Escape slowly", "expected `press NAME [quick]`"},
        {"resize 540", "expected `resize WxH`"},
        {"resize 540x0", "`540x0` in `resize 540x0` is not a size WxH in pixels from 1 to 16384 a side"},
        {"resize 540x1e3", "`540x1e3` in `resize 540x1e3` is not a size WxH"},
        {"resize 99999x960", "is not a size WxH"},
    };
    for (const Case& c : cases) {
        // Adds the script text to any failure in this pass, since the cases share the same checks.
        SCOPED_TRACE(c.text);
        try {
            (void)parse_script_text(c.text, "s.tarot");
            // Reached only when the parser accepted the faulty text, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
