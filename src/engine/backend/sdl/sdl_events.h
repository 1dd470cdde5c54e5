// SDL's device events as the engine's input: the mouse and the first finger as the primary pointer
// (in drawable pixels, origin top left), keys (the phone back key is Escape), typed text and the
// text an input method is composing, for the focused text input.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/input.h"

namespace engine::detail {

// The engine key of an SDL key, if it is one the engine knows.
[[nodiscard]] std::optional<Key> engine_key(SDL_Keycode key);

class DeviceInput {
  public:
    // The window's size in its own coordinates and in drawable pixels (they differ on high-DPI screens).
    void set_sizes(int window_width, int window_height, int pixel_width, int pixel_height);
    // Queues what the event means for the engine. False when it asks to close the window.
    [[nodiscard]] bool handle(const SDL_Event& event);
    // Starts SDL's text input (and so the input method, or a phone's keyboard) while a text input
    // has the focus, placed at that input, and stops it when none has.
    void follow_focus();
    // The text being composed with an input method, not typed yet.
    [[nodiscard]] const std::string& composition() const noexcept { return composition_; }

  private:
    [[nodiscard]] Vec2 from_window(float x, float y) const;
    void handle_finger(const SDL_TouchFingerEvent& finger);

    float scale_x_ = 1, scale_y_ = 1;
    int pixel_width_ = 1, pixel_height_ = 1;
    std::optional<SDL_FingerID> primary_finger_;
    std::string composition_;
    bool text_input_on_ = false;
};

}  // namespace engine::detail
