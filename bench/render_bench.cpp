// One rendered frame of the renderer's test scene (a lit, turned card with a face texture, a Korean
// label with hearts, a half-transparent panel) at 720 x 1280 on SDL's offscreen driver, drawn and
// finished. The aim is a median under 4 ms on Mesa's software renderer (llvmpipe).
//
//   build/<dir>/bench/render_bench --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/host/engine.h"
#include "platform/log.h"

namespace {

void render_frame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarot-render-bench";
    engine::set_log_file({});
    engine::detail::HeadlessEngine engine(
        {.assets_dir = std::filesystem::path(TAROT_SOURCE_ASSETS) / "../tests/engine/backend/sdl/fixtures",
         .data_dir = data});
    const auto backend = engine::detail::make_sdl_backend();
    std::string error;
    if (!backend->init({"render bench", 720, 1280, true}, error) || !backend->poll_events()) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.load_scene_now("card_label_panel");
    backend->present();  // uploads the textures and lays out the label once
    for (auto _ : state) backend->present();
}
BENCHMARK(render_frame)->Unit(benchmark::kMillisecond)->Repetitions(10)->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
