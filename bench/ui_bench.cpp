// The UI toolkit's per-frame work for a screen of N widgets (a third of them labels, in panels two
// deep): building the draw list, which the renderer does every frame, and the hit test of a press.
// The goal is well under 1 ms a frame for the 60 or so widgets of the busiest screen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/host/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

engine::Object* build_screen(int widgets) {
    engine::Object* root = engine::create_object("ui");
    root->add_component<engine::UIRoot>();
    engine::Object* outer = engine::create_object("outer", root);
    outer->add_component<engine::UIPanel>()->alpha = 0.9f;
    engine::Object* inner = engine::create_object("inner", outer);
    inner->add_component<engine::UIPanel>()->depth = 1;
    for (int i = 0; i < widgets; ++i) {
        engine::Object* w = engine::create_object("w" + std::to_string(i), i % 2 ? inner : outer);
        w->set_local_position(
            {static_cast<float>(i % 7) * 90 - 300, static_cast<float>(i / 7) * 60 - 600, 0});
        if (i % 3 == 0)
            w->add_component<engine::UILabel>()->text = "카드 " + std::to_string(i);
        else
            w->add_component<engine::UITexture>()->depth = i % 5;
        w->add_component<engine::BoxCollider>()->size = {80, 50, 1};
    }
    return root;
}

void BM_UIDrawList(benchmark::State& state) {
    engine::set_log_sink([](std::string_view) {});
    engine::detail::HeadlessEngine e({});
    build_screen(static_cast<int>(state.range(0)));
    (void)engine::ui_draw_list();  // measures the labels once
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui_draw_list());
    engine::set_log_sink(nullptr);
}
BENCHMARK(BM_UIDrawList)->Arg(60)->Arg(240);

void BM_UIHitTest(benchmark::State& state) {
    engine::set_log_sink([](std::string_view) {});
    engine::detail::HeadlessEngine e({});
    build_screen(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui_hit_test({360, 640}));
    engine::set_log_sink(nullptr);
}
BENCHMARK(BM_UIHitTest)->Arg(60)->Arg(240);

}  // namespace

BENCHMARK_MAIN();
