// A whole reading as the app plays it, from launch against a local tarot-card-server to the result and
// back to the menu: scripts/reading.tarot (the script scripts/run.sh plays without a display) without
// its screenshots, run by `tarot --headless` in a fresh data folder each time, so every run downloads
// the database. Counters:
//   sim_per_wall     simulated seconds per wall-clock second of the whole run (goal >= 500)
//   peak_rss_mb      the run's peak resident memory (goal <= 80)
//   first_frame_ms   a cold start of `tarot --offscreen` to its first rendered frame (goal <= 150)
// and the same reading rendered, with its screenshots, by `tarot --offscreen`, each run next to one of
// the bare SDL2 + OpenGL program (bench/bare_gl_start.c), medians of the runs:
//   peak_rss_mb      the reading's peak resident memory
//   bare_peak_rss_mb the bare program's
//   over_bare_mb     the difference (goal <= 40)
//
//   cmake --preset release && cmake --build --preset release && build/release/bench/reading_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/crypto_manager.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const test_support::Environment quiet{.set = {"SDL_AUDIODRIVER=dummy"}};

struct Finished {
    int exit_code = -1;
    double wall_s = 0;
    double peak_rss_mb = 0;
};

// Runs the program to its end with its output in `out`, and measures it.
Finished run_measured(const std::vector<std::string>& argv, const fs::path& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const auto began = Clock::now();
    const pid_t pid = test_support::detail::spawn(argv, quiet, actions);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::chrono::duration<double>(Clock::now() - began).count(), usage.ru_maxrss / 1024.0};
}

// The simulated time of the last stamped line ("[t=SECONDS f=FRAME] ...").
double last_simulated_time(const fs::path& out) {
    std::istringstream lines(test_support::read_file(out));
    double t = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[t=", 0) == 0) t = std::stod(line.substr(3));
    return t;
}

// Milliseconds from the start of `tarot --offscreen` to the end of its first rendered frame: the
// moment it prints the script step that follows a one-frame wait.
double first_frame_ms(const fs::path& work) {
    const fs::path script = work / "first_frame.tarot";
    std::ofstream(script) << "wait 0.016\nquit\n";
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    const auto began = Clock::now();
    const pid_t pid = test_support::detail::spawn({TAROT_APP_PROGRAM, "--offscreen", "--data-dir",
                                                   (work / "cold").string(), "--script", script.string()},
                                                  quiet, actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    double ms = -1;
    std::string line;
    char c = 0;
    while (::read(pipe_fds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (ms < 0 && line.find("> quit") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        line.clear();
    }
    ::close(pipe_fds[0]);
    (void)test_support::detail::exit_code(pid);
    return ms;
}

// A card server in `work` with the shipped database, and the settings file that points the app at it.
struct ReadingServer {
    explicit ReadingServer(const test_support::TempDir& work)
        : files(work.path() / "server"),
          server(seeded(files, work), work.path() / "server.log"),
          settings(
              work.write("settings.json", "{\"server_base_address\": \"" + server.base_address() + "\"}")) {}
    static fs::path seeded(const test_support::CardServerFiles& files, const test_support::TempDir& work) {
        files.write_data(
            Crypto_manager::Encrypt(test_support::shipped_db(), test_support::shipped_pass_phrase));
        files.write_timestamp("1700000000");
        return work.path() / "server";
    }
    test_support::CardServerFiles files;
    test_support::CardServerProgram server;
    fs::path settings;
};

// scripts/reading.tarot, with or without its screenshots.
std::string reading_script(bool screenshots) {
    std::string script;
    std::istringstream lines(
        test_support::read_file(fs::path(TAROT_SOURCE_ASSETS) / "../scripts/reading.tarot"));
    for (std::string line; std::getline(lines, line);)
        if (screenshots || line.rfind("screenshot", 0) != 0) script += line + "\n";
    return script;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void whole_reading(benchmark::State& state) {
    const test_support::TempDir work;
    const ReadingServer reading_server(work);
    const fs::path& settings = reading_server.settings;
    const fs::path script_file = work.write("reading.tarot", reading_script(false));

    double simulated = 0, wall = 0, rss = 0, first = 0;
    int run = 0;
    for (auto _ : state) {
        const fs::path data = work.path() / ("data" + std::to_string(run++));
        const Finished f = run_measured({TAROT_APP_PROGRAM, "--headless", "--settings", settings.string(),
                                         "--data-dir", data.string(), "--script", script_file.string()},
                                        work.path() / "reading.out");
        if (f.exit_code != 0) {
            state.SkipWithError(
                ("the reading failed; its output: " + (work.path() / "reading.out").string()).c_str());
            std::fprintf(stderr, "%s\n", test_support::read_file(work.path() / "reading.out").c_str());
            return;
        }
        state.SetIterationTime(f.wall_s);
        simulated += last_simulated_time(work.path() / "reading.out");
        wall += f.wall_s;
        rss = std::max(rss, f.peak_rss_mb);
        first += first_frame_ms(work.path());
    }
    state.counters["sim_per_wall"] = simulated / wall;
    state.counters["peak_rss_mb"] = rss;
    state.counters["first_frame_ms"] = first / static_cast<double>(run);
}
BENCHMARK(whole_reading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void offscreen_reading(benchmark::State& state) {
    const test_support::TempDir work;
    const ReadingServer reading_server(work);
    const fs::path script_file = work.write("reading.tarot", reading_script(true));
    std::vector<double> peaks, bare_peaks;
    int run = 0;
    for (auto _ : state) {
        const fs::path data = work.path() / ("data" + std::to_string(run++));
        const Finished f =
            run_measured({TAROT_APP_PROGRAM, "--offscreen", "--settings", reading_server.settings.string(),
                          "--data-dir", data.string(), "--script", script_file.string()},
                         work.path() / "reading.out");
        const Finished bare = run_measured({TAROT_BARE_GL_START}, work.path() / "bare.out");
        if (f.exit_code != 0 || bare.exit_code != 0) {
            state.SkipWithError(("a run failed; its output: " + (work.path() / "reading.out").string() +
                                 ", " + (work.path() / "bare.out").string())
                                    .c_str());
            return;
        }
        state.SetIterationTime(f.wall_s);
        peaks.push_back(f.peak_rss_mb);
        bare_peaks.push_back(bare.peak_rss_mb);
    }
    state.counters["peak_rss_mb"] = median(peaks);
    state.counters["bare_peak_rss_mb"] = median(bare_peaks);
    state.counters["over_bare_mb"] = median(peaks) - median(bare_peaks);
}
BENCHMARK(offscreen_reading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
