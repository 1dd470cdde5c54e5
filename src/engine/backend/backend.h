// The device-layer contract: what the frame loop asks of a backend. Each backend lives in its own
// folder (backend/headless: no window, fixed time step; backend/sdl: window, GL renderer, audio).
//
// Per frame the runner calls poll_events() (device events go into the input queue with
// push_pointer_down/up/move, push_key, push_text), then frame_step_ticks(), runs the frame, and
// calls present() after the render hooks. The system clipboard is the backend's too
// (platform/clipboard.h asks the current one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

struct BackendConfig {
    std::string title = "tarot";
    int width = 720, height = 1280;  // pixels
    bool offscreen = false;          // render without a display (SDL's offscreen driver)
    // Frames of 1/60 s of simulated time, whatever the clock says (offscreen runs have them anyway).
    bool simulated_time = false;
    // The backend runs in a web page. The page paces the frames (its animation frames), so the
    // backend neither sleeps to the frame rate nor sets the swap interval; sound starts at the
    // user's first touch, click or key (browsers refuse it before one); and there is no system
    // clipboard (SDL's Emscripten video has none and would keep the text to itself).
    bool in_page = false;
};

class Backend {
  public:
    virtual ~Backend() = default;
    [[nodiscard]] virtual std::string_view name() const = 0;
    // Opens the window (or what stands for it). False, with `error` saying why, when it cannot.
    [[nodiscard]] virtual bool init(const BackendConfig& config, std::string& error) = 0;
    // Feeds the device's pending events to the input queue. False when the user closed the window.
    [[nodiscard]] virtual bool poll_events() = 0;
    // The scaled-time step of the frame about to run is this many ticks times the time scale:
    // fixed for headless runs, measured (and paced by the target frame rate) for a window.
    [[nodiscard]] virtual std::int64_t frame_step_ticks() = 0;
    // Draws the frame and shows it.
    virtual void present() = 0;
    // Makes the screen `width` x `height` pixels from the next frame on, as when the user resizes the
    // window. False, with `error`, where the screen cannot change its size.
    [[nodiscard]] virtual bool resize(int width, int height, std::string& error) {
        error = "cannot resize the screen of the " + std::string(name()) + " backend to " +
                std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Writes the next presented frame to a PNG file. False, with `error`, when nothing renders.
    [[nodiscard]] virtual bool capture(const std::filesystem::path& file, std::string& error) = 0;
    // Puts UTF-8 text on the system clipboard. False, with `error`, when there is none.
    [[nodiscard]] virtual bool set_clipboard_text(const std::string& utf8, std::string& error) = 0;
    // The system clipboard's text; nothing when there is no system clipboard.
    [[nodiscard]] virtual std::optional<std::string> clipboard_text() = 0;
    virtual void shutdown() = 0;
};

// No window, nothing drawn, 60 frames per second of simulated time.
[[nodiscard]] std::unique_ptr<Backend> make_headless_backend();

}  // namespace engine::detail
