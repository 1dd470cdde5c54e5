// Scroll areas of the UI toolkit (UIScrollView in platform/ui.h): moving a content object with a drag
// or the wheel, keeping it over its panel's clip rectangle, and placing its scroll bar. The pointer
// handling that calls drag_by is in buttons.cpp. No libraries.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui.h"

namespace engine {
namespace {

// Keeps a list of the existing scroll views and moves their content in UI units. The constructors
// and destructor maintain the list, which lets alive() judge a stored pointer without following
// it. Movement goes through move_by, which converts UI steps to the parent's space; limits come
// from comparing content_bounds with the panel's clip rectangle, both measured afresh on each
// call. UI y grows upwards, so the start of a vertical list is its y_max.
std::vector<UIScrollView*>& alive_views() {
    static std::vector<UIScrollView*> views;
    return views;
}

// Moves `o` by a step given in UI units.
void move_by(Object& o, Vec2 ui_step) {
    // Only the direction is transformed, so the parent's position has no effect but its scale
    // does: under a parent scaled by 2, a step of 10 UI units becomes 5 local ones.
    const Mat4 to_local = o.parent() ? ui_transform(*o.parent()).inverse() : Mat4{};
    o.set_local_position(o.local_position() + to_local.transform_direction({ui_step.x, ui_step.y, 0}));
}

// The rectangle around every shown widget of the subtree, in UI units; nothing without one.
std::optional<UIRect> content_bounds(const Object& root) {
    std::optional<UIRect> box;
    std::function<void(const Object&)> walk = [&](const Object& o) {
        // An inactive object hides its whole subtree, while a disabled widget below is left out
        // alone and its children still count.
        if (!o.active_self()) return;
        for (const UIWidget* w : o.get_components<UIWidget>()) {
            if (!w->enabled()) continue;
            const UIRect r = ui_bounds(w->ui_corners());
            box = box ? UIRect{std::min(box->x_min, r.x_min), std::min(box->y_min, r.y_min),
                               std::max(box->x_max, r.x_max), std::max(box->y_max, r.y_max)}
                      : r;
        }
        for (std::size_t i = 0; i < o.child_count(); ++i) walk(*o.child(i));
    };
    walk(root);
    return box;
}

// The step along one axis that keeps [low, high] of the content over [clip_low, clip_high]:
// a content shorter than the clip keeps its leading edge (`lead_high`: the high end) on the clip's.
float keep_over(float low, float high, float clip_low, float clip_high, bool lead_high) {
    // With a clip of 0 to 100, content at 20 to 150 gets -20 and content at -80 to 50 gets +50.
    // Content at 0 to 60 fits, so with lead_high it gets +40. Past this line the content is longer
    // than the clip, so at most one of the next two tests can hold.
    if (high - low <= clip_high - clip_low) return lead_high ? clip_high - high : clip_low - low;
    if (low > clip_low) return clip_low - low;
    if (high < clip_high) return clip_high - high;
    return 0;
}

}  // namespace

UIScrollView::UIScrollView() { alive_views().push_back(this); }
// Written out because the copy has to enter itself in the list too; a new field must be added here
// or copies lose its value.
UIScrollView::UIScrollView(const UIScrollView& other)
    : Component(other),
      content(other.content),
      horizontal(other.horizontal),
      vertical(other.vertical),
      scroll_bar(other.scroll_bar),
      step_units(other.step_units) {
    alive_views().push_back(this);
}
UIScrollView::~UIScrollView() { std::erase(alive_views(), this); }

// Compares addresses only, so it accepts a pointer to a view that is gone; null gives false.
bool UIScrollView::alive(const UIScrollView* view) {
    const auto& views = alive_views();
    return std::find(views.begin(), views.end(), view) != views.end();
}

// Starts at the object itself and climbs, so the innermost of nested views wins.
UIScrollView* UIScrollView::of(const Object& pressed) {
    for (const Object* o = &pressed; o; o = o->parent())
        if (auto* view = o->get_component<UIScrollView>()) return view;
    return nullptr;
}

void UIScrollView::drag_by(Vec2 ui_step) {
    if (!content || !active_and_enabled() || content->destroyed()) return;
    // Moves first and measures afterwards, so that the correction below works on the new position.
    // Without a clip rectangle or a shown widget the move stands unlimited.
    move_by(*content, {horizontal ? ui_step.x : 0, vertical ? ui_step.y : 0});
    const auto* panel = get_component<UIPanel>();
    const auto clip = panel ? panel->ui_clip_rect() : std::nullopt;
    const auto box = content_bounds(*content);
    if (!clip || !box) return;
    const float dx = horizontal ? keep_over(box->x_min, box->x_max, clip->x_min, clip->x_max, false) : 0;
    const float dy = vertical ? keep_over(box->y_min, box->y_max, clip->y_min, clip->y_max, true) : 0;
    move_by(*content, {dx, dy});
}

void UIScrollView::scroll_to_start() {
    if (!content || content->destroyed()) return;
    const auto* panel = get_component<UIPanel>();
    const auto clip = panel ? panel->ui_clip_rect() : std::nullopt;
    const auto box = content_bounds(*content);
    if (!clip || !box) return;
    // Aligns the left and top edges directly, without keep_over, so it works from any position,
    // and also on a disabled view.
    move_by(*content, {horizontal ? clip->x_min - box->x_min : 0, vertical ? clip->y_max - box->y_max : 0});
}

void UIScrollView::settle_on_step() {
    if (step_units <= 0 || !vertical || !content || content->destroyed()) return;
    const auto* panel = get_component<UIPanel>();
    const auto clip = panel ? panel->ui_clip_rect() : std::nullopt;
    const auto box = content_bounds(*content);
    if (!clip || !box) return;
    const float scrolled = box->y_max - clip->y_max;  // how far the content's top stands above the clip's
    // With steps of 50 and 130 scrolled, rounding gives 3 steps, so the content moves up by 20.
    // Going through drag_by applies the limits again, so at the end of the list the content may
    // rest between steps.
    drag_by({0, std::round(scrolled / step_units) * step_units - scrolled});
}

void UIScrollView::update() {
    if (!scroll_bar || scroll_bar->destroyed()) return;
    auto* bar = scroll_bar->get_component<UIWidget>();
    const auto* panel = get_component<UIPanel>();
    const auto clip = panel ? panel->ui_clip_rect() : std::nullopt;
    const auto box = content && !content->destroyed() ? content_bounds(*content) : std::nullopt;
    const float clip_height = clip ? clip->y_max - clip->y_min : 0;
    const float content_height = box ? box->y_max - box->y_min : 0;
    const bool in_view = clip && box && box->y_min < clip->y_max && box->y_max > clip->y_min;
    // The half unit of slack hides the bar when the content barely exceeds the clip, and it also
    // keeps the divisor of `scrolled` below above zero.
    const bool goes_on = bar && in_view && content_height > clip_height + 0.5f;
    if (scroll_bar->active_self() != goes_on) scroll_bar->set_active(goes_on);
    if (!goes_on) return;
    // The bar takes the share of the clip that the clip takes of the content: 200 over 800 gives
    // 50. It is never shorter than least_bar_units unless the clip itself is.
    const float bar_height =
        std::min(clip_height, std::max(least_bar_units, clip_height * clip_height / content_height));
    const float scrolled =
        std::clamp((box->y_max - clip->y_max) / (content_height - clip_height), 0.0f, 1.0f);
    // The bar's centre travels only the clip height less the bar's own. In that example, half
    // scrolled gives 25 + 0.5 * 150 = 100 below the top, the middle of the clip.
    const float centre_y = clip->y_max - bar_height / 2 - scrolled * (clip_height - bar_height);
    const Mat4 to_ui = ui_transform(*scroll_bar);
    // Height is a local value, so the UI length is divided by the bar's scale; the lower bound
    // avoids dividing by zero when that scale is zero.
    const float units_per_height = std::max(1e-6f, length(to_ui.transform_direction({0, 1, 0})));
    bar->height = bar_height / units_per_height;
    const Vec3 at = to_ui.transform_point({0, 0, 0});
    move_by(*scroll_bar, {0, centre_y - at.y});
}

// Gives content height, clip height and the distance scrolled, which is 0 at the start and
// negative while the content's top hangs below the clip's.
std::optional<UIScrollView::Span> UIScrollView::vertical_span() const {
    if (!content || content->destroyed()) return std::nullopt;
    const auto* panel = get_component<UIPanel>();
    const auto clip = panel ? panel->ui_clip_rect() : std::nullopt;
    const auto box = content_bounds(*content);
    if (!clip || !box) return std::nullopt;
    return Span{box->y_max - box->y_min, clip->y_max - clip->y_min, box->y_max - clip->y_max};
}

void UIScrollView::describe(TypeBuilder<UIScrollView>& t) {
    t.field("content", &UIScrollView::content);
    t.field("horizontal", &UIScrollView::horizontal);
    t.field("vertical", &UIScrollView::vertical);
    t.field("scroll_bar", &UIScrollView::scroll_bar);
    t.field("step_units", &UIScrollView::step_units);
}

}  // namespace engine
