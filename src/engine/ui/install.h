// Hooks the UI toolkit and the tween libraries into the frame loop. Called once by the engine at start.
#pragma once

namespace engine::detail {
void install_ui_and_tweens();
}
