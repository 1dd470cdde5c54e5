// Whole readings as the app plays them: `tarot --headless` from launch with a script, against a real
// tarot-card-server on 127.0.0.1 with the recording advert network, in a fresh data folder.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/crypto_manager.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own card server over a temporary folder, serving the shipped database in
// encrypted form, and then plays one script in a separate run of the program. The tests see
// nothing of the app's inside: they read its printed lines, and the order of those lines stands
// for the order of events.
class WholeReading : public ::testing::Test {
  protected:
    WholeReading() : files_(work_.path() / "server") {
        // The data and its timestamp are written before the server starts, so it has both from its
        // first request on.
        files_.write_data(
            Crypto_manager::Encrypt(test_support::shipped_db(), test_support::shipped_pass_phrase));
        files_.write_timestamp("1700000000");
        server_.emplace(work_.path() / "server", work_.path() / "server.log");
    }

    // Plays the script of tests/reading/scripts; its lines are the run's output.
    std::vector<std::string> play(const char* script) {
        // The address is known only once the server runs, so the settings are written for each
        // play. The data folder beside them starts out empty, which forces the download.
        const fs::path settings =
            work_.write("settings.json", "{\"server_base_address\": \"" + server_->base_address() +
                                             "\", \"ads\": \"record\"}");
        const test_support::ProgramRun run =
            test_support::run_program({TAROT_APP_PROGRAM, "--headless", "--seed", "5", "--settings",
                                       settings.string(), "--data-dir", (work_.path() / "data").string(),
                                       "--script", std::string(TAROT_TEST_DIR "/reading/scripts/") + script},
                                      work_.path() / "app.out", {.set = {"SDL_AUDIODRIVER=dummy"}});
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns
        // void; the lines are returned even after a failed run.
        EXPECT_EQ(run.exit_code, 0) << run.output;
        std::vector<std::string> lines;
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Gives the first capture group of each matching line, or the whole line when the pattern has
    // no group, in the order printed.
    static std::vector<std::string> matching(const std::vector<std::string>& lines,
                                             const std::string& pattern) {
        std::vector<std::string> out;
        const std::regex re(pattern);
        for (const std::string& l : lines) {
            std::smatch m;
            if (std::regex_search(l, m, re)) out.push_back(m.size() > 1 ? m[1].str() : l);
        }
        return out;
    }
    // A missing part gives lines.size(), which lies behind every real index. Comparisons with
    // "less than" therefore fail when the earlier event never happened, and a start beyond the end
    // simply finds nothing.
    static std::size_t index_of(const std::vector<std::string>& lines, const std::string& part,
                                std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return i;
        return lines.size();
    }

    // The folder is declared first because the other two live in it; destruction runs in reverse,
    // so the server goes before its files do.
    test_support::TempDir work_;
    test_support::CardServerFiles files_;
    std::optional<test_support::CardServerProgram> server_;
};

TEST_F(WholeReading, FromLaunchToTheResultAndAFavouriteReopenedFromTheHistoryShowsTheSameCard) {
    const std::vector<std::string> out = play("whole_reading.tarot");
    // The second 5_result comes straight after 3_select, without the card play: that is the
    // favourite opened from the history.
    EXPECT_EQ(
        matching(out, R"re(\[engine\] scene "([^"]+)" loaded)re"),
        (std::vector<std::string>{"1_Intro", "3_select", "4_cardPlay", "5_result", "3_select", "5_result"}));
    EXPECT_NE(index_of(out, "case 2: we download data"), out.size())
        << "the database came from the card server";

    const std::vector<std::string> titles = matching(out, R"re(/label_cardTitle .* text="([^"]*)\")re");
    const std::vector<std::string> meanings = matching(out, R"re(/label_result .* text=(".*")$)re");
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_EQ(meanings.size(), 2u);
    // The first title belongs to the draw and the second to the favourite, so equal texts mean
    // that card and orientation survived being stored.
    EXPECT_EQ(titles[1], titles[0]) << "the same card in the same orientation";
    EXPECT_EQ(meanings[1], meanings[0]) << "the same category: the menu card on show";
    // Two equal notices of missing data would also pass the comparison above, so a real meaning is
    // required.
    EXPECT_NE(meanings[0], "\"데이터 없음 !\"");
    EXPECT_EQ(matching(out, R"re(/btn_like .* text="([^"]*)\")re"), (std::vector<std::string>{"♥"}));

    // The favourite names the card and its orientation as the title shows them, under the category
    // of the menu card chosen (the second, LOVE_SIGNLE).
    const std::vector<std::string> stored =
        matching(out, R"re(^like_json = "\{\\"like_arraylist\\":\[\\"([^\\]*)\\"\]\}")re");
    ASSERT_EQ(stored.size(), 1u);
    // The match refers to the characters of stored[0], which stays alive and unchanged until the
    // end of the test. An index such as 131964246000000000@1@달@False splits into time, card and
    // orientation, and the fixed 1 is the category.
    const std::smatch fields = [&] {
        std::smatch m;
        std::regex_match(stored[0], m, std::regex(R"re((\d+)@1@(.+)@(True|False))re"));
        return m;
    }();
    ASSERT_FALSE(fields.empty()) << stored[0];
    EXPECT_EQ(titles[0], fields[2].str() + (fields[3] == "True" ? "" : " (역방향)"));

    // The adverts: the interstitial on the way to the result, the banner hidden there and shown again.
    const std::size_t to_result = index_of(out, "scene \"5_result\" loaded");
    EXPECT_LT(index_of(out, "ads record: interstitial"), to_result);
    // The search begins at the card play, so a banner or advert shown in an earlier scene isn't
    // taken for the interstitial.
    const std::size_t shown = index_of(out, "\": show", index_of(out, "scene \"4_cardPlay\" loaded"));
    EXPECT_LT(shown, to_result) << "the interstitial is shown before the result opens";
    // Both searches start at the result, since 3_select was also loaded before it; the hiding must
    // fall between the result and the return to the menu.
    EXPECT_LT(index_of(out, "\": hide", to_result), index_of(out, "scene \"3_select\" loaded", to_result));
    EXPECT_NE(index_of(out, "\": show", index_of(out, "\": hide", to_result)), out.size())
        << "the banner comes back";
}

// The exact list of scenes is the proof: a result that opened late, even after the return to the
// menu, would add an entry and fail.
TEST_F(WholeReading, EscapeOnTheWayToTheResultReturnsToTheMenuAndTheResultNeverOpens) {
    const std::vector<std::string> out = play("escape_on_the_way.tarot");
    EXPECT_EQ(matching(out, R"re(\[engine\] scene "([^"]+)" loaded)re"),
              (std::vector<std::string>{"1_Intro", "3_select", "4_cardPlay", "3_select"}));
}

}  // namespace
