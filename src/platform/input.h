// Input: the primary pointer (mouse or first finger) and keys, read by components during a frame.
// The device layer feeds it from SDL; the headless runner feeds it from scripts.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {

enum class Key { escape, r, enter, backspace, left, right, up, down, space };  // phone back key = escape

[[nodiscard]] bool key_held(Key key);
[[nodiscard]] bool key_pressed_this_frame(Key key);
[[nodiscard]] bool key_released_this_frame(Key key);

[[nodiscard]] bool pointer_held();
[[nodiscard]] bool pointer_pressed_this_frame();
[[nodiscard]] bool pointer_released_this_frame();
[[nodiscard]] Vec2 pointer_position();  // screen pixels, origin top left, y down

// Feeding input: events are applied at the start of the next frame, in order.
void push_pointer_down(Vec2 screen_position);
void push_pointer_move(Vec2 screen_position);
void push_pointer_up(Vec2 screen_position);
void push_key(Key key, bool down);
void push_text(std::string_view utf8);  // typed text, for the focused text input

[[nodiscard]] bool key_from_name(std::string_view name, Key& key);  // "Escape", "R", ...

}  // namespace engine
