// Input: the primary pointer (mouse or first finger) and keys, read by components during a frame.
// The device layer feeds it from SDL; the headless runner feeds it from scripts.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {

enum class Key { escape, r, enter, backspace, left, right, up, down, space };  // phone back key = escape

// Down in this frame: held from an earlier one, or pressed in this frame's input even when it was
// released again before the frame ran (a quick tap between two frames still counts, for one frame).
[[nodiscard]] bool key_held(Key key);
[[nodiscard]] bool key_pressed_this_frame(Key key);
[[nodiscard]] bool key_released_this_frame(Key key);
// For shortcuts on keys that also type: true in the one frame in which the key's present hold
// reaches `seconds` of unscaled time, false in every other. A hold during which a text input had
// the focus in any frame is typing and never reaches it (R types ㄱ on a Korean keyboard).
[[nodiscard]] bool key_held_for(Key key, double seconds);

[[nodiscard]] bool pointer_held();
[[nodiscard]] bool pointer_pressed_this_frame();
[[nodiscard]] bool pointer_released_this_frame();
[[nodiscard]] Vec2 pointer_position();  // screen pixels, origin top left, y down
// The mouse wheel turned this frame, in notches: positive away from the user (to see what lies
// above), negative towards; 0 when it did not turn. Fractions come from precise wheels and pads.
[[nodiscard]] float wheel_this_frame();
// The text typed this frame (UTF-8, from push_text events), empty when none. Read by the focused text input.
[[nodiscard]] std::string_view text_typed_this_frame();

// Feeding input: events are applied at the start of the next frame, in order.
void push_pointer_down(Vec2 screen_position);
void push_pointer_move(Vec2 screen_position);
void push_pointer_up(Vec2 screen_position);
void push_wheel(float notches);
void push_key(Key key, bool down);
void push_text(std::string_view utf8);  // typed text, for the focused text input

// "Escape", "R", "Enter", "Backspace", "Left", "Right", "Up", "Down", "Space"; any letter case.
[[nodiscard]] bool key_from_name(std::string_view name, Key& key);
[[nodiscard]] std::string_view key_name(Key key);

}  // namespace engine
