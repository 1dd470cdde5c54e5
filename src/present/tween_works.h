// Tween_works: the app's thin layer over the tween library. Each operation starts one tween of the
// object (a move, a turn or a resize) towards a target over `time` seconds along the easing `type`,
// and returns at once; nothing is cancelled first. Single-axis operations drive only their own axis.
// The three local-rotation operations start nothing, and answer false, when the object already has
// the target angles.
//
// A missing object (nullptr) is a caller error: the operation throws engine::Error naming it.
#pragma once

#include "platform/easing.h"
#include "platform/math.h"

namespace engine {
class Object;
}

class Tween_works {
  public:
    Tween_works() = delete;  // all operations are static

    static void Scale(engine::Object* obj, engine::Vec3 vec3, float time, engine::Ease type);

    static void Rotate(engine::Object* obj, engine::Vec3 to, float time, engine::Ease type);
    static void Rotate_x(engine::Object* obj, float to, float time, engine::Ease type);
    static void Rotate_y(engine::Object* obj, float to, float time, engine::Ease type);
    static void Rotate_z(engine::Object* obj, float to, float time, engine::Ease type);
    // False, with no tween, when the local angles already equal `to` by the engine's vector equality.
    [[nodiscard]] static bool rotate_local(engine::Object* obj, engine::Vec3 to, float time,
                                           engine::Ease type);
    // False, with no tween, when the local x (y) angle is exactly `to`; else tweens the local rotation to
    // (to, y, z) ((x, to, z)) with the other two angles as they are now.
    [[nodiscard]] static bool Rotate_local_x(engine::Object* obj, float to, float time, engine::Ease type);
    [[nodiscard]] static bool Rotate_local_y(engine::Object* obj, float to, float time, engine::Ease type);

    static void Move_x(engine::Object* obj, float to, float time, engine::Ease type);
    static void Move_y(engine::Object* obj, float to, float time, engine::Ease type);
    static void Move_z(engine::Object* obj, float to, float time, engine::Ease type);
    static void Move_pos(engine::Object* obj, engine::Vec3 target_pos, float time, engine::Ease type);
    static void Move_pos(engine::Object* obj, float x, float y, float z, float time, engine::Ease type);
    static void Move_local_pos(engine::Object* obj, engine::Vec3 targetPos, float time, engine::Ease type);
    static void Move_local_pos(engine::Object* obj, float x, float y, float z, float time, engine::Ease type);
    static void Move_local_x(engine::Object* obj, float to, float time, engine::Ease type);
    static void Move_local_y(engine::Object* obj, float to, float time, engine::Ease type);
    static void Move_local_z(engine::Object* obj, float to, float time, engine::Ease type);
};
