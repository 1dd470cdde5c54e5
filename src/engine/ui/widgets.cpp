// The UI toolkit's model (platform/ui.h): UI space, widget rectangles and colours, panels, the draw
// list a renderer walks, and hit testing of box hit volumes. No libraries; text is in text.cpp.
//
// Index: [SECTION] UI space, [SECTION] widgets and panels, [SECTION] walking the UI,
//        [SECTION] draw list, [SECTION] hit testing, [SECTION] scene-file descriptions
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <utility>

#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine {

// [SECTION] UI space
float ui_pixels_per_unit() { return static_cast<float>(screen_height()) / UIRoot::virtual_height; }

Vec2 ui_to_screen(Vec2 p) {
    const float s = ui_pixels_per_unit();
    return {static_cast<float>(screen_width()) / 2 + p.x * s,
            static_cast<float>(screen_height()) / 2 - p.y * s};
}

Vec2 screen_to_ui(Vec2 p) {
    const float s = ui_pixels_per_unit();
    if (s <= 0) return {};
    return {(p.x - static_cast<float>(screen_width()) / 2) / s,
            (static_cast<float>(screen_height()) / 2 - p.y) / s};
}

UIRoot* ui_root_of(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (auto* root = o->get_component<UIRoot>()) return root;
    return nullptr;
}

Mat4 ui_transform(const Object& object) {
    const UIRoot* root = ui_root_of(object);
    if (!root) return {};
    if (&root->object() == &object) return {};
    return root->object().world_to_local() * object.local_to_world();
}

UIRect ui_bounds(const std::array<Vec2, 4>& corners) {
    UIRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2 c : corners) {
        r.x_min = std::min(r.x_min, c.x);
        r.y_min = std::min(r.y_min, c.y);
        r.x_max = std::max(r.x_max, c.x);
        r.y_max = std::max(r.y_max, c.y);
    }
    return r;
}

namespace {

Vec2 flat(Vec3 v) { return {v.x, v.y}; }

UIRect intersect(const UIRect& a, const UIRect& b) {
    return {std::max(a.x_min, b.x_min), std::max(a.y_min, b.y_min), std::min(a.x_max, b.x_max),
            std::min(a.y_max, b.y_max)};
}

std::array<Vec2, 4> transformed_corners(const Object& object, const UIRect& r) {
    const Mat4 m = ui_transform(object);
    return {flat(m.transform_point({r.x_min, r.y_min, 0})), flat(m.transform_point({r.x_max, r.y_min, 0})),
            flat(m.transform_point({r.x_max, r.y_max, 0})), flat(m.transform_point({r.x_min, r.y_max, 0}))};
}

// The first enabled-or-not UIPanel on `from` or above it.
const UIPanel* nearest_panel(const Object* from) {
    for (const Object* o = from; o; o = o->parent())
        if (const auto* panel = o->get_component<UIPanel>()) return panel;
    return nullptr;
}

// The intersection of the clip rectangles of the clipping panels on `object` and above it.
std::optional<UIRect> clip_of(const Object& object) {
    std::optional<UIRect> clip;
    for (const Object* o = &object; o; o = o->parent())
        if (const auto* panel = o->get_component<UIPanel>())
            if (const auto r = panel->ui_clip_rect()) clip = clip ? intersect(*clip, *r) : *r;
    return clip;
}

// Where the pivot sits, as fractions of the width from the left and of the height from the bottom.
std::pair<float, float> pivot_fractions(Pivot p) {
    switch (p) {
        case Pivot::top_left:
            return {0.f, 1.f};
        case Pivot::top:
            return {0.5f, 1.f};
        case Pivot::top_right:
            return {1.f, 1.f};
        case Pivot::left:
            return {0.f, 0.5f};
        case Pivot::center:
            return {0.5f, 0.5f};
        case Pivot::right:
            return {1.f, 0.5f};
        case Pivot::bottom_left:
            return {0.f, 0.f};
        case Pivot::bottom:
            return {0.5f, 0.f};
        case Pivot::bottom_right:
            return {1.f, 0.f};
    }
    return {0.5f, 0.5f};
}

}  // namespace

// [SECTION] widgets and panels
UIRect UIWidget::local_rect() const {
    const Vec2 s = size();
    const auto [fx, fy] = pivot_fractions(pivot);
    return {-fx * s.x, -fy * s.y, (1 - fx) * s.x, (1 - fy) * s.y};
}

std::array<Vec2, 4> UIWidget::ui_corners() const { return transformed_corners(object(), local_rect()); }

Color UIWidget::final_color() const {
    Color c = color;
    if (const UIPanel* panel = nearest_panel(&object())) c.a *= panel->final_alpha();
    return c;
}

int UIWidget::panel_depth() const {
    const UIPanel* panel = nearest_panel(&object());
    return panel ? panel->depth : 0;
}

float UIPanel::final_alpha() const {
    const UIPanel* above = nearest_panel(object().parent());
    return above ? alpha * above->final_alpha() : alpha;
}

std::optional<UIRect> UIPanel::ui_clip_rect() const {
    if (!clipping) return std::nullopt;
    const float hw = clip_size.x / 2, hh = clip_size.y / 2;
    const UIRect local{clip_center.x - hw, clip_center.y - hh, clip_center.x + hw, clip_center.y + hh};
    return ui_bounds(transformed_corners(object(), local));
}

// [SECTION] walking the UI
namespace {

using UIVisitor = std::function<void(Object&)>;

// Visits the active objects under a UIRoot in the subtree of `o` (`o` itself also when inactive, if
// `root_counts_active`), in hierarchy order (parents before children).
void walk_ui(Object& o, bool in_ui, bool root_counts_active, const UIVisitor& visit) {
    if (!o.active_self() && !root_counts_active) return;
    in_ui = in_ui || o.get_component<UIRoot>() != nullptr;
    if (in_ui) visit(o);
    for (std::size_t i = 0; i < o.child_count(); ++i) walk_ui(*o.child(i), in_ui, false, visit);
}

// Visits every active object under a UIRoot, the active scene's roots first, then the persistent
// ones, in hierarchy order (parents before children).
void for_each_ui_object(const UIVisitor& visit) {
    for (Object* root : scene_roots()) walk_ui(*root, false, false, visit);
    for (Object* root : persistent_roots()) walk_ui(*root, false, false, visit);
}

// The sort key of draw order; a larger key is drawn later, on top.
struct DrawKey {
    int panel_depth = 0;
    int depth = 0;
    std::size_t order = 0;
    friend auto operator<=>(const DrawKey&, const DrawKey&) = default;
};

bool shows_something(const UIWidget& w) {
    if (const auto* label = dynamic_cast<const UILabel*>(&w)) return !label->text.empty();
    return dynamic_cast<const UITexture*>(&w) != nullptr;
}

// True when the object's transform in UI space flattens it to a line or a point (a scale of 0 on x
// or y somewhere above it): a dialog waiting at scale 0 to open covers no pixel, and its textures
// need not be read for it.
bool scaled_to_nothing(const Object& o) {
    const Mat4 m = ui_transform(o);
    const Vec3 origin = m.transform_point({0, 0, 0}), x = m.transform_point({1, 0, 0}) - origin,
               y = m.transform_point({0, 1, 0}) - origin;
    return std::abs(x.x * y.y - x.y * y.x) <= 1e-12f;
}

}  // namespace

// [SECTION] draw list
namespace {

std::vector<UIDrawItem> draw_list(const std::function<void(const UIVisitor&)>& for_each) {
    std::vector<std::pair<DrawKey, UIDrawItem>> items;
    for_each([&](Object& o) {
        const bool flat = scaled_to_nothing(o);
        for (const UIWidget* w : o.get_components<UIWidget>()) {
            if (flat || !w->enabled() || !shows_something(*w)) continue;
            const Color c = w->final_color();
            if (c.a <= 0) continue;
            UIDrawItem item{w, w->ui_corners(), c, nullptr, dynamic_cast<const UILabel*>(w), clip_of(o)};
            if (const auto* tex = dynamic_cast<const UITexture*>(w)) item.texture = tex->texture;
            items.emplace_back(DrawKey{w->panel_depth(), w->depth, items.size()}, std::move(item));
        }
    });
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<UIDrawItem> out;
    out.reserve(items.size());
    for (auto& [key, item] : items) out.push_back(std::move(item));
    return out;
}

}  // namespace

std::vector<UIDrawItem> ui_draw_list() { return draw_list(for_each_ui_object); }

std::vector<UIDrawItem> ui_draw_list(const Object& root) {
    // The walk hands out objects to change (hit testing does); drawing only reads them.
    return draw_list([&](const UIVisitor& visit) { walk_ui(const_cast<Object&>(root), false, true, visit); });
}

// [SECTION] hit testing
namespace {

// The depth a hit volume sorts by: its own widget's, else the deepest among the active widgets
// below it; without any widget it lies under every widget of its panel.
int hit_depth(const Object& o) {
    if (const auto* w = o.get_component<UIWidget>()) return w->depth;
    int best = INT_MIN;
    std::function<void(const Object&)> walk = [&](const Object& x) {
        for (std::size_t i = 0; i < x.child_count(); ++i) {
            const Object& c = *x.child(i);
            if (!c.active_self()) continue;
            if (const auto* w = c.get_component<UIWidget>()) best = std::max(best, w->depth);
            walk(c);
        }
    };
    walk(o);
    return best;
}

bool box_contains(const Object& o, const BoxCollider& box, Vec2 ui_point) {
    const Mat4 to_local = ui_transform(o).inverse();
    if (to_local.m == decltype(to_local.m){}) return false;  // a zero scale: the box covers no area
    const Vec3 p = to_local.transform_point({ui_point.x, ui_point.y, 0});
    return std::abs(p.x - box.center.x) <= std::abs(box.size.x) / 2 &&
           std::abs(p.y - box.center.y) <= std::abs(box.size.y) / 2;
}

}  // namespace

Object* ui_hit_test(Vec2 screen_point) {
    const Vec2 ui_point = screen_to_ui(screen_point);
    Object* best = nullptr;
    DrawKey best_key;
    std::size_t order = 0;
    for_each_ui_object([&](Object& o) {
        ++order;
        const auto* box = o.get_component<BoxCollider>();
        if (!box || !box->enabled() || !box_contains(o, *box, ui_point)) return;
        if (const auto clip = clip_of(o); clip && !clip->contains(ui_point)) return;
        const UIPanel* panel = nearest_panel(&o);
        const DrawKey key{panel ? panel->depth : 0, hit_depth(o), order};
        if (!best || key > best_key) {
            best = &o;
            best_key = key;
        }
    });
    return best;
}

bool ui_tap_point(const Object& object, Vec2& screen_out) {
    if (!ui_root_of(object)) return false;
    if (const auto* box = object.get_component<BoxCollider>()) {
        screen_out = ui_to_screen(flat(ui_transform(object).transform_point(box->center)));
        return true;
    }
    if (const auto* widget = object.get_component<UIWidget>()) {
        screen_out = ui_to_screen(ui_bounds(widget->ui_corners()).center());
        return true;
    }
    return false;
}

bool ui_label_text(const Object& object, std::string& out) {
    if (const auto* label = object.get_component<UILabel>()) {
        out = label->text;
        return true;
    }
    if (const auto* input = object.get_component<UIInput>()) {
        out = input->value;
        return true;
    }
    return false;
}

float ui_drag_threshold() { return touch_screen() ? 40.f : 10.f; }

// [SECTION] scene-file descriptions
namespace {
template <class E, std::size_t N>
std::optional<E> find_name(const std::array<std::pair<E, std::string_view>, N>& names,
                           std::string_view name) {
    for (const auto& [value, n] : names)
        if (n == name) return value;
    return std::nullopt;
}
}  // namespace

std::optional<Pivot> pivot_from_name(std::string_view name) {
    static constexpr std::array<std::pair<Pivot, std::string_view>, 9> names{{
        {Pivot::top_left, "top_left"},
        {Pivot::top, "top"},
        {Pivot::top_right, "top_right"},
        {Pivot::left, "left"},
        {Pivot::center, "center"},
        {Pivot::right, "right"},
        {Pivot::bottom_left, "bottom_left"},
        {Pivot::bottom, "bottom"},
        {Pivot::bottom_right, "bottom_right"},
    }};
    return find_name(names, name);
}

std::optional<TextAlign> text_align_from_name(std::string_view name) {
    static constexpr std::array<std::pair<TextAlign, std::string_view>, 3> names{{
        {TextAlign::left, "left"},
        {TextAlign::center, "center"},
        {TextAlign::right, "right"},
    }};
    return find_name(names, name);
}

std::optional<TweenStyle> tween_style_from_name(std::string_view name) {
    static constexpr std::array<std::pair<TweenStyle, std::string_view>, 3> names{{
        {TweenStyle::once, "once"},
        {TweenStyle::loop, "loop"},
        {TweenStyle::ping_pong, "ping_pong"},
    }};
    return find_name(names, name);
}

void UIWidget::describe(TypeBuilder<UIWidget>& t) { describe_rect(t); }

void UIPanel::describe(TypeBuilder<UIPanel>& t) {
    t.field("alpha", &UIPanel::alpha);
    t.field("depth", &UIPanel::depth);
    t.field("clipping", &UIPanel::clipping);
    t.field("clip_center", &UIPanel::clip_center);
    t.field("clip_size", &UIPanel::clip_size);
}

void UITexture::describe(TypeBuilder<UITexture>& t) {
    describe_rect(t);
    t.field("texture", &UITexture::texture);
}

void UISprite::describe(TypeBuilder<UISprite>& t) {
    describe_rect(t);
    t.field("texture", static_cast<TextureRef UISprite::*>(&UITexture::texture));
}

}  // namespace engine
