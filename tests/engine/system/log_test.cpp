/*
 * Checks where log lines go: to a sink, to a file, or to standard error when no sink is set. The
 * fixture collects sink lines in a vector and points the log at a temporary file, and both
 * settings are global, so they are reset after each test. Starting a log anew happens once per
 * process and file, so one test runs the app several times as separate processes.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/count.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_sink([this](std::string_view line) { lines.emplace_back(line); });
        engine::set_log_file(dir.path() / "log.txt");
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed.
        engine::set_log_sink(nullptr);
        engine::set_log_file({});
    }
    test_support::TempDir dir;
    std::vector<std::string> lines;
};

TEST_F(LogTest, EachCallIsOneLineInTheSinkAndInTheFile) {
    engine::log("in get_card_namelist");
    engine::log_engine("scene loaded");
    engine::log("");
    const std::vector<std::string> expected{"in get_card_namelist", "[engine] scene loaded", ""};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(engine::read_text_file(dir.path() / "log.txt"),
              "in get_card_namelist\n[engine] scene loaded\n\n");
}

TEST_F(LogTest, AProcessStartsItsLogAnewAndKeepsThePreviousOneAsLog1) {
    const std::filesystem::path file = dir.path() / "runs" / "log.txt";
    std::filesystem::create_directories(file.parent_path());
    dir.write("runs/log.txt", "the run before\n");
    dir.write("runs/log.1.txt", "two runs before\n");
    engine::set_log_file(file);
    engine::log("this run");
    EXPECT_EQ(engine::read_text_file(file), "this run\n");
    EXPECT_EQ(engine::read_text_file(dir.path() / "runs" / "log.1.txt"), "the run before\n");

    // Going to another file and back must not count as a new start: on return the line is appended
    // and "this run" is not moved away to log.1.txt.
    engine::set_log_file(dir.path() / "elsewhere.txt");
    engine::log("meanwhile");
    engine::set_log_file(file);
    engine::log("still this run");
    EXPECT_EQ(engine::read_text_file(file), "this run\nstill this run\n") << "the same process appends";
}

TEST_F(LogTest, EachStartOfTheAppLeavesOneRunInLogTxtAndTheOneBeforeInLog1) {
    const std::filesystem::path data = dir.path() / "data";
    // Three runs with only one older log kept: the third ends up in log.txt, the second in
    // log.1.txt, and the first is gone.
    for (int run = 0; run < 3; ++run) {
        const auto result = test_support::run_program({TAROT_APP_PROGRAM, "--headless", "--scene", "test",
                                                       "--frames", "1", "--data-dir", data.string()},
                                                      dir.path() / "app.out");
        ASSERT_EQ(result.exit_code, 0) << result.output;
    }
    const auto runs_in = [](const std::filesystem::path& file) {
        return test_support::count(engine::read_text_file(file), "scene \"test\" loaded");
    };
    EXPECT_EQ(runs_in(data / "log.txt"), 1u);
    EXPECT_EQ(runs_in(data / "log.1.txt"), 1u);
    EXPECT_FALSE(std::filesystem::exists(data / "log.2.txt"));
}

TEST_F(LogTest, AnEmptyFilePathWritesNoFile) {
    engine::set_log_file({});
    engine::log("only the sink");
    EXPECT_EQ(lines.size(), 1u);
    // SetUp had already named log.txt, so this also shows that naming a file does not create it
    // before a line is logged.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "log.txt"));
}

TEST_F(LogTest, ResettingTheSinkWritesToStandardErrorAgain) {
    engine::set_log_sink(nullptr);
    ::testing::internal::CaptureStderr();
    engine::log("to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
    EXPECT_TRUE(lines.empty());
}

TEST_F(LogTest, AFileThatCannotBeWrittenLeavesTheSinkWorking) {
    // The parent folder does not exist and is not created for the log, so opening the file fails.
    engine::set_log_file(dir.path() / "no-such-folder" / "log.txt");
    ::testing::internal::CaptureStderr();
    engine::log("still logged");
    engine::log("and again");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_NE(err.find("cannot write"), std::string::npos);
    // The first and the last match are at the same place, so two failed lines gave a single
    // report.
    EXPECT_EQ(err.find("cannot write"), err.rfind("cannot write")) << "reported once";
}

}  // namespace
