#include "present/fhd_corrector_xs.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "present/scene_obj_manager.h"

namespace {

// The steps keep their precision as laid out: the ratio is divided in single precision and compared
// in double; the factor's numerator is stored in single precision and divided in double.
constexpr double ratio_16_9_test = 1.777777778;
constexpr double ratio_16_9_base = 1.777777777;
constexpr double full_step = 0.3875555694103241;  // the float nearest 0.38755556

// The factor t of the present screen; 0 on screens of 16:9 or wider, where nothing changes.
double screen_factor() {
    const int width = engine::screen_width();
    if (width <= 0) return 0;  // no screen yet: nothing to measure
    const float ratio_f = static_cast<float>(engine::screen_height()) / static_cast<float>(width);
    const double ratio = ratio_f;
    if (!(ratio > ratio_16_9_test)) return 0;
    const float s = static_cast<float>(ratio - ratio_16_9_base);
    return s / full_step;
}

// x + t (target - x): the difference in single precision, product and sum in double, stored as float.
float step_towards(float x, float target, double t) {
    const float difference = target - x;
    return static_cast<float>(x + t * difference);
}

}  // namespace

FHD_corrector_xs::Axes FHD_corrector_xs::axes() const {
    const engine::Object& o = object();
    return {o.local_scale().x, o.local_scale().y, o.local_position().x, o.local_position().y};
}

void FHD_corrector_xs::set_axes(const Axes& values) {
    engine::Object& o = object();
    const Scene_obj_manager som;
    if (is_using_scale) {
        som.set_localScale_x(&o, values[0]);
        som.set_localScale_y(&o, values[1]);
    }
    if (is_using_pos) {
        som.set_local_x(&o, values[2]);
        som.set_local_y(&o, values[3]);
    }
}

void FHD_corrector_xs::operate_correction() {
    const Axes from = axes();
    if (!applied_) before_first_ = from;
    applied_ = true;
    const double t = screen_factor();
    if (t != 0) {
        const Axes targets{fhd_scale.x, fhd_scale.y, fhd_pos.x, fhd_pos.y};
        Axes to = from;
        for (std::size_t i = 0; i < to.size(); ++i) to[i] = step_towards(from[i], targets[i], t);
        set_axes(to);
    }
    left_ = axes();
}

engine::Vec3 FHD_corrector_xs::place_x_from(float layout_x) {
    const double t = screen_factor();
    Scene_obj_manager().set_local_x(&object(), t == 0 ? layout_x : step_towards(layout_x, fhd_pos.x, t));
    return object().local_position();
}

void FHD_corrector_xs::follow_screen() {
    const double t = screen_factor();
    const Axes targets{fhd_scale.x, fhd_scale.y, fhd_pos.x, fhd_pos.y};
    Axes now = axes();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] != left_[i]) continue;  // moved since by something else, which owns it now
        now[i] = t == 0 ? before_first_[i] : step_towards(before_first_[i], targets[i], t);
    }
    set_axes(now);
    left_ = axes();
}

void FHD_corrector_xs::update() {
    const bool repeats = is_update && !is_update_once;  // follows every new screen by itself
    if (applied_ && !repeats && engine::screen_resized_this_frame()) follow_screen();
}

engine::Routine FHD_corrector_xs::start() {
    applied_ = false;  // a copy of an object starts its own correction
    if (is_update_once) {
        co_await engine::next_frame();
        operate_correction();
        co_return;
    }
    operate_correction();
    if (!is_update) {
        co_await engine::next_frame();
        co_return;
    }
    for (;;) {
        operate_correction();
        co_await engine::wait(0.25);
    }
}

void FHD_corrector_xs::describe(engine::TypeBuilder<FHD_corrector_xs>& t) {
    t.field("is_update", &FHD_corrector_xs::is_update);
    t.field("is_update_once", &FHD_corrector_xs::is_update_once);
    t.field("is_using_pos", &FHD_corrector_xs::is_using_pos);
    t.field("fhd_pos", &FHD_corrector_xs::fhd_pos);
    t.field("is_using_scale", &FHD_corrector_xs::is_using_scale);
    t.field("fhd_scale", &FHD_corrector_xs::fhd_scale);
}
