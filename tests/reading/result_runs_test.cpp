// The result screen's share button and note in whole runs of the program (`tarot --headless` or
// `--offscreen` from the result screen with a script of tests/reading/scripts and the recording
// advert network), each in a fresh data folder. Mesa renders on the calling thread (LP_NUM_THREADS=0),
// as the leak checker at exit needs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "present/share_picture_manager.h"
#include "support/png_file.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ResultRun {
    test_support::TempDir work;
    fs::path data = work.path() / "data";

    // The run's output; the run must succeed. Runs at once need scratch files of their own.
    std::string play(const char* mode, const char* script, std::vector<std::string> env = {},
                     const std::string& scratch = "app.out") const {
        env.insert(env.end(), {"SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=0"});
        const test_support::ProgramRun run = test_support::run_program(
            {TAROT_APP_PROGRAM, mode, "--size", "540x960", "--scene", "5_result", "--seed", "3", "--settings",
             TAROT_TEST_DIR "/ads/fixtures/ads_record.json", "--data-dir", data.string(), "--script",
             std::string(TAROT_TEST_DIR "/reading/scripts/") + script},
            work.path() / scratch, {.set = env});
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
    const std::string out = run.play(
        GetParam(), "share_picture.tarot",
        headless ? std::vector<std::string>{"ASAN_OPTIONS=detect_leaks=0"} : std::vector<std::string>{});

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(run.data / "pictures")) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].extension(), ".png");
    EXPECT_NE(out.find("shared picture: " + pictures[0].string()), std::string::npos) << out;
    EXPECT_NE(out.find("text=\"사진을 '데이터 폴더/pictures'에 저장했어요"), std::string::npos)
        << "the notice says briefly where, not the whole path\n"
        << out;
    std::string error;
    const auto png = test_support::read_png(pictures[0], error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, Share_picture_manager::picture_width);
    EXPECT_EQ(png->height, Share_picture_manager::picture_height);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShareRun, ::testing::Values("--headless", "--offscreen"),
                         [](const auto& info) { return std::string(info.param + 2); });

// Headless, as the leak checker needs when the run is launched from this test (see above).
const std::vector<std::string> headless_env{"ASAN_OPTIONS=detect_leaks=0"};

// The pictures the run's log says were saved.
std::vector<fs::path> saved_in_notices(const std::string& out) {
    const std::string saved = "] shared picture: ";
    std::vector<fs::path> files;
    for (std::size_t at = out.find(saved); at != std::string::npos; at = out.find(saved, at + 1)) {
        const std::size_t from = at + saved.size();
        files.emplace_back(out.substr(from, out.find('\n', from) - from));
    }
    return files;
}

TEST(SharePictureRuns, ALinkPlantedAtThePartNameIsLeftAloneAndItsTargetUntouched) {
    const ResultRun run;
    const fs::path folder = run.data / "pictures";
    fs::create_directories(folder);
    const fs::path target = run.work.write("target.txt", "keep me");
    // The picture is named after the second of the tap: a link for every second the run may take.
    const engine::TimePoint now = engine::utc_now();
    std::vector<fs::path> links;
    for (int s = -2; s < 180; ++s) {
        const engine::DateTime t = engine::to_local_time(now + std::chrono::seconds(s));
        char name[64];
        std::snprintf(name, sizeof name, "타로_%04d%02d%02d_%02d%02d%02d.png.part", t.year, t.month, t.day,
                      t.hour, t.minute, t.second);
        links.push_back(folder / name);
        fs::create_symlink(target, links.back());
    }
    const std::vector<fs::path> saved =
        saved_in_notices(run.play("--headless", "share_picture.tarot", headless_env));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(test_support::read_file(target) == "keep me") << "the link's target was written through";
    for (const fs::path& link : links) EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saved[0])));
    std::string error;
    EXPECT_TRUE(test_support::read_png(saved[0], error)) << error;
}

TEST(SharePictureRuns, SixAppsSavingAtOnceGiveSixFilesAndSixNotices) {
    constexpr int apps = 6;
    const ResultRun run;
    std::vector<std::string> outputs(apps);
    std::vector<std::thread> threads;
    for (int i = 0; i < apps; ++i)
        threads.emplace_back([&, i] {
            outputs[i] = run.play("--headless", "share_picture.tarot", headless_env,
                                  "app" + std::to_string(i) + ".out");
        });
    for (std::thread& t : threads) t.join();
    std::set<fs::path> noticed;
    for (const std::string& out : outputs)
        for (const fs::path& file : saved_in_notices(out)) noticed.insert(file);
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(run.data / "pictures")) files.insert(entry.path());
    EXPECT_EQ(noticed.size(), static_cast<std::size_t>(apps)) << "each notice names a picture of its own";
    EXPECT_EQ(files, noticed);
    for (const fs::path& file : files) {
        std::string error;
        EXPECT_TRUE(test_support::read_png(file, error)) << error;
    }
}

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
    EXPECT_NE(dumps[0].find(R"(:\"오늘 면접 잘 봤다\"})"), std::string::npos)
        << "saved when the input lost focus";
    EXPECT_NE(dumps[1].find(R"(:\"오늘 면접 잘 봤다 - 합격\"})"), std::string::npos) << "saved on leaving";
    EXPECT_EQ(dumps[2], R"(like_notes = "{}")") << "gone with the favourite";
}

// The script's expectations are the test: the note under its row, the search for "면접" keeping
// that row only, a search with no match keeping none, an empty one all.
TEST(JournalRun, TheHistoryShowsTheNoteAndItsSearchFiltersTheRowsByIt) {
    const ResultRun run;
    const std::string out = run.play("--headless", "journal.tarot");
    EXPECT_NE(out.find("/item_2 active=true pos=(0, 260, 0) rot=(0, 0, 0) lpos=(0, 106, 0)"),
              std::string::npos)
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
