// Hooks into the frame loop for engine subsystems that the core does not know (the UI toolkit, the
// tweens). Each hook runs once per frame at its phase:
//   input   after the frame's input events are applied (e.g. UI tap dispatch), before the per-frame hooks
//   tweens  after the step sequences due this frame, before a requested scene change
//   render  at the end of the frame, after the scene change
// Hooks run in the order they were added. They are process-wide and stay installed across scene loads
// and engine restarts (tests start the engine many times); add them once, from
// engine::detail::install_ui_and_tweens().
#pragma once

#include <functional>

namespace engine {

enum class FramePhase { input, tweens, render };

void add_frame_hook(FramePhase phase, std::function<void()> hook);

namespace detail {
// Runs the hooks of one phase (called by the frame loop).
void run_frame_hooks(FramePhase phase);
}  // namespace detail

}  // namespace engine
