// SDL's device events as engine input: pointer from the mouse and the first finger, in drawable
// pixels; keys, the phone back key among them; typed and composed text; closing the window.
#include "engine/backend/sdl/sdl_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/input_internal.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace {

using engine::Key;
using engine::Vec2;
using engine::detail::DeviceInput;

// SDL_Event is a union, so e{} zeroes it and any field a test does not set reads as 0. x and y are
// in window units, as SDL reports the mouse, not in drawable pixels.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so the expected pixels come
// from the drawable size alone: x times 1080, y times 1920.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// Committed and composing text live in different members of the union, so the type decides which
// buffer is filled. SDL_strlcpy cuts text that does not fit and still ends it with a zero.
SDL_Event text(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT)
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    else
        SDL_strlcpy(e.edit.text, utf8, sizeof e.edit.text);
    return e;
}

class DeviceInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine's input state is global and would carry held keys or a held pointer into the
        // next test, while gtest builds a new input_ for each one.
        engine::detail::reset_input();
        input_.set_sizes(540, 960, 1080, 1920);  // a high-DPI window: two pixels per window unit
    }
    void TearDown() override { engine::detail::reset_input(); }

    // One call stands for one frame: the whole list is handled first and then applied together, so
    // the "this frame" checks after it see all its events. The expectation on handle also means
    // that close events cannot go through here.
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) EXPECT_TRUE(input_.handle(e));
        engine::detail::apply_input_events(1.0 / 60);
    }

    DeviceInput input_;
};

TEST_F(DeviceInputTest, TheLeftMouseButtonIsThePointerInDrawablePixels) {
    // The drawable is twice the window in both directions: 100 * 1080 / 540 = 200 and 200 * 1920 /
    // 960 = 400.
    feed({mouse_button(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(engine::pointer_pressed_this_frame());
    EXPECT_EQ(engine::pointer_position(), (Vec2{200, 400}));
    // The release carries its own position, so the pointer ends at (220, 420) without a motion
    // event in between.
    feed({mouse_button(SDL_MOUSEBUTTONUP, 110, 210)});
    EXPECT_TRUE(engine::pointer_released_this_frame());
    EXPECT_FALSE(engine::pointer_held());
    EXPECT_EQ(engine::pointer_position(), (Vec2{220, 420}));
}

TEST_F(DeviceInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreLeftOut) {
    // Each event has a single reason to be dropped: the first is a real mouse with the wrong
    // button, the second the left button with the id SDL gives to mouse events it makes from
    // touches. Taking the second would count a touch twice, as finger and as mouse.
    feed({mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
          mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(engine::pointer_held());
}

TEST_F(DeviceInputTest, TheFirstFingerDrivesThePointerUntilItLifts) {
    EXPECT_FALSE(engine::touch_screen());
    // Finger 7 comes first and leads: 0.5 * 1080 = 540 and 0.25 * 1920 = 480. Finger 8 would have
    // put the pointer at (972, 1728).
    feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
    EXPECT_TRUE(engine::touch_screen()) << "a finger makes this a touch screen: drags start later";
    // Puts the flag back to the value the test began with.
    engine::set_touch_screen(false);
    EXPECT_TRUE(engine::pointer_held());
    EXPECT_EQ(engine::pointer_position(), (Vec2{540, 480}));

    feed({finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), finger(SDL_FINGERUP, 8, 0.1f, 0.1f)});
    EXPECT_TRUE(engine::pointer_held()) << "the second finger lifting does not release the pointer";
    EXPECT_EQ(engine::pointer_position(), (Vec2{540, 480}));

    // Motion and lift fall in the same frame, and both count: the release is seen, and y has moved
    // to 0.5 * 1920 = 960.
    feed({finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    EXPECT_TRUE(engine::pointer_released_this_frame());
    EXPECT_EQ(engine::pointer_position(), (Vec2{540, 960}));

    feed({finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f)});
    EXPECT_TRUE(engine::pointer_pressed_this_frame()) << "once the first finger lifted, the next one leads";
}

TEST_F(DeviceInputTest, SdlKeysMapToTheEngineKeys) {
    // nullopt stands for a key the engine has no use for. Two pairs share one engine key: escape
    // with the back key, and return with the keypad's enter.
    const struct {
        SDL_Keycode sdl;
        std::optional<Key> engine;
    } cases[] = {
        {SDLK_ESCAPE, Key::escape}, {SDLK_AC_BACK, Key::escape}, {SDLK_r, Key::r},
        {SDLK_RETURN, Key::enter},  {SDLK_KP_ENTER, Key::enter}, {SDLK_BACKSPACE, Key::backspace},
        {SDLK_LEFT, Key::left},     {SDLK_RIGHT, Key::right},    {SDLK_UP, Key::up},
        {SDLK_DOWN, Key::down},     {SDLK_SPACE, Key::space},    {SDLK_a, std::nullopt},
        {SDLK_F1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::detail::engine_key(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
}

TEST_F(DeviceInputTest, TheBackKeyIsHeldAsEscapeAndRepeatsAreNotPresses) {
    feed({key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_TRUE(engine::key_pressed_this_frame(Key::escape));
    // SDL sends further SDL_KEYDOWN events with repeat set while a key stays down. They must leave
    // the key held without counting as a new press.
    feed({key(SDL_KEYDOWN, SDLK_AC_BACK, 1)});
    EXPECT_TRUE(engine::key_held(Key::escape));
    EXPECT_FALSE(engine::key_pressed_this_frame(Key::escape));
    feed({key(SDL_KEYUP, SDLK_AC_BACK)});
    EXPECT_TRUE(engine::key_released_this_frame(Key::escape));
}

TEST_F(DeviceInputTest, ComposedTextShowsUntilTheInputMethodCommitsIt) {
    // Each editing event carries the whole composition, so the second replaces the first instead
    // of being appended. None of it counts as typed text yet.
    feed({text(SDL_TEXTEDITING, "ㅎ"), text(SDL_TEXTEDITING, "하")});
    EXPECT_EQ(input_.composition(), "하");
    EXPECT_EQ(engine::text_typed_this_frame(), "");
    // The commit alone has to empty the composition; no empty editing event follows it here.
    feed({text(SDL_TEXTINPUT, "한")});
    EXPECT_EQ(input_.composition(), "");
    EXPECT_EQ(engine::text_typed_this_frame(), "한");
}

TEST_F(DeviceInputTest, ClosingTheWindowOrQuittingAsksToClose) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    // handle returns false to ask for closing, so these events are passed to it directly rather
    // than through feed.
    EXPECT_FALSE(input_.handle(close));
    EXPECT_FALSE(input_.handle(quit));
    // This has the same event type as the close event above, so the answer has to depend on
    // window.event and not on the type alone.
    EXPECT_TRUE(input_.handle(resized));
}

}  // namespace
