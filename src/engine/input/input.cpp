// Input state of the primary pointer and the keys. The device layer and the headless runner push
// events; apply_input_events() applies them, in order, at the start of each frame, so every
// component of a frame sees the same state. Each key's present hold is timed in unscaled seconds
// from the frame it went down in, and marked as typing once a text input had the focus during it.
#include "platform/input.h"

#include <array>
#include <cctype>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/input_internal.h"

namespace engine {
namespace {

constexpr std::size_t key_count = static_cast<std::size_t>(Key::space) + 1;
constexpr std::array<std::string_view, key_count> key_names{"Escape", "R",  "Enter", "Backspace", "Left",
                                                            "Right",  "Up", "Down",  "Space"};

struct PointerEvent {
    enum Kind { down, move, up } kind;
    Vec2 position;
};
struct KeyEvent {
    Key key;
    bool down;
};
struct TextEvent {
    std::string text;
};
struct WheelEvent {
    float notches;
};
using Event = std::variant<PointerEvent, KeyEvent, TextEvent, WheelEvent>;

struct InputState {
    std::vector<Event> queue;
    bool pointer_held = false, pointer_pressed = false, pointer_released = false;
    Vec2 pointer_position{};
    std::array<bool, key_count> held{}, pressed{}, released{};
    // The present hold's length, counted in frame steps from the frame the key went down in (one
    // step then), in this frame and in the last; and whether it went to a text input.
    std::array<double, key_count> hold_s{}, hold_before_s{};
    std::array<bool, key_count> hold_typed{};
    double step_s = 0;  // this frame's unscaled step
    std::string typed;
    float wheel = 0;
};

InputState& state() {
    static InputState s;
    return s;
}

std::size_t index(Key key) { return static_cast<std::size_t>(key); }

// Only a change of the held flag counts as a press or release, so a second down merely moves the
// pointer. A down and an up in the same frame set both flags and leave the pointer not held.
void apply(InputState& s, const PointerEvent& e) {
    s.pointer_position = e.position;
    if (e.kind == PointerEvent::down && !s.pointer_held) {
        s.pointer_held = true;
        s.pointer_pressed = true;
    } else if (e.kind == PointerEvent::up && s.pointer_held) {
        s.pointer_held = false;
        s.pointer_released = true;
    }
}

void apply(InputState& s, const KeyEvent& e) {
    const std::size_t i = index(e.key);
    if (e.down && !s.held[i]) {
        s.pressed[i] = true;
        s.hold_s[i] = s.step_s;
        s.hold_before_s[i] = 0;
        s.hold_typed[i] = false;
    }
    if (!e.down && s.held[i]) s.released[i] = true;
    s.held[i] = e.down;
}

void apply(InputState& s, const TextEvent& e) { s.typed += e.text; }

void apply(InputState& s, const WheelEvent& e) { s.wheel += e.notches; }

}  // namespace

bool key_held(Key key) { return state().held[index(key)] || state().pressed[index(key)]; }
bool key_pressed_this_frame(Key key) { return state().pressed[index(key)]; }
bool key_released_this_frame(Key key) { return state().released[index(key)]; }
bool key_held_for(Key key, double seconds) {
    const InputState& s = state();
    const std::size_t i = index(key);
    constexpr double slack = 1e-9;  // sums of frame steps land a hair either side of round values
    return s.held[i] && !s.hold_typed[i] && s.hold_s[i] + slack >= seconds &&
           s.hold_before_s[i] + slack < seconds;
}

bool pointer_held() { return state().pointer_held; }
bool pointer_pressed_this_frame() { return state().pointer_pressed; }
bool pointer_released_this_frame() { return state().pointer_released; }
Vec2 pointer_position() { return state().pointer_position; }
float wheel_this_frame() { return state().wheel; }

void push_pointer_down(Vec2 p) { state().queue.emplace_back(PointerEvent{PointerEvent::down, p}); }
void push_pointer_move(Vec2 p) { state().queue.emplace_back(PointerEvent{PointerEvent::move, p}); }
void push_pointer_up(Vec2 p) { state().queue.emplace_back(PointerEvent{PointerEvent::up, p}); }
void push_wheel(float notches) { state().queue.emplace_back(WheelEvent{notches}); }
void push_key(Key key, bool down) { state().queue.emplace_back(KeyEvent{key, down}); }
void push_text(std::string_view utf8) { state().queue.emplace_back(TextEvent{std::string(utf8)}); }
std::string_view text_typed_this_frame() { return state().typed; }

bool key_from_name(std::string_view name, Key& key) {
    for (std::size_t i = 0; i < key_count; ++i) {
        const std::string_view n = key_names[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t c = 0; c < n.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(n[c])) ==
                   std::tolower(static_cast<unsigned char>(name[c]));
        if (same) {
            key = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

std::string_view key_name(Key key) { return key_names[index(key)]; }

namespace detail {

void apply_input_events(double step_seconds) {
    InputState& s = state();
    s.pointer_pressed = s.pointer_released = false;
    s.pressed.fill(false);
    s.released.fill(false);
    s.typed.clear();
    s.wheel = 0;
    s.step_s = step_seconds;
    for (std::size_t i = 0; i < key_count; ++i) {
        s.hold_before_s[i] = s.hold_s[i];
        if (s.held[i]) s.hold_s[i] += step_seconds;
    }
    std::vector<Event> events;
    events.swap(s.queue);
    for (const Event& e : events) std::visit([&](const auto& ev) { apply(s, ev); }, e);
}

void keys_went_to_text_input() {
    InputState& s = state();
    for (std::size_t i = 0; i < key_count; ++i)
        if (s.held[i] || s.pressed[i]) s.hold_typed[i] = true;
}

// Held keys are dropped without a release being reported.
void reset_input() { state() = InputState{}; }

}  // namespace detail
}  // namespace engine
