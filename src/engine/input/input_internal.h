// The frame loop's side of the input state.
#pragma once

namespace engine::detail {

// Applies the events pushed since the previous frame, in order (start of each frame).
void apply_input_events();
// Forgets all state and queued events (engine start and shutdown).
void reset_input();

}  // namespace engine::detail
