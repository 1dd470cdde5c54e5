/*
 * Checks the object pointer, wraps the easing into the tween library's options and hands both to
 * one library call. Single-axis moves and turns share tween_axis, which takes the library function
 * as a pointer; the vector operations call the library directly. The local rotations first compare
 * the present angles with the target, and their result tells the caller whether a tween was
 * started. No state is kept between calls.
 */
#include "present/tween_works.h"

#include "platform/object.h"
#include "platform/tween.h"
#include "present/need_reference.h"

namespace {

// `operation` is pasted after "Tween_works." in the error text, so it has to match the public
// method's name: a null object in Move_x reads "Tween_works.Move_x: the object is missing
// (nullptr)".
engine::Object& need(engine::Object* obj, const char* operation) {
    return need_reference(obj, "Tween_works.", operation, ": the object is missing (nullptr)");
}

// Sets the easing alone; the remaining options keep the defaults of the library's struct.
engine::tween::Options with(engine::Ease type) { return {.ease = type}; }

// One of the tween library's single-axis tweens (move_x ... rotate_z).
using AxisTween = void (*)(engine::Object&, float, double, engine::tween::Options);

// The body of the single-axis operations: starts `tween` on the object towards `to`.
void tween_axis(AxisTween tween, engine::Object* obj, const char* operation, float to, float time,
                engine::Ease type) {
    tween(need(obj, operation), to, time, with(type));
}

// Tweens the local rotation to its present angles with only `axis` set to `to`; false, starting
// nothing, when that angle already is `to`.
bool rotate_local_axis(engine::Object& o, float engine::Vec3::*axis, float to, float time,
                       engine::Ease type) {
    // Starts from the present angles so that the other two are carried into the target: from (10,
    // 20, 30), the x axis and `to` 48 give (48, 20, 30).
    engine::Vec3 target = o.local_euler();
    // An exact float comparison, unlike the tolerant one in Tween_works::rotate_local: 47.99
    // against 48 still starts a tween.
    if (target.*axis == to) return false;
    target.*axis = to;
    engine::tween::rotate_local(o, target, time, with(type));
    return true;
}

}  // namespace

void Tween_works::Scale(engine::Object* obj, engine::Vec3 vec3, float time, engine::Ease type) {
    engine::tween::scale(need(obj, "Scale"), vec3, time, with(type));
}

void Tween_works::Rotate(engine::Object* obj, engine::Vec3 to, float time, engine::Ease type) {
    engine::tween::rotate(need(obj, "Rotate"), to, time, with(type));
}
void Tween_works::Rotate_x(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::rotate_x, obj, "Rotate_x", to, time, type);
}
void Tween_works::Rotate_y(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::rotate_y, obj, "Rotate_y", to, time, type);
}
void Tween_works::Rotate_z(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::rotate_z, obj, "Rotate_z", to, time, type);
}

bool Tween_works::rotate_local(engine::Object* obj, engine::Vec3 to, float time, engine::Ease type) {
    engine::Object& o = need(obj, "rotate_local");
    // The comparison has a tolerance, so an object that is almost at `to` stays where it is and is
    // not snapped onto it.
    if (engine::approx_equal(o.local_euler(), to)) return false;
    engine::tween::rotate_local(o, to, time, with(type));
    return true;
}

bool Tween_works::Rotate_local_x(engine::Object* obj, float to, float time, engine::Ease type) {
    // The member pointer chooses which angle the shared helper reads and replaces.
    return rotate_local_axis(need(obj, "Rotate_local_x"), &engine::Vec3::x, to, time, type);
}

bool Tween_works::Rotate_local_y(engine::Object* obj, float to, float time, engine::Ease type) {
    return rotate_local_axis(need(obj, "Rotate_local_y"), &engine::Vec3::y, to, time, type);
}

void Tween_works::Move_x(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::move_x, obj, "Move_x", to, time, type);
}
void Tween_works::Move_y(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::move_y, obj, "Move_y", to, time, type);
}
void Tween_works::Move_z(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::move_z, obj, "Move_z", to, time, type);
}
void Tween_works::Move_pos(engine::Object* obj, engine::Vec3 target_pos, float time, engine::Ease type) {
    engine::tween::move(need(obj, "Move_pos"), target_pos, time, with(type));
}
void Tween_works::Move_pos(engine::Object* obj, float x, float y, float z, float time, engine::Ease type) {
    // The null check is left to the vector overload, so both forms report the same operation name.
    Move_pos(obj, {x, y, z}, time, type);
}
void Tween_works::Move_local_pos(engine::Object* obj, engine::Vec3 targetPos, float time, engine::Ease type) {
    engine::tween::move_local(need(obj, "Move_local_pos"), targetPos, time, with(type));
}
void Tween_works::Move_local_pos(engine::Object* obj, float x, float y, float z, float time,
                                 engine::Ease type) {
    // Resolves to the vector overload, which does the null check and starts the tween.
    Move_local_pos(obj, {x, y, z}, time, type);
}
void Tween_works::Move_local_x(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::move_local_x, obj, "Move_local_x", to, time, type);
}
void Tween_works::Move_local_y(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::move_local_y, obj, "Move_local_y", to, time, type);
}
void Tween_works::Move_local_z(engine::Object* obj, float to, float time, engine::Ease type) {
    tween_axis(engine::tween::move_local_z, obj, "Move_local_z", to, time, type);
}
