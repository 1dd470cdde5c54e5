// The core's frame loop, for the engine host (engine/host) and the tests: one frame, a scene change,
// and the reset of the core's state between runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine::detail {

// Empties every core state (scenes, clock, input, played clips) and sets the screen size.
void reset_core(int width, int height);
// Destroys every object (destroyed hooks run), ends every sequence and empties the asset caches.
void clear_core();
// Replaces the active scene with the file's objects at once (as the end of a frame does). Throws
// SceneFileError (naming file, object and field) and keeps the current scene when the file is bad.
void change_scene(std::string_view name);
// One frame of `step_ticks` unscaled ticks, in the order of docs/lifecycle.md; the backend draws in
// the render phase (a hook that the host installs).
void step_frame(std::int64_t step_ticks);
// Frees what the frame destroyed (also used after a change_scene outside a frame).
void end_of_frame_cleanup();

}  // namespace engine::detail
