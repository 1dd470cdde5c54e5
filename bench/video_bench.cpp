// The intro clip's cost per shown frame: decoding the next VP9 frame and converting it to RGBA, as
// the video player does 30 times a second of the intro (a frame at 60 Hz has 16.7 ms in all).
#include <benchmark/benchmark.h>

#include "engine/video/video_decoder.h"
#include "platform/paths.h"
#include "platform/routine.h"

namespace {

void show_intro_frames(benchmark::State& state) {
    const auto file = engine::assets_dir() / "video" / "intro.webm";
    engine::detail::VideoDecoder decoder(file);
    engine::Texture texture;
    const std::int64_t step = engine::ticks_per_second / 30;
    std::int64_t clock = 0;
    for (auto _ : state) {
        if (decoder.ended_by(clock)) {
            decoder.rewind();
            clock = 0;
        }
        decoder.advance_to(clock);
        decoder.write_rgba(texture);
        clock += step;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(texture.width) + "x" + std::to_string(texture.height) + " frames");
}
BENCHMARK(show_intro_frames)->Unit(benchmark::kMillisecond);

void open_intro(benchmark::State& state) {
    const auto file = engine::assets_dir() / "video" / "intro.webm";
    for (auto _ : state) engine::detail::VideoDecoder decoder(file);
}
BENCHMARK(open_intro)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
