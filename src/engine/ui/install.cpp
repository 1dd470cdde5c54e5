#include "engine/ui/install.h"

namespace engine::detail {
void install_ui_and_tweens() {}
}
