// The result screen's share button and note in whole runs of the program (`tarot --headless` or
// `--offscreen` from the result screen with a script of tests/reading/scripts and the recording
// advert network), each in a fresh data folder. Mesa renders on the calling thread (LP_NUM_THREADS=0),
// as the leak checker at exit needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "present/share_picture_manager.h"
#include "support/png_file.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ResultRun {
    test_support::TempDir work;
    fs::path data = work.path() / "data";

    // The run's output; the run must succeed.
    std::string play(const char* mode, const char* script, std::vector<std::string> env = {}) const {
        env.insert(env.end(), {"SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=0"});
        const test_support::ProgramRun run = test_support::run_program(
            {TAROT_APP_PROGRAM, mode, "--size", "540x960", "--scene", "5_result", "--seed", "3", "--settings",
             TAROT_TEST_DIR "/ads/fixtures/ads_record.json", "--data-dir", data.string(), "--script",
             std::string(TAROT_TEST_DIR "/reading/scripts/") + script},
            work.path() / "app.out", {.set = env});
        EXPECT_EQ(run.exit_code, 0) << run.output;
        return run.output;
    }
};

class ShareRun : public ::testing::TestWithParam<const char*> {};

TEST_P(ShareRun, TheShareButtonWritesTheReadingAsAPictureInTheDataFolder) {
    const ResultRun run;
    // Launched from this test, the leak checker's own thread faults at the exit of a headless run
    // that made a GL context for the picture (the same run from a shell checks clean); the
    // offscreen run keeps the leak check.
    const bool headless = std::string(GetParam()) == "--headless";
    const std::string out = run.play(GetParam(), "share_picture.tarot",
                                     headless ? std::vector<std::string>{"ASAN_OPTIONS=detect_leaks=0"}
                                              : std::vector<std::string>{});

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(run.data / "pictures")) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].extension(), ".png");
    EXPECT_NE(out.find("shared picture: " + pictures[0].string()), std::string::npos) << out;
    EXPECT_NE(out.find("text=\"사진을 '데이터 폴더/pictures'에 저장했어요"), std::string::npos)
        << "the notice says briefly where, not the whole path\n" << out;
    std::string error;
    const auto png = test_support::read_png(pictures[0], error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, Share_picture_manager::picture_width);
    EXPECT_EQ(png->height, Share_picture_manager::picture_height);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShareRun, ::testing::Values("--headless", "--offscreen"),
                         [](const auto& info) { return std::string(info.param + 2); });

// The store dumps of the script, in order: each "like_notes = ..." line.
std::vector<std::string> notes_dumps(const std::string& out) {
    std::vector<std::string> dumps;
    for (std::size_t at = out.find("\nlike_notes = "); at != std::string::npos;
         at = out.find("\nlike_notes = ", at + 1))
        dumps.push_back(out.substr(at + 1, out.find('\n', at + 1) - at - 1));
    return dumps;
}

TEST(NoteRun, AFavouritesNoteIsSavedReopenedEditedAndDeletedWithTheFavourite) {
    const ResultRun run;
    const std::string out = run.play("--headless", "note.tarot");
    const std::vector<std::string> dumps = notes_dumps(out);
    ASSERT_EQ(dumps.size(), 3u) << out;
    EXPECT_NE(dumps[0].find(R"(:\"오늘 면접 잘 봤다\"})"), std::string::npos) << "saved when the input lost focus";
    EXPECT_NE(dumps[1].find(R"(:\"오늘 면접 잘 봤다 - 합격\"})"), std::string::npos) << "saved on leaving";
    EXPECT_EQ(dumps[2], R"(like_notes = "{}")") << "gone with the favourite";
}

// The script's expectations are the test: the note under its row, the search for "면접" keeping
// that row only, a search with no match keeping none, an empty one all.
TEST(JournalRun, TheHistoryShowsTheNoteAndItsSearchFiltersTheRowsByIt) {
    const ResultRun run;
    const std::string out = run.play("--headless", "journal.tarot");
    EXPECT_NE(out.find("/item_2 active=true pos=(0, 160, 0) rot=(0, 0, 0) lpos=(0, 106, 0)"), std::string::npos)
        << "the row found moves up to the first place";
    const std::vector<std::string> dumps = notes_dumps(out);
    ASSERT_EQ(dumps.size(), 1u) << out;
    EXPECT_EQ(dumps[0], R"(like_notes = "{}")") << "gone with the favourite";
}

// Typing r and ㄱ (both typed with the R key) into the note, and holding R while it has the focus,
// reloads nothing; the R key held once the focus has gone reloads the screen once.
TEST(ResultKeys, TypingRIntoTheNoteReloadsNothingAndRHeldLaterReloadsOnce) {
    const ResultRun run;
    const std::string out = run.play("--headless", "typing_with_r.tarot");
    const std::size_t enter = out.find("> press Enter");
    ASSERT_NE(enter, std::string::npos) << out;
    const std::string reload = "load_scene(\"5_result\")";
    EXPECT_EQ(out.substr(0, enter).find(reload), std::string::npos) << "none while the note has the focus";
    const std::size_t first = out.find(reload, enter);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(reload, first + 1), std::string::npos) << "once";
}

TEST(ResultKeys, AnEscapePressedAndReleasedBetweenTwoFramesLeavesForTheMenu) {
    const ResultRun run;
    const std::string out = run.play("--headless", "quick_escape.tarot");
    EXPECT_NE(out.find("load_scene(\"3_select\")"), std::string::npos) << out;
}

}  // namespace
