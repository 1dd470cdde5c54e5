// The tween library (platform/tween.h): property tweens of position, rotation and local scale.
//
// Each running tween is a small record on a hidden component of its object (engine/tween/host.h) and
// is advanced once per frame in the tween phase from the engine's scaled clock in ticks, so a tween
// replays exactly at a fixed step. No libraries.
#include "platform/tween.h"

#include <cmath>
#include <cstdint>

#include "engine/tween/host.h"
#include "engine/tween/tween.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace engine {
namespace {

enum class Property { position, local_position, euler, local_euler, local_scale };
constexpr int all_axes = -1;

float& axis_of(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float axis_value(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// `target` moved by whole turns to lie within 180 degrees of `from`.
float nearest_turn(float from, float target) { return from + std::remainder(target - from, 360.f); }

// The Euler angles of `q` in the form whose `axis` angle is closest to `hint`: the engine reads angles
// back with x in [-90, 90]; an x tween beyond 90 degrees needs the other form (180 - x, y + 180, z + 180).
Vec3 euler_near(Quat q, int axis, float hint) {
    const Vec3 e = q.to_euler();
    const Vec3 other{180 - e.x, e.y + 180, e.z + 180};
    const auto gap = [&](Vec3 v) { return std::abs(std::remainder(axis_value(v, axis) - hint, 360.f)); };
    return gap(other) < gap(e) ? other : e;
}

struct Tween {
    Property property;
    int axis;       // 0, 1, 2 or all_axes
    Vec3 from, to;  // to: for rotations, the target moved to the nearest turn
    Vec3 target;    // as given, set at the end
    std::int64_t start_ticks;
    double seconds;
    Ease curve;
    float last_angle = 0;  // one-angle world rotations: the angle written last

    bool advance(Object& object) {
        const double elapsed = static_cast<double>(time_ticks() - start_ticks) / ticks_per_second;
        if (seconds > 0 && elapsed <= 0) return true;
        const bool done = seconds <= 0 || elapsed >= seconds;
        const float e = done ? 1.f : ease(curve, static_cast<float>(elapsed / seconds));
        write(object, done ? target : from + (to - from) * e);
        return !done;
    }

    void write(Object& object, Vec3 value) {
        switch (property) {
            case Property::position:
                object.set_position(merge(object.position(), value));
                break;
            case Property::local_position:
                object.set_local_position(merge(object.local_position(), value));
                break;
            case Property::local_scale:
                object.set_local_scale(merge(object.local_scale(), value));
                break;
            case Property::local_euler:
                object.set_local_euler(value);
                break;
            case Property::euler:
                if (axis == all_axes) {
                    object.set_euler(value);
                } else {
                    last_angle = axis_value(value, axis);
                    object.set_euler(merge(euler_near(object.rotation(), axis, last_angle), value));
                }
                break;
        }
    }
    // `current` with the driven axis (or all three) taken from `value`.
    [[nodiscard]] Vec3 merge(Vec3 current, Vec3 value) const {
        if (axis == all_axes) return value;
        axis_of(current, axis) = axis_value(value, axis);
        return current;
    }
};

using TweenHost = detail::AnimationHost<Tween>;

Vec3 current_value(const Object& object, Property property) {
    switch (property) {
        case Property::position:
            return object.position();
        case Property::local_position:
            return object.local_position();
        case Property::euler:
            return object.euler();
        case Property::local_euler:
            return object.local_euler();
        case Property::local_scale:
            return object.local_scale();
    }
    return {};
}

void start(Object& object, Property property, int axis, Vec3 target, double seconds, tween::Options options) {
    Tween t{property, axis,        current_value(object, property), target, target, time_ticks(),
            seconds,  options.ease};
    if (property == Property::euler || property == Property::local_euler) {
        for (int a = 0; a < 3; ++a)
            if (axis == all_axes || axis == a)
                axis_of(t.to, a) = nearest_turn(axis_value(t.from, a), axis_value(target, a));
        if (axis != all_axes) t.last_angle = axis_value(t.from, axis);
    }
    TweenHost::on(object).add(t);
}

Vec3 on_axis(int axis, float value) {
    Vec3 v{};
    axis_of(v, axis) = value;
    return v;
}

}  // namespace

namespace tween {

void move(Object& o, Vec3 to, double s, Options opt) { start(o, Property::position, all_axes, to, s, opt); }
void move_x(Object& o, float to, double s, Options opt) {
    start(o, Property::position, 0, on_axis(0, to), s, opt);
}
void move_y(Object& o, float to, double s, Options opt) {
    start(o, Property::position, 1, on_axis(1, to), s, opt);
}
void move_z(Object& o, float to, double s, Options opt) {
    start(o, Property::position, 2, on_axis(2, to), s, opt);
}
void move_local(Object& o, Vec3 to, double s, Options opt) {
    start(o, Property::local_position, all_axes, to, s, opt);
}
void move_local_x(Object& o, float to, double s, Options opt) {
    start(o, Property::local_position, 0, on_axis(0, to), s, opt);
}
void move_local_y(Object& o, float to, double s, Options opt) {
    start(o, Property::local_position, 1, on_axis(1, to), s, opt);
}
void move_local_z(Object& o, float to, double s, Options opt) {
    start(o, Property::local_position, 2, on_axis(2, to), s, opt);
}

void rotate(Object& o, Vec3 to, double s, Options opt) { start(o, Property::euler, all_axes, to, s, opt); }
void rotate_x(Object& o, float to, double s, Options opt) {
    start(o, Property::euler, 0, on_axis(0, to), s, opt);
}
void rotate_y(Object& o, float to, double s, Options opt) {
    start(o, Property::euler, 1, on_axis(1, to), s, opt);
}
void rotate_z(Object& o, float to, double s, Options opt) {
    start(o, Property::euler, 2, on_axis(2, to), s, opt);
}
void rotate_local(Object& o, Vec3 to, double s, Options opt) {
    start(o, Property::local_euler, all_axes, to, s, opt);
}

void scale(Object& o, Vec3 to, double s, Options opt) {
    start(o, Property::local_scale, all_axes, to, s, opt);
}

bool is_tweening(const Object& object) {
    const auto* host = TweenHost::find(object);
    return host && host->running();
}

void cancel(Object& object) {
    if (auto* host = TweenHost::find(object)) host->clear();
}

}  // namespace tween

namespace detail {
void register_tween_host() { register_component<TweenHost>("engine.TweenHost"); }
void advance_tweens() { TweenHost::advance_all(); }
}  // namespace detail

}  // namespace engine
