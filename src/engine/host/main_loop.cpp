// The frame loop of a run (engine/host/main_loop.h).
#include "engine/host/main_loop.h"

#include "engine/backend/backend.h"
#include "engine/core/engine_state.h"
#include "engine/core/frame_loop.h"
#include "engine/host/engine.h"
#include "platform/scene.h"

namespace engine::detail {

bool MainLoop::frame() {
    // With simulated time (headless, offscreen) network, synthesis and loading time must not count.
    if (real_time_)
        poll_background_work();
    else
        settle_background_work();
    if (!backend_.poll_events()) return false;
    step_frame(backend_.frame_step_ticks());
    return !over();
}

bool MainLoop::over() const {
    return state().quit_requested || (frame_limit_ && frame_count() >= *frame_limit_);
}

long long MainLoop::frames_for(double seconds) {
    const std::int64_t step = state().clock.step_ticks;
    return (seconds_to_ticks(seconds) + step - 1) / step;
}

}  // namespace engine::detail
