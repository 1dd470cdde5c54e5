// The UI toolkit: a portrait virtual screen of 720 x 1280 units under a UIRoot, its widgets, button
// messages and the toolkit's tween components.
//
// Index: [SECTION] UI space, [SECTION] widgets, [SECTION] text, [SECTION] buttons and input,
//        [SECTION] tween components, [SECTION] drawing and hit testing, [SECTION] scene-file enums
//
// UI space: an object under a UIRoot lives in UI units, relative to the root's object: origin at the
// centre of the screen, y up, 1280 units from the bottom of the screen to its top whatever its size
// (the virtual screen scales by height: s = screen height / 1280 pixels per unit; a UI point (x, y)
// is the screen pixel (w / 2 + x s, h / 2 - y s), origin top left, y down).
//
// Draw order: widgets draw back to front by the depth of their panel (the nearest UIPanel on the
// object or above it; none counts as depth 0), then by their own depth, then in hierarchy order.
//
// Taps: a press and a release on the same box hit volume (an enabled BoxCollider on an active UI
// object; its x-y extent counts), the topmost under the pointer by draw order. A press that travels
// more than 10 pixels (40 on a touch screen) before its release is a drag and taps nothing. A tap
// makes every enabled UIButtonMessage on the tapped object call its handler, and focuses a UIInput.
// A drag that starts inside a UIScrollView scrolls its content.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/easing.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {

// [SECTION] UI space
class UIRoot : public Component {
  public:
    static constexpr float virtual_width = 720;
    static constexpr float virtual_height = 1280;
};

// Screen pixels per UI unit: screen height / 1280.
[[nodiscard]] float ui_pixels_per_unit();
[[nodiscard]] Vec2 ui_to_screen(Vec2 ui_point);
[[nodiscard]] Vec2 screen_to_ui(Vec2 screen_point);
// The UIRoot on the object or its nearest ancestor with one; nullptr for objects outside the UI.
[[nodiscard]] UIRoot* ui_root_of(const Object& object);
// The object's local space to UI units of its root (the identity for objects outside the UI).
[[nodiscard]] Mat4 ui_transform(const Object& object);

// An axis-aligned rectangle.
struct UIRect {
    float x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= x_min && p.x <= x_max && p.y >= y_min && p.y <= y_max;
    }
    [[nodiscard]] Vec2 center() const { return {(x_min + x_max) / 2, (y_min + y_max) / 2}; }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};
// The smallest rectangle around the points.
[[nodiscard]] UIRect ui_bounds(const std::array<Vec2, 4>& corners);

// [SECTION] widgets
enum class Pivot { top_left, top, top_right, left, center, right, bottom_left, bottom, bottom_right };

// A rectangle of UI: size, pivot, colour and depth. Draws nothing by itself; the widgets below do.
class UIWidget : public Component {
  public:
    float width = 100, height = 100;
    Pivot pivot = Pivot::center;  // the point of the rectangle that sits at the object's position
    Color color{};
    int depth = 0;
    static void describe(TypeBuilder<UIWidget>& t);

    // Width and height in UI units (a label measures its text).
    [[nodiscard]] virtual Vec2 size() const { return {width, height}; }
    // The rectangle in the object's own space, placed by the pivot.
    [[nodiscard]] UIRect local_rect() const;
    // Its corners in UI units: bottom left, bottom right, top right, top left.
    [[nodiscard]] std::array<Vec2, 4> ui_corners() const;
    // The colour with its alpha multiplied by the alpha of every panel on the object and above it.
    [[nodiscard]] Color final_color() const;
    // The depth of its panel (0 without one), which sorts before its own depth.
    [[nodiscard]] int panel_depth() const;

  protected:
    // The widget fields, for the describe() of widget types.
    template <class T>
    static void describe_rect(TypeBuilder<T>& t);
};

// Groups widgets: its alpha multiplies theirs (and that of panels inside it), its depth sorts them,
// and with clipping on it shows only what lies inside its clip rectangle (scroll areas).
class UIPanel : public Component {
  public:
    float alpha = 1;
    int depth = 0;
    bool clipping = false;
    Vec3 clip_center{};            // in the panel object's space; x and y count
    Vec3 clip_size{720, 1280, 0};  // width and height
    static void describe(TypeBuilder<UIPanel>& t);

    // alpha times the alphas of the panels above.
    [[nodiscard]] float final_alpha() const;
    // The clip rectangle in UI units (the bounds of its transformed corners); nothing without clipping.
    [[nodiscard]] std::optional<UIRect> ui_clip_rect() const;
};

// Shows a texture, stretched over its rectangle, tinted by its final colour; a plain rectangle of its
// colour when it has no texture.
class UITexture : public UIWidget {
  public:
    TextureRef texture;
    static void describe(TypeBuilder<UITexture>& t);
};

// A texture widget for interface art (buttons, frames, icons); drawn as UITexture.
class UISprite : public UITexture {
  public:
    static void describe(TypeBuilder<UISprite>& t);
};

// [SECTION] text
enum class TextAlign { left, center, right };

// A text in one font and size. Its size is the measured size of its text (the widget's width and
// height fields are not used): the widest line and the height of all lines, in UI units, where one
// UI unit is one pixel of a font_size font. With max_width above 0 lines wrap at that width (at
// spaces, or between any two characters of text without spaces, as Korean is written); a text that
// wraps measures max_width wide. "\n" breaks lines; "\r" is not drawn.
class UILabel : public UIWidget {
  public:
    static constexpr std::string_view default_font = "NanumGothic.ttf";  // a system font

    std::string text;
    FontRef font;  // empty: NanumGothic
    int font_size = 32;
    TextAlign alignment = TextAlign::left;
    float max_width = 0;  // 0: no wrapping
    static void describe(TypeBuilder<UILabel>& t);

    [[nodiscard]] Vec2 size() const override;
    // The file of the font used (the label's font, else NanumGothic).
    [[nodiscard]] std::string font_path() const;

  private:
    struct Measure {
        std::string text, font;
        int font_size = 0;
        float max_width = 0;
        Vec2 size{};
    };
    mutable Measure measure_;
};

// The size of `utf8` set in the font file at `font_size` pixels, wrapped at max_width when above 0
// (see UILabel). A font that cannot be opened is logged once, naming the file, and NanumGothic is
// used instead. Works without a window.
[[nodiscard]] Vec2 ui_measure_text(std::string_view utf8, const std::string& font_path, int font_size,
                                   float max_width);
// The label's text as an image of `pixels_per_unit` screen pixels per UI unit: white, with the glyph
// coverage in alpha, lines aligned as the label says; tint it with the label's final colour. Its
// width and height in pixels are about the label's size times pixels_per_unit. Nullptr for no text.
[[nodiscard]] TextureRef ui_render_label(const UILabel& label, float pixels_per_unit);

// [SECTION] buttons and input
// On a tap of its object: calls the handler `function_name` on every component of `target` that has
// one (the button's own object when target is empty), passing the tapped object. A disabled one
// sends nothing.
class UIButtonMessage : public Component {
  public:
    Object* target = nullptr;
    std::string function_name;
    static void describe(TypeBuilder<UIButtonMessage>& t);

    // What a tap does; returns how many handlers ran.
    std::size_t send();
};

// A text input: a tap on its object (which needs a box hit volume) focuses it, a press anywhere else
// ends the focus. While focused, typed text is appended (up to character_limit Unicode characters,
// when above 0; the rest of a typing is dropped), Backspace removes the last character and Enter ends
// the focus. Its label shows the value.
class UIInput : public Component {
  public:
    UILabel* label = nullptr;
    std::string value;
    int character_limit = 0;  // 0: none
    static void describe(TypeBuilder<UIInput>& t);
    UIInput() = default;
    UIInput(const UIInput&) = default;  // a copy is not focused
    ~UIInput() override;

    void update() override;
    void focus();
    void unfocus();
    [[nodiscard]] bool focused() const noexcept;
    // Applies this frame's typed text and keys (the engine calls it for the focused input).
    void take_typing();
};
[[nodiscard]] UIInput* focused_input();

// A scroll area: a drag that starts on a hit volume inside its object, or the mouse wheel turned
// over one, moves `content` along the enabled axes. While scrolling, the content is kept over the
// clip rectangle of the UIPanel on the same object: a content longer than the rectangle stops at its
// ends, a shorter one keeps its top (left) edge at the rectangle's. No momentum.
//
// `scroll_bar` (optional, an object with a widget outside `content`) shows, every frame, that a
// vertical content goes on: it is active only while the content is taller than the clip rectangle
// and lies over part of it, its widget is as tall as the visible share of the rectangle, and it
// stands where the view is along the content (at the top of the rectangle when the content's top
// shows). Its x stays as laid out.
//
// With `step_units` above 0 a vertical content rests on whole steps from its start: a wheel notch
// moves it one step, and a drag's release settles it on the nearest step. A text whose lines lie
// that far apart, in a clip rectangle a whole number of steps tall, then never shows a line cut.
class UIScrollView : public Component {
  public:
    static constexpr float least_bar_units = 48;  // the shortest a scroll bar gets, in UI units

    Object* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    Object* scroll_bar = nullptr;
    float step_units = 0;  // 0: the content rests anywhere
    static void describe(TypeBuilder<UIScrollView>& t);
    UIScrollView();
    UIScrollView(const UIScrollView& other);
    ~UIScrollView() override;

    void update() override;

    // Moves the content by a step in UI units (masked by the axes), then keeps it over the clip rectangle.
    void drag_by(Vec2 ui_step);
    // Moves the content so that its top (left) edge lies on the clip rectangle's: the view's start.
    void scroll_to_start();
    // With step_units: moves the content to the nearest whole step from its start (a drag's end).
    void settle_on_step();
    // Along the vertical axis, in UI units: the height of the content and of the clip rectangle,
    // and how far the content's top stands above the clip's (0 at rest, up to content - view). For
    // a scroll bar; nothing without content or clip.
    struct Span {
        float content = 0, view = 0, scrolled = 0;
    };
    [[nodiscard]] std::optional<Span> vertical_span() const;
    // The scroll view that a press on `pressed` drags (on it or its nearest ancestor with one), or nullptr.
    [[nodiscard]] static UIScrollView* of(const Object& pressed);
    [[nodiscard]] static bool alive(const UIScrollView* view);
};

// [SECTION] tween components
enum class TweenStyle { once, loop, ping_pong };

namespace detail {
// A renderer's material that a tween component has made its object's own at its first change (so that
// other objects sharing the material keep their colour). A copy of the component starts without one.
struct OwnedMaterial {
    MaterialRef material;
    OwnedMaterial() = default;
    OwnedMaterial(const OwnedMaterial&) {}
    OwnedMaterial& operator=(const OwnedMaterial&) {
        material.reset();
        return *this;
    }
};
}  // namespace detail

// The base of the toolkit's tweens: drives one value from `from` to `to` over `duration` seconds
// along `ease` while the component is enabled. once: stops at the end and disables itself; loop:
// starts over; ping_pong: turns back at each end. The progress (0 at from, 1 at to) is kept while the
// component is disabled, so enabling it again goes on where it stopped. Time is scaled game time, or
// unscaled with ignore_time_scale. A tween first moves in the frame after it is played or enabled.
class UITweener : public Component {
  public:
    float duration = 1;
    TweenStyle style = TweenStyle::once;
    Ease ease = Ease::linear;
    bool ignore_time_scale = true;

    void update() override;
    // Enables the component and runs forward from its present progress (to the end for once).
    void play_forward();
    // Back to the beginning of its direction: the start value is set at once.
    void reset_to_beginning();
    // Jumps to the end of its direction at once and disables the component.
    void finish();
    [[nodiscard]] float progress() const noexcept { return static_cast<float>(progress_); }

  protected:
    // Binds the fields every tween has in scene files: `from` and `to` of T, then the timing.
    template <class T>
    static void describe_tween(TypeBuilder<T>& t);
    // Sets the driven value for the eased progress e (0 = from, 1 = to; may overshoot).
    virtual void apply(float e) = 0;

  private:
    void sample();

    double progress_ = 0;  // double, and snapped to the ends, so that frames add up to whole durations
    double direction_ = 1;
    bool started_ = false;
    std::int64_t last_frame_ = -1;  // the frame it was played or started in: it does not advance then
};

// Alpha of the UIPanel on the object, else of its UIWidget, else of the colour of its renderer's
// first material (which becomes the object's own copy at the first change).
class TweenAlpha : public UITweener {
  public:
    float from = 1, to = 1;
    static void describe(TypeBuilder<TweenAlpha>& t);
    [[nodiscard]] float value() const;
    void set_value(float alpha);

  protected:
    void apply(float e) override;

  private:
    detail::OwnedMaterial material_;
};

// Colour of the UIWidget on the object, else of its renderer's first material.
class TweenColor : public UITweener {
  public:
    Color from{}, to{};
    static void describe(TypeBuilder<TweenColor>& t);
    [[nodiscard]] Color value() const;
    void set_value(Color color);

  protected:
    void apply(float e) override;

  private:
    detail::OwnedMaterial material_;
};

class TweenScale : public UITweener {  // local scale
  public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};
    static void describe(TypeBuilder<TweenScale>& t);

  protected:
    void apply(float e) override;
};

class TweenPosition : public UITweener {  // local position
  public:
    Vec3 from{}, to{};
    static void describe(TypeBuilder<TweenPosition>& t);

  protected:
    void apply(float e) override;
};

// Local rotation: the Euler angles from `from` to `to` as given (from 0 to 360 is one whole turn).
class TweenRotation : public UITweener {
  public:
    Vec3 from{}, to{};
    static void describe(TypeBuilder<TweenRotation>& t);

  protected:
    void apply(float e) override;
};

// [SECTION] drawing and hit testing
// One widget to draw, in UI units of its root.
struct UIDrawItem {
    const UIWidget* widget = nullptr;
    std::array<Vec2, 4> corners{};   // bottom left, bottom right, top right, top left
    Color color{};                   // final colour, panel alphas applied
    TextureRef texture;              // texture widgets; nullptr: plain colour (or text, below)
    const UILabel* label = nullptr;  // text widgets: draw ui_render_label(*label, s) over the corners
    std::optional<UIRect> clip;      // the intersection of the clip rectangles of its panels
};
// Every widget that shows something (enabled, active, final alpha above 0, not scaled to nothing, a
// label with text) under the UIRoots of the active scene and the persistent objects, back to front.
[[nodiscard]] std::vector<UIDrawItem> ui_draw_list();
// The same for the subtree of `root` only, `root` counted as active whatever its flag (a picture's
// tree kept hidden from the screen, platform/picture.h).
[[nodiscard]] std::vector<UIDrawItem> ui_draw_list(const Object& root);

// The topmost UI object with a box hit volume under the screen point (pixels), or nullptr.
[[nodiscard]] Object* ui_hit_test(Vec2 screen_point);
// The centre of the object's BoxCollider under a UIRoot, in screen pixels (for a UI object without a
// box, the centre of its widget). False (and `screen_out` untouched) when it is not a UI object or
// has neither.
[[nodiscard]] bool ui_tap_point(const Object& object, Vec2& screen_out);
// The text of the UILabel, else of the UIInput, on the object. False when it has neither.
[[nodiscard]] bool ui_label_text(const Object& object, std::string& out);
// How far a press may travel before it is a drag, in screen pixels: 10, or 40 on a touch screen.
[[nodiscard]] float ui_drag_threshold();

// [SECTION] scene-file enums: read by name ("center", "ping_pong", "in_out_sine", ...)
[[nodiscard]] std::optional<Pivot> pivot_from_name(std::string_view name);
[[nodiscard]] std::optional<TextAlign> text_align_from_name(std::string_view name);
[[nodiscard]] std::optional<TweenStyle> tween_style_from_name(std::string_view name);

namespace detail {
template <class E, std::optional<E> (*from_name)(std::string_view)>
struct EnumByName {
    static void read(E& m, FieldSource& s) {
        const std::string name = s.read_string();
        const auto value = from_name(name);
        if (!value) s.fail("unknown value \"" + name + "\"");
        m = *value;
    }
};
}  // namespace detail

template <>
struct FieldTraits<Pivot> : detail::EnumByName<Pivot, pivot_from_name> {};
template <>
struct FieldTraits<TextAlign> : detail::EnumByName<TextAlign, text_align_from_name> {};
template <>
struct FieldTraits<TweenStyle> : detail::EnumByName<TweenStyle, tween_style_from_name> {};
template <>
struct FieldTraits<Ease> : detail::EnumByName<Ease, ease_from_name> {};

template <class T>
void UIWidget::describe_rect(TypeBuilder<T>& t) {
    t.field("width", static_cast<float T::*>(&UIWidget::width));
    t.field("height", static_cast<float T::*>(&UIWidget::height));
    t.field("pivot", static_cast<Pivot T::*>(&UIWidget::pivot));
    t.field("color", static_cast<Color T::*>(&UIWidget::color));
    t.field("depth", static_cast<int T::*>(&UIWidget::depth));
}

template <class T>
void UITweener::describe_tween(TypeBuilder<T>& t) {
    t.field("from", &T::from);
    t.field("to", &T::to);
    t.field("duration", static_cast<float T::*>(&UITweener::duration));
    t.field("style", static_cast<TweenStyle T::*>(&UITweener::style));
    t.field("ease", static_cast<Ease T::*>(&UITweener::ease));
    t.field("ignore_time_scale", static_cast<bool T::*>(&UITweener::ignore_time_scale));
}

}  // namespace engine
