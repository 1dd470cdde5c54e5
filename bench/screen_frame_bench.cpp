// A rendered frame of each of the app's screens at 720 x 1280 and 1080 x 2340 on SDL's offscreen
// driver (Mesa's llvmpipe here). The screens are reached in one process as a user reaches them, from
// the shipped scene files with the shipped database cached: the menu, the deal, a shuffle, a picked
// card, the result's spin and the result at rest, the library's grid and a page of it. Each is held
// still (no frame runs) and drawn 300 times, each drawing finished; counters per screen, in
// milliseconds: NAME.median_ms and NAME.p90_ms. Goals on llvmpipe: a median of at most 4 ms at
// 720 x 1280 and 8 ms at 1080 x 2340.
//
//   cmake --preset release && cmake --build --preset release && build/release/bench/screen_frame_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/register.h"
#include "data/download_db_manager.h"
#include "data/register.h"
#include "data/statics.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/host/engine.h"
#include "menu/register.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "present/register.h"
#include "reading/register.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int drawn_frames = 300;

struct Screen {
    const char* name;
    std::function<void()> reach;  // from the previous screen's state
};

void screen_frames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const test_support::TempDir data;
    engine::set_log_file({});
    engine::set_log_sink([](std::string_view) {});
    engine::detail::HeadlessEngine engine(
        {.width = width, .height = height, .assets_dir = TAROT_SOURCE_ASSETS, .data_dir = data.path()});
    register_data_components();
    register_present_components();
    register_ads_components();
    register_menu_components();
    register_reading_components();
    engine::seed_random(12);
    engine::store().set_string(Download_db_manager::saved_card_raw_data_key, test_support::shipped_db());
    const auto backend = engine::detail::make_sdl_backend();
    std::string error;
    if (!backend->init({"screen frame bench", width, height, true}, error) || !backend->poll_events()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto step = [&](double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            engine.step_frame();
            backend->present();
        }
    };
    // A tap on an object by path (or by name): its hit box in the UI, else its centre in the world.
    const auto tap = [&](const char* target) {
        engine::Object* o =
            target[0] == '/' ? engine::find_object_by_path(target) : engine::find_object(target);
        if (!o) throw std::runtime_error(std::string("screen_frame_bench: no object ") + target);
        engine::Vec2 p;
        if (!engine::ui_tap_point(*o, p)) p = engine::main_camera()->world_to_screen(o->position());
        engine::push_pointer_down(p);
        step(1.0 / 60);
        engine::push_pointer_up(p);
        step(1.0 / 60);
    };
    const std::vector<Screen> screens = {
        {"menu", [&] { engine.load_scene_now("3_select"), step(1); }},
        {"deal", [&] { engine.load_scene_now("4_cardPlay"), step(1.2); }},
        {"shuffle", [&] { step(1.8), tap("/ui/uis/shuffle/btnShuffle"), step(1.5); }},
        {"pick", [&] { step(2), tap("card_8"), step(1.2); }},
        {"spin", [&] { engine.load_scene_now("5_result"), step(1.4); }},
        {"result", [&] { step(6); }},
        {"library_grid", [&] { engine.load_scene_now("6_library"), step(1); }},
        {"library_page", [&] { tap("/ui/grid/content/face_0"), step(1); }},
    };
    for (auto _ : state) {
        for (const Screen& s : screens) {
            s.reach();
            std::vector<double> ms;
            for (int f = 0; f < drawn_frames; ++f) {
                const auto began = Clock::now();
                backend->present();
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
            }
            std::sort(ms.begin(), ms.end());
            state.counters[std::string(s.name) + ".median_ms"] = ms[ms.size() / 2];
            state.counters[std::string(s.name) + ".p90_ms"] = ms[ms.size() * 9 / 10];
        }
    }
    backend->shutdown();
    engine::set_log_sink(nullptr);
}
BENCHMARK(screen_frames)->Args({720, 1280})->Args({1080, 2340})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
