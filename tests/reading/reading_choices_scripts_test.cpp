// The built app run headless on the reading screens with the reader's choices: the speaker button,
// reversed cards switched off, and a draw checked with tarot-db verify against the commitment shown
// before the shuffle and the seed shown after it; and offscreen, the pictures of the card play
// screen after two shuffles. The store of each run holds the shipped card database, as after a
// synchronisation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"
#include "support/png_file.h"
#include "support/programs.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// From each output line that contains `marker`: the text after `start` up to the next `end`.
std::vector<std::string> pieces(const std::string& output, std::string_view marker, std::string_view start,
                                std::string_view end) {
    // A line gives at most one piece, and start is looked for from the beginning of the line, not
    // from the marker. Without end the rest of the line is taken, as substr cuts an oversized
    // count. For example, start [t= and end as a space turn "[t=1.5 x" into 1.5.
    std::vector<std::string> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(marker) == std::string::npos) continue;
        const std::size_t from = line.find(start);
        if (from == std::string::npos) continue;
        const std::size_t begin = from + start.size();
        out.push_back(line.substr(begin, line.find(end, begin) - begin));
    }
    return out;
}

// Prepares a data folder, runs the app on it with a script and returns the output for the tests to
// search. gtest builds the fixture anew for each test, so folder names need to differ only within
// one test.
class ReadingChoicesScripts : public ::testing::Test {
  protected:
    // A data folder whose store holds the shipped database and the entries given.
    [[nodiscard]] fs::path data_dir(
        const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries = {}) const {
        const fs::path dir = work_.path() / name;
        // The store is a local value, so it is destroyed before the caller starts the app on the
        // same file.
        auto store = engine::KeyValueStore::open(dir / "store.sqlite3");
        store.set_string("saved_card_raw_data", test_support::shipped_db());
        for (const auto& [key, value] : entries) store.set_string(key, value);
        return dir;
    }
    [[nodiscard]] test_support::ProgramRun run(const fs::path& data, const std::string& scene,
                                               const fs::path& script, int seed,
                                               const std::string& mode = "--headless") const {
        // Every run uses the same app.out, so the runs of a test have to follow one another. SDL's
        // dummy audio driver needs no sound device.
        return test_support::run_program(
            {TAROT_APP_PROGRAM, mode, "--size", "540x960", "--scene", scene, "--seed", std::to_string(seed),
             "--data-dir", data.string(), "--script", script.string()},
            work_.path() / "app.out", {.set = {"SDL_AUDIODRIVER=dummy"}});
    }
    [[nodiscard]] static fs::path script(const char* name) {
        return fs::path(TAROT_TEST_DIR) / "reading/scripts" / name;
    }

    test_support::TempDir work_;
};

TEST_F(ReadingChoicesScripts, TheCommitmentBeforeTheShuffleAndTheSeedAfterAgreeWithTarotDbVerify) {
    for (const int seed : {3, 8, 21}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto r =
            run(data_dir("verify" + std::to_string(seed)), "4_cardPlay", script("verify_draw.tarot"), seed);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        // active=true leaves out labels printed as inactive, so the size checks below ask for
        // exactly one active label of each name.
        const auto commitments = pieces(r.output, "label_commitment active=true", "text=\"확인 코드 ", "\"");
        const auto seeds = pieces(r.output, "label_seed active=true", "text=\"시드 ", "\"");
        const auto titles = pieces(r.output, "label_cardTitle active=true", "text=\"", "\"");
        ASSERT_EQ(commitments.size(), 1u) << r.output;
        ASSERT_EQ(seeds.size(), 1u) << r.output;
        EXPECT_EQ(commitments[0].size(), 16u);
        EXPECT_EQ(seeds[0].size(), 32u);
        ASSERT_EQ(titles.size(), 1u) << r.output;
        EXPECT_LT(r.output.find("확인 코드"), r.output.find("> tap SceneManager_play.btnShuffle"))
            << "shown before the shuffle";

        const auto verify =
            test_support::run_program({TAROT_DB_PROGRAM, "verify", seeds[0], "--commitment", commitments[0]},
                                      work_.path() / "verify.out");
        EXPECT_EQ(verify.exit_code, 0) << verify.output;
        const bool reversed = titles[0].ends_with(" (역방향)");
        // Both sizes count bytes: the suffix is 12 in UTF-8, three for each of its Hangul
        // syllables and one each for the space and the two parentheses.
        const std::string name =
            reversed ? titles[0].substr(0, titles[0].size() - std::string(" (역방향)").size()) : titles[0];
        // The newline in the search text asks for the whole name; without it a longer name that
        // begins the same way would match.
        EXPECT_NE(verify.output.find("card: " + name + "\n"), std::string::npos) << verify.output;
        EXPECT_NE(verify.output.find(std::string("orientation: ") + (reversed ? "reversed" : "upright")),
                  std::string::npos)
            << verify.output;

        // The counterpart of the check above: the same seed with a commitment that is not its own
        // must be refused, so exit code 0 there depends on the match.
        const auto other = test_support::run_program(
            {TAROT_DB_PROGRAM, "verify", seeds[0], "--commitment", "0000000000000000"},
            work_.path() / "verify.out");
        EXPECT_EQ(other.exit_code, 1) << "another commitment does not match";
    }
}

TEST_F(ReadingChoicesScripts, TheSpeakerButtonMakesAClipOfSeveralSecondsAndTheSecondTapStopsIt) {
    const auto r = run(data_dir("speak"), "5_result", script("speak.tarot"), 4);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const auto lengths = pieces(r.output, "read aloud: clip \"speech/", "\" of ", " s");
    ASSERT_EQ(lengths.size(), 2u) << r.output;
    EXPECT_GT(std::stod(lengths[0]), 5) << "a title and a meaning take several seconds";
    // Only the number of stops matters here; the piece taken is the time stamp of the line. Two
    // stops for two clips, and no finish below, mean that neither clip played to its end.
    const auto stops = pieces(r.output, "] read aloud: stopped", "[t=", " ");
    ASSERT_EQ(stops.size(), 2u) << "the second tap, then leaving the screen: " << r.output;
    EXPECT_EQ(r.output.find("read aloud: finished"), std::string::npos);
}

// Seeded runs that reload the result screen (the R key held) draw a card each time.
TEST_F(ReadingChoicesScripts, WithReversedCardsOffTwoHundredDrawsInARowAreUpright) {
    // One title is printed before the loop and one after each of its 49 reloads, which makes 50
    // draws a run and 200 over the four seeds.
    std::string lines = "wait 0.1\nprint SceneManager_result.label_cardTitle\n";
    for (int i = 1; i < 50; ++i)
        lines += "key R down\nwait 0.5\nkey R up\nwait 0.05\nprint SceneManager_result.label_cardTitle\n";
    const fs::path reloads = work_.write("reloads.tarot", lines);
    const auto titles = [](const std::string& output) {
        return pieces(output, "label_cardTitle active=true", "text=\"", "\"");
    };
    // Counted because the check in the loop passes on an empty list; the total shows that the
    // titles were really there.
    int draws = 0;
    for (const int seed : {1, 2, 3, 4}) {
        const auto r = run(data_dir("off" + std::to_string(seed), {{"reversed_cards", "FALSE"}}), "5_result",
                           reloads, seed);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        for (const std::string& t : titles(r.output)) {
            ++draws;
            EXPECT_FALSE(t.ends_with(" (역방향)")) << "seed " << seed << ": " << t;
        }
    }
    EXPECT_EQ(draws, 200);

    // The control run: the same script with no reversed_cards entry in the store, so the check
    // above cannot pass merely because these draws never come out reversed.
    const auto on = run(data_dir("on"), "5_result", reloads, 1);
    int reversed = 0;
    for (const std::string& t : titles(on.output)) reversed += t.ends_with(" (역방향)") ? 1 : 0;
    EXPECT_GT(reversed, 5) << "with reversed cards on, the same runs do show some";
}

TEST_F(ReadingChoicesScripts, ASecondShuffleLeavesAPictureOfItsOwnOffscreen) {
    const fs::path data = data_dir("two_shuffles");
    const auto r = run(data, "4_cardPlay", script("two_shuffles.tarot"), 5, "--offscreen");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::string error;
    const auto first = test_support::read_png(data / "after_first.png", error);
    ASSERT_TRUE(first) << error;
    const auto second = test_support::read_png(data / "after_second.png", error);
    ASSERT_TRUE(second) << error;
    // The loop below takes its bounds from the first picture and uses them to read the second.
    ASSERT_EQ(first->width, second->width);
    ASSERT_EQ(first->height, second->height);
    std::size_t differing = 0;
    for (int y = 0; y < first->height; ++y)
        for (int x = 0; x < first->width; ++x)
            differing += test_support::pixel(*first, x, y) == test_support::pixel(*second, x, y) ? 0 : 1;
    // A fiftieth is 2 percent: a picture of 540 x 960 has 518400 pixels, so more than 10368 of
    // them must differ.
    EXPECT_GT(differing, static_cast<std::size_t>(first->width * first->height) / 50)
        << "the cards lie otherwise after the second shuffle (" << differing << " pixels differ)";
}

// Screenshots to look at, kept in reading-shots/ of the test's working folder: a long meaning at the
// sizes 1 and 1.5, at the top and scrolled to its end.
TEST_F(ReadingChoicesScripts, TheResultScreenAtTextSizesOneAndOneAndAHalfOffscreen) {
    const fs::path shots = fs::current_path() / "reading-shots";
    fs::create_directories(shots);
    for (const char* scale : {"1", "1.5"}) {
        const fs::path data = data_dir(std::string("shots") + scale, {{"text_scale", scale}});
        // Both sizes run with seed 6, so that the same card is shown and the pictures can be
        // compared by text size.
        const auto r = run(data, "5_result", script("text_size_shots.tarot"), 6, "--offscreen");  // 절제
        ASSERT_EQ(r.exit_code, 0) << r.output;
        for (const char* shot : {"result_top.png", "result_end.png"}) {
            ASSERT_TRUE(fs::exists(data / shot)) << r.output;
            // Both runs write the same two file names, so the scale goes into the copy's name, as
            // in text_1.5_result_top.png. The folder outlasts the test, and without
            // overwrite_existing a second execution there would fail on the files already present.
            fs::copy_file(data / shot, shots / (std::string("text_") + scale + "_" + shot),
                          fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace
