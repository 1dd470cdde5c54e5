/*
 * Checks how a name list and the raw database text become card records. The entries of the list
 * are looked up in the text in order, the text from one entry to the next forms a block, and tabs
 * split the block into the name with its orientation and five meanings. A parse gives every record
 * or throws TarotDbError with a reason; the stricter variant also refuses missing meanings. The
 * fixture collects the log lines, which some tests compare exactly.
 */
#include "data/get_tarot_db.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "support/scoped_data_dir.h"
#include "support/shipped_db.h"

namespace {

using List = std::vector<std::string>;

class GetTarotDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink writes into this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::set_log_sink([this](std::string_view line) { log.emplace_back(line); });
        engine::set_log_file({});
    }
    void TearDown() override { engine::set_log_sink(nullptr); }

    [[nodiscard]] std::vector<Tarot_dataset> parse(const List& list, std::string_view text) const {
        return Get_tarotDB().get_tarotDataset(list, text);
    }
    std::vector<std::string> log;
};

const List star_list{"Star(정방향)", "Star(역방향)"};
// The last row stops after its fourth meaning: it still parses, with an empty month, but does not
// count as complete.
const std::string worked_example =
    "Card\tSingle\tCouple\tWork\tToday\tMonth\n"
    "Star(정방향)\tsA\tcA\twA\ttA\tmA\n"
    "Star(역방향)\tsB\tcB\twB\ttB";

TEST_F(GetTarotDbTest, TheWorkedExampleGivesOneRecordPerRow) {
    const auto records = parse(star_list, worked_example);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (Tarot_dataset{"Star", true, "sA", "cA", "wA", "tA", "mA"}));
    EXPECT_EQ(records[1], (Tarot_dataset{"Star", false, "sB", "cB", "wB", "tB", ""}));
}

TEST_F(GetTarotDbTest, TheHeaderCellGivesTheNameAndOrientation) {
    struct Case {
        std::string_view block;
        const char* name;
        bool is_forward;
    };
    // Spaces before the name are dropped, while one between the name and the bracket stays. The
    // word for upright decides the orientation even without brackets; a cell without it counts as
    // reversed.
    const Case cases[] = {
        {"바보(정방향)\t\"a\"", "바보", true},
        {"  매달린 사람 (역방향)\t\"a\"", "매달린 사람 ", false},
        {"별\t\"no word: reversed\"", "별", false},
        {"달 정방향", "달 ", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        const Tarot_dataset d = Get_tarotDB().get_one_dataset(c.block);
        EXPECT_EQ(d.cardName, c.name) << c.block;
        EXPECT_EQ(d.is_forward, c.is_forward) << c.block;
    }
}

TEST_F(GetTarotDbTest, MeaningCellsKeepEveryCharacterAndMissingOnesAreEmpty) {
    // Only tabs end a cell here, so quotation marks, spaces and a line feed inside one are kept,
    // and two tabs in a row give an empty meaning.
    const Tarot_dataset d = Get_tarotDB().get_one_dataset("별(정방향)\t \"one\nline\" \t\"two\"\t\t\"four\"");
    EXPECT_EQ(d, (Tarot_dataset{"별", true, " \"one\nline\" ", "\"two\"", "", "\"four\"", ""}));
    // Cells after the fifth meaning are dropped.
    const Tarot_dataset extra = Get_tarotDB().get_one_dataset("별(정방향)\t1\t2\t3\t4\t5\t6\t7");
    EXPECT_EQ(extra.means_month, "5");
}

TEST_F(GetTarotDbTest, AnAtSignInAMeaningSplitsItAndShiftsTheCellsAfterIt) {
    // The at sign separates cells just as a tab does. The meaning s@x fills two fields, each later
    // cell moves on by one, and the last, m, is lost.
    const Tarot_dataset d = Get_tarotDB().get_one_dataset("별(정방향)\ts@x\tc\tw\tt\tm");
    EXPECT_EQ(d, (Tarot_dataset{"별", true, "s", "x", "c", "w", "t"}));
}

TEST_F(GetTarotDbTest, BlocksEndOneCharacterBeforeTheNextEntry) {
    const auto records =
        parse(star_list, "Star(정방향)\ts\tc\tw\tt\t\"m\"\nStar(역방향)\tsB\tcB\twB\ttB\tmB\n");
    EXPECT_EQ(records[0].means_month, "\"m\"");
    EXPECT_EQ(records[1].means_month, "mB\n") << "the last block runs to the end of the text";
    // The character before the next entry is normally a line feed. Here it is a Hangul syllable of
    // three bytes in UTF-8, and removing a single byte would leave broken text.
    const auto hangul_before = parse(star_list, "Star(정방향)\ts\tc\tw\tt\tm별Star(역방향)");
    EXPECT_EQ(hangul_before[0].means_month, "m") << "a whole character is dropped, not one byte";
}

TEST_F(GetTarotDbTest, NamesListedOncePerCardFindOnlyTheFirstRowOfEach) {
    // Without an orientation in the list, Star matches its first row and its block runs on to the
    // first Moon. The fifth meaning ends only at the next tab, so it takes in the line feed and
    // the name cell of the second Star row.
    const auto records = parse({"Star", "Moon"},
                               "Star(정방향)\ts1\tc1\tw1\tt1\tm1\nStar(역방향)\ts2\tc2\tw2\tt2\tm2\n"
                               "Moon(역방향)\ts3\tc3\tw3\tt3\tm3\nMoon(정방향)\ts4\tc4\tw4\tt4\tm4");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].is_forward);
    EXPECT_EQ(records[0].means_month, "m1\nStar(역방향)") << "the month meaning runs on into the next row";
    EXPECT_FALSE(records[1].is_forward);
}

TEST_F(GetTarotDbTest, TheWholeParseFailsWithAReasonOrGivesEveryRecord) {
    struct Case {
        const char* name;
        List list;
        std::string text;
        const char* reason;
    };
    // The order of the list matters as much as its content: each entry is searched for from the
    // previous one onwards, so swapped rows fail like missing ones, and a repeated entry lands on
    // the same place again.
    const Case cases[] = {
        {"an empty list", {}, worked_example, "is empty"},
        {"the empty text", star_list, "", "first entry \"Star(정방향)\""},
        {"a text without the first entry", star_list, "Moon(정방향)\ta", "is not in the text"},
        {"an entry missing after the first",
         {"Star(정방향)", "Moon(정방향)"},
         worked_example,
         "entry 1 \"Moon(정방향)\" is not found after entry 0"},
        {"an entry repeated", {"Star(정방향)", "Star(정방향)"}, worked_example, "starts right where"},
        {"entries kept with a carriage return",
         {"Star(정방향)\r", "Star(역방향)\r"},
         worked_example,
         "is not in the text"},
        {"rows in another order than the list",
         {"Star(역방향)", "Star(정방향)"},
         worked_example,
         "is not found after"},
    };
    for (const Case& c : cases) {
        try {
            (void)parse(c.list, c.text);
            ADD_FAILURE() << c.name << ": parsed";
        } catch (const TarotDbError& e) {
            // The reason is compared as well as the type, because every failure throws the same
            // exception class.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(GetTarotDbTest, ADatabaseThatMustBeCompleteFailsWhereItsEndWasCutOffWhileTheParseTakesIt) {
    const std::string& shipped = test_support::shipped_db();
    const std::string cut = shipped.substr(0, shipped.size() - 1000);
    const List names = Get_tarotDB().get_card_namelist();
    EXPECT_EQ(Get_tarotDB().get_complete_tarotDataset(names, shipped),
              Get_tarotDB().get_tarotDataset(names, shipped));
    // All 44 names come before the cut, so the plain parse still finds each entry and leaves the
    // lost meanings empty.
    EXPECT_EQ(Get_tarotDB().get_tarotDataset(names, cut).size(), 44u) << "a stored text is read as it parses";
    try {
        (void)Get_tarotDB().get_complete_tarotDataset(names, cut);
        ADD_FAILURE() << "the cut database was taken";
    } catch (const TarotDbError& e) {
        EXPECT_NE(std::string(e.what()).find("card \"세계\" reversed (역방향): meaning cell 3"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW((void)Get_tarotDB().get_complete_tarotDataset(star_list, worked_example), TarotDbError)
        << "the worked example has no month meaning for the reversed Star";
    EXPECT_THROW((void)Get_tarotDB().get_complete_tarotDataset(star_list, ""), TarotDbError);
}

TEST_F(GetTarotDbTest, TheNameListTakesOneEntryPerLineAndIgnoresBlankLines) {
    const Get_tarotDB db;
    // Spaces around an entry are trimmed, but a carriage return is not a space here: it stays, and
    // so does the space in front of it.
    EXPECT_EQ(db.get_card_namelist_from_text("a(정방향)\n\n  \n a(역방향) \r\nb\n"),
              (List{"a(정방향)", "a(역방향) \r", "b"}));
    EXPECT_EQ(db.get_card_namelist_from_text("one\n  two  "), (List{"one", "two"}));
    // Line feeds are turned into at signs before the split, so an at sign in the text separates
    // entries too.
    EXPECT_EQ(db.get_card_namelist_from_text("one@two\n"), (List{"one", "two"}));
    EXPECT_EQ(db.get_card_namelist_from_text(std::string(3000, '\n') + "x\n"), (List{"x"}));
    // The text must hold at least one line feed, though the last entry need not end with one.
    EXPECT_THROW((void)db.get_card_namelist_from_text("one entry without a line feed"), TarotDbError);
}

TEST_F(GetTarotDbTest, LoadingTheNameListWritesItsStepsToTheLog) {
    const List list = Get_tarotDB().get_card_namelist_from_text("a\n\nb\n");
    // The step's name, the text as given, and the text after each run of line feeds became one at
    // sign.
    const std::vector<std::string> expected{"in get_card_namelist", "a\n\nb\n", "a@b@"};
    EXPECT_EQ(log, expected);
}

TEST_F(GetTarotDbTest, TheCheckPrintWritesEachNameWithItsCoupleMeaning) {
    Get_tarotDB().tarotDataset_print_forCheck(parse(star_list, worked_example));
    // Both orientations print under the same bare name, so only the order and the meaning tell
    // them apart.
    const std::vector<std::string> expected{"////////////////////", "Star: cA", "Star: cB"};
    EXPECT_EQ(log, expected);
}

TEST_F(GetTarotDbTest, TheSavedTextIsParsedWithTheShippedNameList) {
    // A data directory of the test's own, so the first call finds nothing saved and the text
    // stored below touches no other store.
    const test_support::ScopedDataDir data;
    EXPECT_THROW((void)Get_tarotDB().get_saved_tarotDataset(), TarotDbError) << "nothing saved yet";
    engine::store().set_string("saved_card_raw_data", *engine::load_text_resource("ordavi"));
    EXPECT_EQ(Get_tarotDB().get_saved_tarotDataset().size(), 44u);
}

}  // namespace
