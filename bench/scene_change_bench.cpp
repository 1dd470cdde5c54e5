// What changing to each of the reading's screens costs on top of its asset loads, drawn at 720 x 1280
// on SDL's offscreen driver (Mesa's llvmpipe here). In one process the reading's screens are shown in
// turn twice: the first round pays once for what the renderer makes on first use (shaders and their
// variants, frame targets), the second round only for the screen itself (its scene file, objects and
// starts, its textures read and uploaded again: a scene change frees the textures no other scene
// holds). Counters per screen, in milliseconds:
//   first_ms    the first change: loading the scene and drawing its first frame
//   again_ms    the same change in the second round
//   frame_ms    a frame of the screen once shown (the median of the 30 frames after the change)
//   extra_ms    first_ms - again_ms: the one-time cost beyond the screen's asset loads; goal under
//               one frame's budget at 60 frames a second (16.7 ms)
//
//   cmake --preset release && cmake --build --preset release && build/release/bench/scene_change_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/register.h"
#include "data/register.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/host/engine.h"
#include "menu/register.h"
#include "platform/log.h"
#include "present/register.h"
#include "reading/register.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> screens = {"1_Intro", "3_select", "4_cardPlay", "5_result"};

double ms_since(Clock::time_point began) {
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

struct Change {
    double first_ms = 0, again_ms = 0, frame_ms = 0;
};

void scene_changes(benchmark::State& state) {
    const test_support::TempDir data;
    engine::set_log_file({});
    engine::set_log_sink([](std::string_view) {});
    engine::detail::HeadlessEngine engine({.assets_dir = TAROT_SOURCE_ASSETS, .data_dir = data.path()});
    register_data_components();
    register_present_components();
    register_ads_components();
    register_menu_components();
    register_reading_components();
    const auto backend = engine::detail::make_sdl_backend();
    std::string error;
    if (!backend->init({"scene change bench", 720, 1280, true}, error) || !backend->poll_events()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Change> changes(screens.size());
    const auto show = [&](const std::string& scene) {
        const auto began = Clock::now();
        engine.load_scene_now(scene);
        engine.step_frame();
        backend->present();
        return ms_since(began);
    };
    // A screen stays on for half a second, as in a reading: the median of its frames' costs.
    const auto stay = [&] {
        std::vector<double> frames;
        for (int f = 0; f < 30; ++f) {
            const auto began = Clock::now();
            engine.step_frame();
            backend->present();
            frames.push_back(ms_since(began));
        }
        std::nth_element(frames.begin(), frames.begin() + 15, frames.end());
        return frames[15];
    };
    for (auto _ : state) {
        for (std::size_t i = 0; i < screens.size(); ++i) {
            changes[i].first_ms = show(screens[i]);
            stay();
        }
        for (std::size_t i = 0; i < screens.size(); ++i) {
            changes[i].again_ms = show(screens[i]);
            changes[i].frame_ms = stay();
        }
    }
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Change& c = changes[i];
        state.counters[screens[i] + ".first_ms"] = c.first_ms;
        state.counters[screens[i] + ".again_ms"] = c.again_ms;
        state.counters[screens[i] + ".frame_ms"] = c.frame_ms;
        state.counters[screens[i] + ".extra_ms"] = c.first_ms - c.again_ms;
    }
    engine::set_log_sink(nullptr);
}
BENCHMARK(scene_changes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
