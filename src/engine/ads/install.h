// Hooks the advertising SDK into the frame loop: its events are delivered in the input phase, and
// the house adverts' component type is registered. Called once by the engine at its first start.
#pragma once

namespace engine::detail {
void install_ads();
}
