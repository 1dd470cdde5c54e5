// Taps, button messages and the text input of the UI toolkit (platform/ui.h). The pointer is read
// once per frame in the input phase, right after the frame's input events are applied:
//   press    remembers where it went down and which hit volume lay topmost there; ends a text focus
//            elsewhere
//   held     keeps the farthest distance travelled from the press point; once that passes the drag
//            threshold, a press that began inside a UIScrollView moves its content with the pointer
//   release  a tap when the travel is within the drag threshold and the topmost hit volume under the
//            release point is the pressed one: it focuses a UIInput there and sends its button messages
//   wheel    scrolls the UIScrollView under the pointer (the one of its topmost hit volume), one
//            wheel_step_units a notch (or one of its steps), settling on a step after a drag too
// Then the focused text input takes the frame's typed text and keys, and the holds of the keys down
// count as typing (platform/input.h, key_held_for). No libraries.
#include "engine/ui/buttons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/input_internal.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace engine {
namespace {

UIInput* focused_now = nullptr;

struct Press {
    bool active = false;
    Vec2 at{};
    Vec2 last{};  // where the pointer was in the previous frame of the press
    float travel = 0;
    Object* object = nullptr;        // compared, never followed: it may be gone by the release
    std::string path;                // with the pointer, tells a new object at the same address apart
    UIScrollView* scroll = nullptr;  // followed only while UIScrollView::alive says so
};
Press press;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

constexpr float wheel_step_units = 96;

// A notch away from the user shows what lies above: the content moves down (or right, for a view
// that scrolls only sideways).
void on_wheel(float notches) {
    const Object* hit = ui_hit_test(pointer_position());
    UIScrollView* view = hit ? UIScrollView::of(*hit) : nullptr;
    if (!view) return;
    const float step = -notches * (view->step_units > 0 ? view->step_units : wheel_step_units);
    view->drag_by(view->vertical ? Vec2{0, step} : Vec2{-step, 0});
    view->settle_on_step();
}

void tap(Object& hit) {
    if (auto* input = hit.get_component<UIInput>(); input && input->active_and_enabled()) input->focus();
    for (UIButtonMessage* message : hit.get_components<UIButtonMessage>()) {
        if (hit.destroyed()) return;
        if (!message->removed()) message->send();
    }
}

void on_press() {
    const Vec2 at = pointer_position();
    Object* hit = ui_hit_test(at);
    press = {true, at, at, 0, hit, hit ? hit->path() : std::string(), hit ? UIScrollView::of(*hit) : nullptr};
    if (focused_now && hit != &focused_now->object()) focused_now->unfocus();
}

void on_release() {
    press.active = false;
    if (press.travel > ui_drag_threshold() && UIScrollView::alive(press.scroll))
        press.scroll->settle_on_step();
    if (press.travel > ui_drag_threshold() || !press.object) return;
    Object* hit = ui_hit_test(pointer_position());
    if (hit && hit == press.object && hit->path() == press.path) tap(*hit);
}

}  // namespace

std::size_t UIButtonMessage::send() {
    if (!enabled() || function_name.empty()) return 0;
    Object& to = target ? *target : object();
    const std::size_t n = to.send_message(function_name, &object());
    if (n == 0)
        log_engine("UIButtonMessage on \"" + object().path() + "\": no component of \"" + to.path() +
                   "\" has the handler \"" + function_name +
                   "\"; check the button's target and function_name");
    return n;
}

void UIButtonMessage::describe(TypeBuilder<UIButtonMessage>& t) {
    t.field("target", &UIButtonMessage::target);
    t.field("function_name", &UIButtonMessage::function_name);
}

UIInput::~UIInput() { unfocus(); }

void UIInput::update() {
    if (label) label->text = value;
}

void UIInput::focus() { focused_now = this; }

void UIInput::unfocus() {
    if (focused_now == this) focused_now = nullptr;
}

bool UIInput::focused() const noexcept { return focused_now == this; }

namespace {

// The first `limit` characters of a UTF-8 text (counting lead bytes).
void keep_chars(std::string& text, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars++ == limit) {
            text.erase(i);
            return;
        }
    }
}

}  // namespace

void UIInput::take_typing() {
    value += text_typed_this_frame();
    if (character_limit > 0) keep_chars(value, static_cast<std::size_t>(character_limit));
    if (key_pressed_this_frame(Key::backspace) && !value.empty()) {
        std::size_t cut = value.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
            --cut;  // UTF-8 continuation
        value.erase(cut);
    }
    if (key_pressed_this_frame(Key::enter)) unfocus();
}

void UIInput::describe(TypeBuilder<UIInput>& t) {
    t.field("label", &UIInput::label);
    t.field("value", &UIInput::value);
    t.field("character_limit", &UIInput::character_limit);
}

UIInput* focused_input() { return focused_now; }

namespace detail {

void dispatch_ui_pointer() {
    if (focused_now && !focused_now->active_and_enabled()) focused_now->unfocus();
    if (pointer_pressed_this_frame()) on_press();
    if (press.active) {
        const Vec2 now = pointer_position();
        press.travel = std::max(press.travel, distance(now, press.at));
        if (press.travel > ui_drag_threshold() && UIScrollView::alive(press.scroll)) {
            const Vec2 from = screen_to_ui(press.last), to = screen_to_ui(now);
            press.scroll->drag_by({to.x - from.x, to.y - from.y});
        }
        press.last = now;
    }
    if (pointer_released_this_frame() && press.active) on_release();
    if (const float notches = wheel_this_frame(); notches != 0) on_wheel(notches);
    if (!focused_now) return;
    keys_went_to_text_input();  // what the keys do now is typing, not shortcuts
    focused_now->take_typing();
}

}  // namespace detail
}  // namespace engine
