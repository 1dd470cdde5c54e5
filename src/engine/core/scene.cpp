// Scenes, the frame loop and the engine's clock (platform/scene.h).
//
// The lifecycle below is docs/lifecycle.md; keep the two the same.
//
// # Lifecycle and frame order
//
// The one place that says when the engine calls a component, in what order, and what happens to
// structural changes made while it does. `src/engine/core/scene.cpp` carries the same text at its top;
// `tests/engine/core/lifecycle_test.cpp` checks a recorded log against it.
//
// ## A component's life
//
// 1. **created** — once per component, when its object is first active in the hierarchy:
//    - objects of a scene file: after the whole file is built (every field set, every reference
//      resolved) and before the first frame of the scene; objects in file order, parents before
//      children, components in their order;
//    - a copy (`instantiate`): when it is made, or when it is first activated if it is inactive;
//    - `add_component` on an active object: at once; on an inactive one: when it is activated;
//    - a disabled component is created too (enabled governs start and per-frame calls only).
// 2. **start** — a step sequence, launched in the first frame in which the component is enabled and its
//    object active in the hierarchy, before the first per-frame call of any component in that frame. It
//    runs at once up to its first wait. A component disabled before its start starts only when it is
//    enabled again; start never runs twice.
// 3. **per frame** (`update`) — once a frame while enabled and active in the hierarchy, after every
//    start of that frame.
// 4. **destroyed** — when its object is destroyed (`destroy`, the end of its scene) or the component is
//    removed (`destroy_component`); only for components whose created ran. Within a destroyed subtree,
//    children go before their parents. Its step sequences end first, at their current wait, and never
//    resume.
//
// Deactivating an object (`set_active(false)`, or moving it under an inactive parent) ends the step
// sequences of every component in its subtree; activating it again does not start them again and does
// not repeat start. Disabling a component stops its start and per-frame calls but not its sequences.
//
// ## A frame
//
// 1. **input** — the events queued since the previous frame are applied, in order; then the input
//    frame hooks (UI tap dispatch, then the advertising SDK's events that are due).
// 2. **per-frame hooks** — the starts due this frame, then every `update`, objects in hierarchy order
//    (active scene, then the persistent objects), components in order.
// 3. **step sequences** due this frame, in launch order. `wait(t)` called in a frame whose scaled time
//    is T resumes in the first later frame whose scaled time is at least T + t; `next_frame()` resumes
//    in the next frame. Time is kept in ticks (705,600,000 a second), so at 60 Hz 0.5 s is exactly 30
//    frames and 0.088 s is 6 frames (5.28 rounded up); a chain of waits adds up its rounding.
// 4. **tweens** — the tween frame hooks.
// 5. **scene change** — when one was requested this frame, the last valid request wins: the old
//    scene's objects are destroyed (destroyed hooks, sequences ended), the new file's objects are
//    built and their created hooks run; persistent objects stay. A request for a scene without a file
//    is logged and ignored, so the current scene (or an earlier valid request) stands. A file that
//    fails to load is logged and the current scene stays. Assets that nothing uses any more are then
//    released.
// 6. **end of frame** — destroyed objects and removed components are freed; ended sequences' frames
//    are destroyed.
// 7. **render** — the render frame hooks, then the backend draws.
//
// ## Structural changes during a pass
//
// A pass (the created walk, the starts, the updates, the step sequences) works on the objects,
// components and sequences that exist when it begins:
//
// - something destroyed or deactivated during the pass is skipped when the pass reaches it; its
//   memory stays valid until the end of the frame, so the code that destroyed it may go on using the
//   pointer until it returns;
// - something created during the pass is not visited by it: a copy made in an `update` gets its
//   created at once and its start in the next frame; a sequence launched during the step-sequence
//   phase has already run up to its first wait and is next resumed in a later frame;
// - a scene request never takes effect in the middle of a frame; it waits for step 5.
// - A sequence that ends its own owner (destroys its object) runs on to its next wait and never
//   resumes after it.
//
// [SECTION] time, screen and device
// [SECTION] scenes
// [SECTION] the frame
// [SECTION] core reset
#include "platform/scene.h"

#include <cmath>
#include <utility>

#include "engine/core/assets_internal.h"
#include "engine/core/engine_state.h"
#include "engine/core/frame.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_file.h"
#include "engine/core/scheduler.h"
#include "engine/core/world_internal.h"
#include "engine/input/input_internal.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/world.h"

namespace engine {
namespace detail {

EngineState& state() {
    static EngineState s;
    return s;
}

}  // namespace detail

using detail::state;

// [SECTION] time, screen and device

double time() { return static_cast<double>(state().clock.ticks) / ticks_per_second; }
double delta_time() { return static_cast<double>(state().clock.delta_ticks) / ticks_per_second; }
double unscaled_delta_time() {
    return static_cast<double>(state().clock.unscaled_delta_ticks) / ticks_per_second;
}
std::int64_t time_ticks() { return state().clock.ticks; }
std::int64_t frame_count() { return state().clock.frame; }
float time_scale() { return state().clock.time_scale; }
void set_time_scale(float scale) { state().clock.time_scale = scale < 0 ? 0 : scale; }
int target_frame_rate() { return state().target_frame_rate; }
void set_target_frame_rate(int frames_per_second) { state().target_frame_rate = frames_per_second; }

int screen_width() { return state().screen_width; }
int screen_height() { return state().screen_height; }
void set_screen_size(int width, int height) {
    detail::EngineState& s = state();
    width = std::max(1, width), height = std::max(1, height);
    if (width == s.screen_width && height == s.screen_height) return;
    s.screen_width = width;
    s.screen_height = height;
    s.screen_resize_pending = true;
}
bool screen_resized_this_frame() { return state().screen_resized_this_frame; }
bool touch_screen() {
#if defined(__ANDROID__)
    return true;
#else
    return state().touch_screen;
#endif
}
void set_touch_screen(bool touch) { state().touch_screen = touch; }

std::string platform_name() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

void quit() { state().quit_requested = true; }

// [SECTION] scenes
namespace {

bool valid_scene_name(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

std::filesystem::path scene_file(std::string_view name) {
    return assets_dir() / "scenes" / (std::string(name) + ".json");
}

std::vector<Object*> roots_of(const Scene& s) {
    std::vector<Object*> out;
    for (const auto& r : s.roots) out.push_back(r.get());
    return out;
}

}  // namespace

const std::string& active_scene_name() { return state().active->name; }

bool scene_exists(std::string_view name) {
    std::error_code ec;
    return valid_scene_name(name) && std::filesystem::is_regular_file(scene_file(name), ec);
}

void load_scene(std::string_view name) {
    if (!scene_exists(name)) {
        log_engine("load_scene(\"" + std::string(name) + "\"): there is no scene file assets/scenes/" +
                   std::string(name) + ".json; the scene stays \"" + active_scene_name() + "\"");
        return;
    }
    log_engine("load_scene(\"" + std::string(name) + "\")");
    state().requested_scene = std::string(name);
}

std::vector<Object*> scene_roots() { return roots_of(*state().active); }
std::vector<Object*> persistent_roots() { return roots_of(*state().persistent); }

namespace detail {

void change_scene(std::string_view name) {
    if (!valid_scene_name(name)) throw SceneFileError("\"" + std::string(name) + "\" is not a scene name");
    std::vector<std::unique_ptr<Object>> roots = load_scene_file(scene_file(name));
    EngineState& s = state();
    const std::string previous = s.active->name;
    for (Object* r : roots_of(*s.active)) destroy_object(*r);
    s.active->name = std::string(name);
    std::vector<Object*> fresh;
    for (auto& r : roots) fresh.push_back(attach(std::move(r), *s.active, nullptr));
    log_engine("scene \"" + std::string(name) + "\" loaded" +
               (previous.empty() ? "" : " (was \"" + previous + "\")"));
    for (Object* r : fresh)
        if (!r->destroyed()) run_created_hooks(*r);
}

// [SECTION] the frame
namespace {

void run_hooks(FramePhase phase) {
    try {
        run_frame_hooks(phase);
    } catch (const std::exception& e) {
        log_engine(std::string("a frame hook failed: ") + e.what());
    }
}

void collect_enabled(Object& o, std::vector<Component*>& out) {
    if (!o.active_self()) return;
    for (const auto& c : o.components())
        if (c->enabled() && !c->removed()) out.push_back(c.get());
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_enabled(*o.child(i), out);
}

void per_frame_hooks() {
    static std::vector<Component*> pass;
    pass.clear();
    for (const Scene* s : {state().active.get(), state().persistent.get()})
        for (const auto& r : s->roots) collect_enabled(*r, pass);
    for (Component* c : pass) {
        if (ComponentAccess::started(*c) || !ComponentAccess::created(*c) || !c->active_and_enabled())
            continue;
        ComponentAccess::set_started(*c);
        guarded("start", *c, [&] { c->launch(c->start(), "start"); });
    }
    for (Component* c : pass)
        if (ComponentAccess::started(*c) && c->active_and_enabled())
            guarded("update", *c, [&] { c->update(); });
}

void apply_requested_scene() {
    EngineState& s = state();
    if (!s.requested_scene) return;
    const std::string name = *s.requested_scene;
    s.requested_scene.reset();
    try {
        change_scene(name);
    } catch (const std::exception& e) {
        log_engine("scene \"" + name + "\" could not be loaded; the scene stays \"" + s.active->name +
                   "\": " + e.what());
        return;
    }
    s.scene_changed_this_frame = true;
}

}  // namespace

void end_of_frame_cleanup() {
    EngineState& s = state();
    sweep_tasks();
    for (Object* o : s.objects_with_removed_components)
        std::erase_if(ObjectAccess::components(*o), [](const auto& c) { return c->removed(); });
    s.objects_with_removed_components.clear();
    s.dead_objects.clear();
    if (s.scene_changed_this_frame) unload_unused_assets();
    s.scene_changed_this_frame = false;
}

void step_frame(std::int64_t step_ticks) {
    EngineState& s = state();
    Clock& clock = s.clock;
    ++clock.frame;
    clock.unscaled_delta_ticks = step_ticks;
    clock.delta_ticks = std::llround(static_cast<double>(step_ticks) * clock.time_scale);
    clock.ticks += clock.delta_ticks;
    s.screen_resized_this_frame = std::exchange(s.screen_resize_pending, false);
    apply_input_events(static_cast<double>(step_ticks) / ticks_per_second);
    run_hooks(FramePhase::input);
    per_frame_hooks();
    run_due_tasks();
    run_hooks(FramePhase::tweens);
    apply_requested_scene();
    end_of_frame_cleanup();
    run_hooks(FramePhase::render);
}

// [SECTION] core reset

void reset_core(int width, int height) {
    state() = EngineState{};
    set_screen_size(width, height);
    state().screen_resize_pending = false;  // the first size is no resize
    reset_input();
    clear_played_clips();
    set_sound_effects_on(true);
}

void clear_core() {
    EngineState& s = state();
    for (Scene* scene : {s.active.get(), s.persistent.get()})
        for (Object* r : roots_of(*scene)) destroy_object(*r);
    clear_tasks();
    end_of_frame_cleanup();
    clear_asset_caches();
    reset_input();
    s.requested_scene.reset();
}

}  // namespace detail
}  // namespace engine
