// SDL events to engine input (engine/backend/sdl/sdl_events.h).
//
// Mouse events that SDL makes up from touches are left out (the fingers are read themselves), and
// only the first finger down drives the pointer until it lifts; the others are ignored.
//
// Libraries: SDL2.
#include "engine/backend/sdl/sdl_events.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/ui.h"

namespace engine::detail {

// Turns SDL events into queued engine input, with pointer positions in drawable pixels. handle()
// sorts each event by its type: mouse positions go through the scale kept by set_sizes(), finger
// positions through the pixel size, keys through engine_key(), and composed text is kept in
// composition_ until typed text replaces it. follow_focus() works apart from the events: it
// compares the focused input with text_input_on_ and starts or stops SDL's text input when they
// disagree. Sizes must be set before events are handled, since mouse, fingers and the text
// rectangle all depend on them.
std::optional<Key> engine_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::escape;
        case SDLK_r:
            return Key::r;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_BACKSPACE:
            return Key::backspace;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        case SDLK_SPACE:
            return Key::space;
        default:
            return std::nullopt;
    }
}

void DeviceInput::set_sizes(int window_width, int window_height, int pixel_width, int pixel_height) {
    // Sizes below 1 are raised to 1, so the scales never divide by zero or become zero themselves;
    // follow_focus() divides by them. A window 400 wide with 800 drawable pixels gives a scale of
    // 2.
    pixel_width_ = std::max(1, pixel_width);
    pixel_height_ = std::max(1, pixel_height);
    scale_x_ = static_cast<float>(pixel_width_) / static_cast<float>(std::max(1, window_width));
    scale_y_ = static_cast<float>(pixel_height_) / static_cast<float>(std::max(1, window_height));
}

Vec2 DeviceInput::from_window(float x, float y) const { return {x * scale_x_, y * scale_y_}; }

void DeviceInput::handle_finger(const SDL_TouchFingerEvent& f) {
    // SDL gives finger positions as fractions of the window, so they take the pixel size and not
    // the mouse scale: 0.5 on an 800 pixel width is 400.
    const Vec2 p{f.x * static_cast<float>(pixel_width_), f.y * static_cast<float>(pixel_height_)};
    if (f.type == SDL_FINGERDOWN && !primary_finger_) {
        primary_finger_ = f.fingerId;
        set_touch_screen(true);
        push_pointer_down(p);
        return;
    }
    // A second finger's down event also ends here, because its id differs from the primary one.
    if (!primary_finger_ || *primary_finger_ != f.fingerId) return;
    if (f.type == SDL_FINGERMOTION) {
        push_pointer_move(p);
    } else if (f.type == SDL_FINGERUP) {
        push_pointer_up(p);
        // Frees the place for the next finger that goes down. A finger already resting on the
        // screen does not take over, as its later events are no down events.
        primary_finger_.reset();
    }
}

bool DeviceInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            return e.window.event != SDL_WINDOWEVENT_CLOSE;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                push_pointer_down(
                    from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                push_pointer_up(from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                push_pointer_move(
                    from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            // Flipped scrolling reports the opposite sign; negating it gives push_wheel() the same
            // sign for the same turn of the wheel.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                push_wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                       : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handle_finger(e.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key counts as one press and one release; the repeats between them are
            // dropped.
            if (e.key.repeat) break;
            if (const auto key = engine_key(e.key.keysym.sym)) push_key(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            // The typed text takes the place of what was being composed, which would otherwise
            // still be shown beside it.
            composition_.clear();
            push_text(e.text.text);
            break;
        case SDL_TEXTEDITING:
            composition_ = e.edit.text;
            break;
        default:
            break;
    }
    return true;
}

void DeviceInput::follow_focus() {
    const UIInput* input = focused_input();
    if (!input) {
        if (text_input_on_) SDL_StopTextInput();
        text_input_on_ = false;
        composition_.clear();
        return;
    }
    if (text_input_on_) return;
    text_input_on_ = true;
    if (input->label) {  // where the input method shows its candidates, in window coordinates
        // The bounds start inside out, so the first corner replaces all four and the later ones
        // widen the box.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2 c : input->label->ui_corners()) {
            const Vec2 p = ui_to_screen(c);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Dividing by the scale undoes from_window(): pixel 400 at scale 2 is window coordinate
        // 200. The size is rounded up so that a fraction of a unit is not cut off.
        SDL_Rect r{static_cast<int>(x0 / scale_x_), static_cast<int>(y0 / scale_y_),
                   static_cast<int>(std::ceil((x1 - x0) / scale_x_)),
                   static_cast<int>(std::ceil((y1 - y0) / scale_y_))};
        SDL_SetTextInputRect(&r);
    }
    SDL_StartTextInput();
}

}  // namespace engine::detail
