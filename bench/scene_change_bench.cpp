// What changing to each of the reading's screens costs on top of its asset loads, drawn at 720 x 1280
// on SDL's offscreen driver (Mesa's llvmpipe here). In one process the reading's screens are shown in
// turn, each for half a second, as a user meets them. Counters per screen, in milliseconds:
//   scene_ms     reading the scene file and building its objects
//   textures_ms  the change frame's texture loads: pixels read and uploaded (with mipmaps)
//   change_ms    the change frame: its starts and updates, and its drawing
//   frame_ms     a frame of the screen once shown (the median of the 30 after the change)
//   extra_ms     change_ms - textures_ms - frame_ms: what the change costs beyond its asset loads and
//                an ordinary frame (shaders and frame targets made at first use); goal under one
//                frame's budget at 60 frames a second (16.7 ms)
//   max_ms       the longest of the change frame and the 30 after it; goal at most two frames' budget
//                (33 ms)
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
#include "engine/render/renderer.h"
#include "menu/register.h"
#include "platform/log.h"
#include "present/register.h"
#include "reading/register.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> screens = {"1_Intro", "3_select", "4_cardPlay", "5_result", "6_library"};

double ms_since(Clock::time_point began) {
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

struct Change {
    double scene_ms = 0, textures_ms = 0, change_ms = 0, frame_ms = 0, max_ms = 0;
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
    const engine::detail::Renderer& renderer = *engine::detail::sdl_renderer(*backend);
    const auto frame = [&] {
        const auto began = Clock::now();
        engine.step_frame();
        backend->present();
        return ms_since(began);
    };
    std::vector<Change> changes(screens.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < screens.size(); ++i) {
            Change& c = changes[i];
            auto began = Clock::now();
            engine.load_scene_now(screens[i]);
            c.scene_ms = ms_since(began);
            const double loaded_before = renderer.texture_load_ms();
            c.change_ms = frame();
            c.textures_ms = renderer.texture_load_ms() - loaded_before;
            std::vector<double> frames;
            for (int f = 0; f < 30; ++f) frames.push_back(frame());
            c.max_ms = std::max(c.change_ms, *std::max_element(frames.begin(), frames.end()));
            std::nth_element(frames.begin(), frames.begin() + 15, frames.end());
            c.frame_ms = frames[15];
        }
    }
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Change& c = changes[i];
        state.counters[screens[i] + ".scene_ms"] = c.scene_ms;
        state.counters[screens[i] + ".textures_ms"] = c.textures_ms;
        state.counters[screens[i] + ".change_ms"] = c.change_ms;
        state.counters[screens[i] + ".frame_ms"] = c.frame_ms;
        state.counters[screens[i] + ".extra_ms"] = c.change_ms - c.textures_ms - c.frame_ms;
        state.counters[screens[i] + ".max_ms"] = c.max_ms;
    }
    engine::set_log_sink(nullptr);
}
BENCHMARK(scene_changes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
