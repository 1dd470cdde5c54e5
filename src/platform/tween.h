// The tween library: moves, turns and resizes scene objects over a time along an easing curve.
//
//   engine::tween::move_local_y(*btn, -288, 0.58);                                  // linear
//   engine::tween::scale(*dialog, {1, 1, 1}, 0.35, {.ease = engine::Ease::out_sine});
//
// A tween reads its start value from the object when it is started and sets the target exactly when
// its time is up. Time is the engine's scaled time: a tween started at scaled time T shows progress
// (now - T) / duration in every frame's tween phase, so it first moves in the frame after it was
// started and lands in the first frame whose time is at least T + duration. Several tweens may run on
// one object; each writes only its own property or axis, in the order they were started (so when two
// drive the same property, the one started later wins). Tweens run whether or not the object is
// active; a tween whose object is destroyed is dropped.
//
// Rotations interpolate Euler angles (degrees) axis by axis from the start angles to the target,
// each axis the short way round: a target more than 180 degrees away is reached through the nearer
// equivalent angle (from 350 to 10 turns +20, not -340). At the end the target angles are set as given.
#pragma once

#include "platform/easing.h"
#include "platform/math.h"

namespace engine {
class Object;
}

namespace engine::tween {

struct Options {
    Ease ease = Ease::linear;
};

// [SECTION] position
void move(Object& object, Vec3 world_target, double seconds, Options options = {});
void move_x(Object& object, float world_x, double seconds, Options options = {});
void move_y(Object& object, float world_y, double seconds, Options options = {});
void move_z(Object& object, float world_z, double seconds, Options options = {});
void move_local(Object& object, Vec3 local_target, double seconds, Options options = {});
void move_local_x(Object& object, float local_x, double seconds, Options options = {});
void move_local_y(Object& object, float local_y, double seconds, Options options = {});
void move_local_z(Object& object, float local_z, double seconds, Options options = {});

// [SECTION] rotation (Euler angles in degrees)
void rotate(Object& object, Vec3 world_euler, double seconds, Options options = {});
// One world angle; the other two are read from the object every frame and left as they are.
void rotate_x(Object& object, float world_angle, double seconds, Options options = {});
void rotate_y(Object& object, float world_angle, double seconds, Options options = {});
void rotate_z(Object& object, float world_angle, double seconds, Options options = {});
void rotate_local(Object& object, Vec3 local_euler, double seconds, Options options = {});

// [SECTION] scale
void scale(Object& object, Vec3 local_scale, double seconds, Options options = {});

// [SECTION] queries and control
[[nodiscard]] bool is_tweening(const Object& object);
// Stops every tween of the object at once, where it is; no end value is set.
void cancel(Object& object);

}  // namespace engine::tween
