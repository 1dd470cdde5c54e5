// Internals of the UI toolkit's pointer handling, shared with its installer.
#pragma once

namespace engine::detail {
// Once per frame in the input phase: taps, drags, text focus and typing.
void dispatch_ui_pointer();
}  // namespace engine::detail
