// The share button of the result screen in whole runs of the program: `tarot --headless` and
// `tarot --offscreen` each write the reading as a 1080 x 1920 PNG under the data folder's pictures/.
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

// The parameter is the mode flag given to the program, so the same run and the same checks apply
// to both modes.
class ShareRun : public ::testing::TestWithParam<const char*> {};

TEST_P(ShareRun, TheShareButtonWritesTheReadingAsAPictureInTheDataFolder) {
    const test_support::TempDir work;
    const fs::path data = work.path() / "data";
    // The picture is made by a script in a separate process, with a fixed seed, a fixture for the
    // adverts and a dummy audio driver, so no sound device is needed.
    const test_support::ProgramRun run = test_support::run_program(
        {TAROT_APP_PROGRAM, GetParam(), "--size", "540x960", "--scene", "5_result", "--seed", "3", "--settings",
         TAROT_TEST_DIR "/ads/fixtures/ads_record.json", "--data-dir", data.string(), "--script",
         TAROT_TEST_DIR "/reading/scripts/share_picture.tarot"},
        work.path() / "app.out", {.set = {"SDL_AUDIODRIVER=dummy"}});
    // Stops here when the run failed: without a pictures folder the directory iterator below would
    // throw and hide the program's output.
    ASSERT_EQ(run.exit_code, 0) << run.output;

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(data / "pictures")) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].extension(), ".png");
    // The path the program reports must be that of the file found.
    EXPECT_NE(run.output.find("사진을 저장했습니다: " + pictures[0].string()), std::string::npos) << run.output;
    std::string error;
    const auto png = test_support::read_png(pictures[0], error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, Share_picture_manager::picture_width);
    EXPECT_EQ(png->height, Share_picture_manager::picture_height);
}

// The names skip the two dashes, giving headless and offscreen, because GoogleTest accepts no
// dashes in them.
INSTANTIATE_TEST_SUITE_P(Modes, ShareRun, ::testing::Values("--headless", "--offscreen"),
                         [](const auto& info) { return std::string(info.param + 2); });

}  // namespace
