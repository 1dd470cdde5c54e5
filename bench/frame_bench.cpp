// One simulated frame with N cards on the table, each as busy as a card in the shuffle: a position
// tween, a rotation tween, an additive rotation (spin) and two step sequences waiting their turn.
// The goal is under 20 us a frame for 22 cards, growing linearly with N.
#include <benchmark/benchmark.h>

#include "engine/host/engine.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace {

// Long enough that nothing lands while the benchmark runs.
constexpr double forever_s = 1e6;

class BenchCard : public engine::Component {};

engine::Routine waiting() {
    for (;;) co_await engine::wait(forever_s);
}

void BM_Frame(benchmark::State& state) {
    engine::set_log_sink([](std::string_view) {});
    engine::register_component<BenchCard>("BenchCard");
    {
        engine::detail::HeadlessEngine e({});
        engine::Object* table = engine::create_object("cards");
        const engine::MeshRef mesh = engine::builtin_mesh("card");
        for (int i = 0; i < state.range(0); ++i) {
            engine::Object* card = engine::create_object("card_" + std::to_string(i), table);
            card->set_tag("card");
            card->add_component<engine::MeshRenderer>()->mesh = mesh;
            card->add_component<engine::MeshCollider>();
            auto* owner = card->add_component<BenchCard>();
            owner->launch(waiting(), "first");
            owner->launch(waiting(), "second");
            engine::tween::move_local(*card, {5, 1, 2}, forever_s);
            engine::tween::rotate_local(*card, {90, 180, 0}, forever_s);
            engine::spin::rotate_by(*card, {0, 720, 0}, forever_s);
        }
        e.step_frame();  // the starts
        for (auto _ : state) e.step_frame();
        state.SetComplexityN(state.range(0));
    }
    engine::set_log_sink(nullptr);
}
BENCHMARK(BM_Frame)->Arg(22)->Arg(220)->Arg(2200)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
