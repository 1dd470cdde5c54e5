// The objects a script's steps name (docs/automation.md): "/path/from/the/root", "NAME" (the first
// object of that name, persistent ones included), "NAME/child/path" under it, or
// "Component.field", the object a field of the first live component of that type refers to.
// Each throws StepFailed (engine/host/script.h) saying what was not found.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace engine::detail {

[[nodiscard]] Object& resolve(const std::string& target);
// Where a tap on the object lands: a UI object's hit area, else the centre of its box or mesh
// collider as the main camera sees it.
[[nodiscard]] Vec2 tap_point(Object& o);
// The line of `print`: PATH active=BOOL pos=(x, y, z) rot=… lpos=… lrot=… lscale=… [text="…"].
[[nodiscard]] std::string describe(Object& o);

}  // namespace engine::detail
