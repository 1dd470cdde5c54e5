// The engine core's entry points for the runner, the tests and the benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::detail {

// Resets every engine state (scenes, clock, input, asset caches) and sets the screen size. The first
// start of the process also installs the UI toolkit and the tweens into the frame loop.
void start_engine(int width, int height);
// Destroys every object (destroyed hooks run), ends every sequence and empties the asset caches.
void stop_engine();
// Replaces the active scene with the file's objects at once (as the end of a frame does). Throws
// SceneFileError (naming file, object and field) and keeps the current scene when the file is bad.
void change_scene(std::string_view name);
// One frame of `step_ticks` unscaled ticks, in the order of docs/lifecycle.md.
void step_frame(std::int64_t step_ticks);
// Polls the web requests and, while any is in flight, waits for it (a short real sleep between polls),
// so that network time is no simulated time. Headless runs call it before every frame.
void settle_web_requests();
// Frees what the frame destroyed (also used after a change_scene outside a frame).
void end_of_frame_cleanup();

// The engine for tests and benchmarks: headless, 60 frames per second of simulated time.
//
//   engine::detail::HeadlessEngine e({.assets_dir = TAROT_TEST_DIR "/engine/core/fixtures"});
//   e.load_scene_now("lifecycle");
//   e.step_seconds(0.5);
class HeadlessEngine {
public:
    struct Options {
        int width = 720, height = 1280;
        std::filesystem::path assets_dir;  // empty: keep assets_dir()
        std::filesystem::path data_dir;    // empty: keep data_dir()
    };
    explicit HeadlessEngine(const Options& options);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    void load_scene_now(std::string_view name);  // change_scene, then the end-of-frame cleanup
    void step_frame();  // settles the web requests first, as the runner does
    void step_frames(int count);
    // The whole number of frames that covers `seconds` (unscaled): 0.5 s is 30 frames.
    void step_seconds(double seconds);
};

}  // namespace engine::detail
