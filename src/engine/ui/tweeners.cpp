// The UI toolkit's tween components (platform/ui.h): alpha, colour, scale, position and rotation,
// advanced by their own per-frame update while enabled. No libraries.
#include <cmath>

#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine {
namespace {

// The factor is not clamped, so an e outside 0 to 1 extrapolates: from 0 to 10 with e = 1.1 gives
// 11.
float lerp(float a, float b, float e) { return a + (b - a) * e; }
Vec3 lerp(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
Color lerp(Color a, Color b, float e) {
    return {lerp(a.r, b.r, e), lerp(a.g, b.g, e), lerp(a.b, b.b, e), lerp(a.a, b.a, e)};
}

// Reads the shared material without copying it, so asking for a value never detaches the object
// from it.
const Material* material_of(const Object& o) {
    const auto* renderer = o.get_component<MeshRenderer>();
    return renderer && !renderer->materials.empty() ? renderer->materials.front().get() : nullptr;
}

// The first material of the object's renderer, made the object's own at the first change.
Material* writable_material(Object& o, detail::OwnedMaterial& owned) {
    auto* renderer = o.get_component<MeshRenderer>();
    if (!renderer || renderer->materials.empty() || !renderer->materials.front()) return nullptr;
    MaterialRef& first = renderer->materials.front();
    // A slot that doesn't hold our own copy still refers to a material others may share, so it is
    // cloned before writing. Later writes reuse that clone, and a material assigned to the slot
    // afterwards is cloned in its turn.
    if (first != owned.material) {
        first = std::make_shared<Material>(*first);
        owned.material = first;
    }
    return first.get();
}

}  // namespace

// [SECTION] timing
void UITweener::update() {
    // The first update only shows the starting value, so time that passed before it doesn't
    // advance the tween.
    if (!started_) {
        started_ = true;
        last_frame_ = frame_count();
        sample();
        return;
    }
    if (frame_count() == last_frame_) return;
    last_frame_ = frame_count();
    const double dt = ignore_time_scale ? unscaled_delta_time() : delta_time();
    // With duration 2 and a dt of 0.5, each step adds 0.25. A duration of 0 or less crosses the
    // whole range in one step and avoids the division.
    progress_ += duration > 0 ? direction_ * dt / duration : direction_;
    if (std::abs(progress_ - 1) < 1e-9) progress_ = 1;  // sums of frame steps fall a hair short
    if (std::abs(progress_) < 1e-9) progress_ = 0;
    if (style == TweenStyle::loop && (progress_ > 1 || progress_ < 0)) {
        // 1.25 wraps to 0.25 and -0.25 to 0.75. Exactly 1 is left alone, so the end value is shown
        // for a frame.
        progress_ -= std::floor(progress_);
    } else if (style == TweenStyle::ping_pong && progress_ > 1) {
        // The overshoot is reflected: 1.25 becomes 0.75, now heading back.
        progress_ = 1 - (progress_ - std::floor(progress_));
        direction_ = -direction_;
    } else if (style == TweenStyle::ping_pong && progress_ < 0) {
        progress_ = -progress_ - std::floor(-progress_);
        direction_ = -direction_;
    }
    const bool at_end = direction_ > 0 ? progress_ >= 1 : progress_ <= 0;
    if (style == TweenStyle::once && at_end) {
        // Overshoot is clamped and sampled before disabling, so the target gets the exact end
        // value.
        progress_ = direction_ > 0 ? 1 : 0;
        sample();
        set_enabled(false);
        return;
    }
    sample();
}

// Continues from the current progress_; a tween that already ended at 1 has to be rewound first.
// Recording the frame keeps an update in this same frame from advancing it.
void UITweener::play_forward() {
    direction_ = 1;
    set_enabled(true);
    started_ = true;
    last_frame_ = frame_count();
    sample();
}

// The beginning depends on direction: 1 when running backwards. This doesn't enable the tween.
void UITweener::reset_to_beginning() {
    progress_ = direction_ < 0 ? 1 : 0;
    started_ = false;
    sample();
}

void UITweener::finish() {
    progress_ = direction_ > 0 ? 1 : 0;
    sample();
    set_enabled(false);
}

void UITweener::sample() { apply(engine::ease(ease, static_cast<float>(progress_))); }

// [SECTION] the driven values
float TweenAlpha::value() const {
    // The lookup order must match set_value, or the value read would come from a different target
    // than the one written.
    if (const auto* panel = get_component<UIPanel>()) return panel->alpha;
    if (const auto* widget = get_component<UIWidget>()) return widget->color.a;
    if (const auto* material = material_of(object())) return material->color.a;
    return 1;
}

void TweenAlpha::set_value(float alpha) {
    if (auto* panel = get_component<UIPanel>())
        panel->alpha = alpha;
    else if (auto* widget = get_component<UIWidget>())
        widget->color.a = alpha;
    else if (auto* material = writable_material(object(), material_))
        material->color.a = alpha;
}

void TweenAlpha::apply(float e) { set_value(lerp(from, to, e)); }

Color TweenColor::value() const {
    if (const auto* widget = get_component<UIWidget>()) return widget->color;
    if (const auto* material = material_of(object())) return material->color;
    return {};
}

void TweenColor::set_value(Color color) {
    if (auto* widget = get_component<UIWidget>())
        widget->color = color;
    else if (auto* material = writable_material(object(), material_))
        material->color = color;
}

void TweenColor::apply(float e) { set_value(lerp(from, to, e)); }
void TweenScale::apply(float e) { object().set_local_scale(lerp(from, to, e)); }
void TweenPosition::apply(float e) { object().set_local_position(lerp(from, to, e)); }
// Angles are interpolated per component, not along the shortest turn: halfway from 0 to 350 is
// 175.
void TweenRotation::apply(float e) { object().set_local_euler(lerp(from, to, e)); }

// [SECTION] scene-file descriptions
void TweenAlpha::describe(TypeBuilder<TweenAlpha>& t) { describe_tween(t); }
void TweenColor::describe(TypeBuilder<TweenColor>& t) { describe_tween(t); }
void TweenScale::describe(TypeBuilder<TweenScale>& t) { describe_tween(t); }
void TweenPosition::describe(TypeBuilder<TweenPosition>& t) { describe_tween(t); }
void TweenRotation::describe(TypeBuilder<TweenRotation>& t) { describe_tween(t); }

}  // namespace engine
