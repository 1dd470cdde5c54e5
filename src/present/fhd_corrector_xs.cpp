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

// x + t (target - x): the difference in single precision, product and sum in double, stored as float.
float step_towards(float x, float target, double t) {
    const float difference = target - x;
    return static_cast<float>(x + t * difference);
}

}  // namespace

void FHD_corrector_xs::operate_correction() {
    const int width = engine::screen_width();
    if (width <= 0) return;  // no screen yet: nothing to measure
    const float ratio_f = static_cast<float>(engine::screen_height()) / static_cast<float>(width);
    const double ratio = ratio_f;
    if (!(ratio > ratio_16_9_test)) return;
    const float s = static_cast<float>(ratio - ratio_16_9_base);
    const double t = s / full_step;

    engine::Object& o = object();
    const Scene_obj_manager som;
    if (is_using_scale) {
        som.set_localScale_x(&o, step_towards(o.local_scale().x, fhd_scale.x, t));
        som.set_localScale_y(&o, step_towards(o.local_scale().y, fhd_scale.y, t));
    }
    if (is_using_pos) {
        som.set_local_x(&o, step_towards(o.local_position().x, fhd_pos.x, t));
        som.set_local_y(&o, step_towards(o.local_position().y, fhd_pos.y, t));
    }
}

engine::Routine FHD_corrector_xs::start() {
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
