// The engine host's entry points for the runner, the tests and the benchmarks: engine start and stop
// with the built-in components and frame hooks, and the headless engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::detail {

class Backend;

// Resets every engine state (scenes, clock, input, asset caches) and sets the screen size. The first
// start of the process registers the built-in components and hooks the UI toolkit, the tweens and
// the backend's drawing into the frame loop.
void start_engine(int width, int height);
// Destroys every object (destroyed hooks run), ends every sequence and empties the asset caches.
void stop_engine();
// The backend that draws each frame, takes screenshots and holds the system clipboard; nullptr:
// none (nothing is drawn).
void set_backend(Backend* backend);
[[nodiscard]] Backend* current_backend();
// Polls the background work (web requests, speech synthesis) once: real-time runs, every frame.
void poll_background_work();
// Whether any of it is in flight (as of the last poll).
[[nodiscard]] bool background_work_in_flight();
// Polls it and, while any is in flight, waits for it (a short real sleep between polls), so that
// neither network nor synthesis time is simulated time.
// Runs in simulated time call it before every frame.
void settle_background_work();

// The engine for tests and benchmarks: headless, 60 frames per second of simulated time.
//
//   engine::detail::HeadlessEngine e({.assets_dir = TAROT_TEST_DIR "/engine/core/fixtures"});
//   e.load_scene_now("lifecycle");
//   e.step_seconds(0.5);
class HeadlessEngine {
  public:
    struct Options {
        int width = 720, height = 1280;
        std::filesystem::path assets_dir;  // empty: keep assets_dir(); put back when the engine ends
        std::filesystem::path data_dir;    // empty: keep data_dir()
    };
    explicit HeadlessEngine(const Options& options);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    void load_scene_now(std::string_view name);  // change_scene, then the end-of-frame cleanup
    void step_frame();                           // settles the background work first, as the runner does
    void step_frames(int count);
    // The whole number of frames that covers `seconds` (unscaled): 0.5 s is 30 frames.
    void step_seconds(double seconds);

  private:
    std::filesystem::path previous_assets_dir_;  // tests that follow see the assets they had
};

}  // namespace engine::detail
