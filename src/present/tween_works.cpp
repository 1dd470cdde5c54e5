#include "present/tween_works.h"

#include "platform/object.h"
#include "platform/tween.h"
#include "present/need_reference.h"

namespace {

engine::Object& need(engine::Object* obj, const char* operation) {
    return need_reference(obj, "Tween_works.", operation, ": the object is missing (nullptr)");
}

engine::tween::Options with(engine::Ease type) { return {.ease = type}; }

// Tweens the local rotation to its present angles with only `axis` set to `to`; false, starting
// nothing, when that angle already is `to`.
bool rotate_local_axis(engine::Object& o, float engine::Vec3::*axis, float to, float time, engine::Ease type) {
    engine::Vec3 target = o.local_euler();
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
    engine::tween::rotate_x(need(obj, "Rotate_x"), to, time, with(type));
}
void Tween_works::Rotate_y(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::rotate_y(need(obj, "Rotate_y"), to, time, with(type));
}
void Tween_works::Rotate_z(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::rotate_z(need(obj, "Rotate_z"), to, time, with(type));
}

bool Tween_works::rotate_local(engine::Object* obj, engine::Vec3 to, float time, engine::Ease type) {
    engine::Object& o = need(obj, "rotate_local");
    if (engine::approx_equal(o.local_euler(), to)) return false;
    engine::tween::rotate_local(o, to, time, with(type));
    return true;
}

bool Tween_works::Rotate_local_x(engine::Object* obj, float to, float time, engine::Ease type) {
    return rotate_local_axis(need(obj, "Rotate_local_x"), &engine::Vec3::x, to, time, type);
}

bool Tween_works::Rotate_local_y(engine::Object* obj, float to, float time, engine::Ease type) {
    return rotate_local_axis(need(obj, "Rotate_local_y"), &engine::Vec3::y, to, time, type);
}

void Tween_works::Move_x(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::move_x(need(obj, "Move_x"), to, time, with(type));
}
void Tween_works::Move_y(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::move_y(need(obj, "Move_y"), to, time, with(type));
}
void Tween_works::Move_z(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::move_z(need(obj, "Move_z"), to, time, with(type));
}
void Tween_works::Move_pos(engine::Object* obj, engine::Vec3 target_pos, float time, engine::Ease type) {
    engine::tween::move(need(obj, "Move_pos"), target_pos, time, with(type));
}
void Tween_works::Move_pos(engine::Object* obj, float x, float y, float z, float time, engine::Ease type) {
    Move_pos(obj, {x, y, z}, time, type);
}
void Tween_works::Move_local_pos(engine::Object* obj, engine::Vec3 targetPos, float time, engine::Ease type) {
    engine::tween::move_local(need(obj, "Move_local_pos"), targetPos, time, with(type));
}
void Tween_works::Move_local_pos(engine::Object* obj, float x, float y, float z, float time, engine::Ease type) {
    Move_local_pos(obj, {x, y, z}, time, type);
}
void Tween_works::Move_local_x(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::move_local_x(need(obj, "Move_local_x"), to, time, with(type));
}
void Tween_works::Move_local_y(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::move_local_y(need(obj, "Move_local_y"), to, time, with(type));
}
void Tween_works::Move_local_z(engine::Object* obj, float to, float time, engine::Ease type) {
    engine::tween::move_local_z(need(obj, "Move_local_z"), to, time, with(type));
}
