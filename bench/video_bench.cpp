// The intro clip's cost per shown frame: decoding the next VP9 frame and converting it to RGBA, as
// the video player does 30 times a second of the intro (a frame at 60 Hz has 16.7 ms in all); the
// conversion alone; and opening the clip.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/video/video_decoder.h"
#include "engine/video/yuv_to_rgba.h"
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

// The YUV to RGBA conversion of one 540 x 960 frame (a picture of gradients).
void convert_a_frame(benchmark::State& state) {
    const int w = 540, h = 960, cw = w / 2, ch = h / 2;
    std::vector<std::uint8_t> y(static_cast<std::size_t>(w) * h), u(static_cast<std::size_t>(cw) * ch),
        v(u.size());
    for (std::size_t i = 0; i < y.size(); ++i) y[i] = static_cast<std::uint8_t>(16 + i % 220);
    for (std::size_t i = 0; i < u.size(); ++i) {
        u[i] = static_cast<std::uint8_t>(16 + i / cw % 225);
        v[i] = static_cast<std::uint8_t>(16 + i % cw % 225);
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (auto _ : state) {
        engine::detail::i420_to_rgba({y.data(), u.data(), v.data(), w, cw, cw, w, h}, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(convert_a_frame)->Unit(benchmark::kMillisecond);

void open_intro(benchmark::State& state) {
    const auto file = engine::assets_dir() / "video" / "intro.webm";
    for (auto _ : state) engine::detail::VideoDecoder decoder(file);
}
BENCHMARK(open_intro)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
