// HeadlessEngine (engine/host/engine.h): the engine without a window, for tests and benchmarks.
#include <chrono>
#include <thread>

#include "engine/core/engine_state.h"
#include "engine/core/frame_loop.h"
#include "engine/host/engine.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/speech.h"
#include "platform/web.h"

namespace engine::detail {

// The old assets directory is saved in the initialiser, before the body replaces it; both
// directories are set before the engine starts.
HeadlessEngine::HeadlessEngine(const Options& options) : previous_assets_dir_(assets_dir()) {
    if (!options.assets_dir.empty()) set_assets_dir(options.assets_dir);
    if (!options.data_dir.empty()) set_data_dir(options.data_dir);
    start_engine(options.width, options.height);
}

HeadlessEngine::~HeadlessEngine() {
    // Stops first, so destroyed hooks still see this engine's assets directory.
    stop_engine();
    set_assets_dir(previous_assets_dir_);
}

void HeadlessEngine::load_scene_now(std::string_view name) {
    change_scene(name);
    end_of_frame_cleanup();
}

void poll_background_work() {
    web_poll();
    speech_poll();
}

bool background_work_in_flight() { return web_requests_in_flight() > 0 || speech_requests_in_flight() > 0; }

// Polls before the first test, since the counts date from the last poll. There is no time limit:
// it blocks until nothing is in flight.
void settle_background_work() {
    poll_background_work();
    while (background_work_in_flight()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        poll_background_work();
    }
}

void HeadlessEngine::step_frame() {
    settle_background_work();
    // The qualifier is needed: inside the class, the plain name finds the member function.
    detail::step_frame(state().clock.step_ticks);
}

void HeadlessEngine::step_frames(int count) {
    for (int i = 0; i < count; ++i) step_frame();
}

void HeadlessEngine::step_seconds(double seconds) {
    const std::int64_t step = state().clock.step_ticks;
    // Rounds up to whole frames: with steps of 10 ticks, 25 ticks give (25 + 9) / 10 = 3 frames.
    step_frames(static_cast<int>((seconds_to_ticks(seconds) + step - 1) / step));
}

}  // namespace engine::detail
