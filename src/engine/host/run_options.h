// The command line of a run:
//
//   tarot [--headless | --offscreen] [--scene NAME] [--script FILE] [--seed N] [--size WxH]
//         [--data-dir DIR] [--settings FILE] [--frames N]
//
// A wrong one is a cli::UsageError (cli/args.h): the runner prints it with the usage, exit code 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::detail {

struct RunOptions {
    bool help = false, headless = false, offscreen = false;
    std::string scene;
    std::filesystem::path script, data_dir, settings;
    std::optional<std::uint64_t> seed;
    int width = 720, height = 1280;  // --size; without it a window opens at 540 x 960
    std::optional<long long> frames;
};

extern const char* const run_usage;
// What each option does, for --help (and the man page made from it).
extern const char* const run_option_help;

// Throws cli::UsageError; --help with other faults is still a fault.
[[nodiscard]] RunOptions parse_run_options(int argc, char** argv);

}  // namespace engine::detail
