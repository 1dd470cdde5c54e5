// The process-wide state of the engine core: the scenes, the frame clock, the pending scene request,
// the objects and components waiting to be freed at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_internal.h"
#include "platform/routine.h"

namespace engine::detail {

struct Clock {
    std::int64_t ticks = 0;                           // scaled time of the current frame
    std::int64_t frame = 0;                           // 0 before the first frame
    std::int64_t step_ticks = ticks_per_second / 60;  // one frame at the fixed headless rate
    std::int64_t delta_ticks = 0;                     // this frame's scaled step
    std::int64_t unscaled_delta_ticks = 0;            // this frame's step of real (unscaled) time
    float time_scale = 1;
};

struct EngineState {
    std::unique_ptr<Scene> active = std::make_unique<Scene>();
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>();
    // Taken out during the frame, freed at its end.
    std::vector<std::unique_ptr<Object>> dead_objects;
    std::vector<Object*> objects_with_removed_components;
    std::optional<std::string> requested_scene;
    Clock clock;
    int target_frame_rate = -1;  // -1: the platform default
    int screen_width = 720, screen_height = 1280;
    bool screen_resize_pending = false;  // the size changed since the frame began
    bool screen_resized_this_frame = false;
    bool quit_requested = false;
    bool touch_screen = false;  // phones from the start; a desktop once a finger touches it
    bool scene_changed_this_frame = false;

    EngineState() {
        active->live = true;
        persistent->live = true;
        persistent->name = "(persistent)";
    }
};

EngineState& state();

}  // namespace engine::detail
