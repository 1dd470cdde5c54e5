// The frame loop's side of the input state.
#pragma once

namespace engine::detail {

// Applies the events pushed since the previous frame, in order (start of each frame). The frame's
// unscaled step of `step_seconds` lengthens the holds of the keys held before it; a key that goes
// down now has been held for that one step.
void apply_input_events(double step_seconds);
// The keys down in this frame go to the focused text input (the UI toolkit calls it in every frame
// that one has the focus): their holds are typing, not shortcuts.
void keys_went_to_text_input();
// Forgets all state and queued events (engine start and shutdown).
void reset_input();

}  // namespace engine::detail
