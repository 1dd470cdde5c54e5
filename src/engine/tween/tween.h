// Internals of the two tween libraries shared with their installer (engine/ui/install.cpp).
#pragma once

namespace engine::detail {
// The hidden components that keep running tweens and spins on their objects.
void register_tween_host();
void register_spin_host();
// Once per frame, in the tween phase.
void advance_tweens();
void advance_spins();
}  // namespace engine::detail
