// Scenes, the frame clock, the screen and the application entry.
//
// Each frame, in order: input; the per-frame hooks (start sequences of components starting this frame
// run first); step sequences due this frame; tweens; a requested scene change (the last request of the
// frame wins: the old scene's objects, components and sequences end, persistent objects stay); render.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Object;

// [SECTION] scenes (assets/scenes/<name>.json)
[[nodiscard]] const std::string& active_scene_name();
// Requests the scene `name` in single mode, applied at the end of this frame, and logs the request
// (`[engine] load_scene("NAME")`). A request for a scene that has no file logs an error and keeps the
// current scene.
void load_scene(std::string_view name);
[[nodiscard]] bool scene_exists(std::string_view name);
// Root objects of the active scene, in order.
[[nodiscard]] std::vector<Object*> scene_roots();
// Roots of the objects kept across scenes.
[[nodiscard]] std::vector<Object*> persistent_roots();

// [SECTION] time (scaled game time unless said otherwise)
[[nodiscard]] double time();                 // seconds since the start, scaled
[[nodiscard]] double delta_time();           // this frame's scaled step
[[nodiscard]] double unscaled_delta_time();  // this frame's step, whatever the time scale
[[nodiscard]] std::int64_t time_ticks();
[[nodiscard]] std::int64_t frame_count();
[[nodiscard]] float time_scale();
void set_time_scale(float scale);
[[nodiscard]] int target_frame_rate();
void set_target_frame_rate(int frames_per_second);

// [SECTION] screen and device
[[nodiscard]] int screen_width();  // pixels
[[nodiscard]] int screen_height();
void set_screen_size(int width, int height);
// True in the one frame that begins after the screen's size changed (the user resized the window):
// layouts made for the old size are made again then.
[[nodiscard]] bool screen_resized_this_frame();
[[nodiscard]] bool touch_screen();  // true on phones: drags start after 40 pixels instead of 10
void set_touch_screen(bool touch);  // the device layer sets it when touch input arrives
// "Linux", "Windows", "macOS", "Android", "iOS".
[[nodiscard]] std::string platform_name();
// Captures the next rendered frame to a PNG; a relative path lands in the data folder. Returns false
// (and logs why) when nothing renders, as in a headless run.
bool capture_screenshot(const std::filesystem::path& file);
// Ends the main loop after this frame.
void quit();

// [SECTION] the application
struct App {
    std::string name = "tarot";
    std::string first_scene = "1_Intro";
    std::function<void()> register_components;  // registers the app's component types
    std::function<void()> on_start;             // after settings, data folder and store are ready
    // One line per field for the runner's `statics` command: name and display value (secrets masked).
    std::function<std::vector<std::pair<std::string, std::string>>()> describe_state;
};
// Parses the command line (--headless, --offscreen, --scene, --script, --seed, --size, --data-dir,
// --settings), runs the main loop and returns the process exit code.
int run(const App& app, int argc, char** argv);

}  // namespace engine
