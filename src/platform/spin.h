// The additive rotation library: turns an object by given Euler angles about its own axes over a time,
// added to whatever rotation it has, fast at first and slowing down (exponential ease-out).
//
//   engine::spin::rotate_by(*card, {0, 720, 0}, 0.88);   // two whole turns about its own y axis
//
// Each frame the spin adds the step of its eased amount since the previous frame as a rotation about
// the object's local axes (local rotation = local rotation * rotation(step)), so it composes with other
// rotations and with other spins on the same object. Over its time the steps add up to exactly the
// given angles. Time is the engine's scaled time, advanced in the frame's tween phase, as for the tween
// library (platform/tween.h); cancelling that library's tweens does not stop a spin.
#pragma once

#include "platform/math.h"

namespace engine {
class Object;
}

namespace engine::spin {

void rotate_by(Object& object, Vec3 euler_degrees, double seconds);
[[nodiscard]] bool is_spinning(const Object& object);

}  // namespace engine::spin
