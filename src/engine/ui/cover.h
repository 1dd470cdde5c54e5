// A picture cut to cover a texture widget: evenly from two sides, to the proportions of the widget's
// rectangle as it shows (its scale included), so that it fills the widget unstretched. The video
// player cuts each frame so (a 9:16 clip on a full-screen widget of a taller phone loses a strip at
// either side).
#pragma once

#include <utility>

#include "platform/ui.h"

namespace engine::detail {

// The width and height that a picture of `width` x `height` keeps when cut to cover `widget`; the
// picture's own size when the widget or the picture has no area.
[[nodiscard]] std::pair<int, int> cover_size(int width, int height, const UITexture& widget);
// Cuts the texture's pixels to cover `widget`, keeping their middle.
void crop_to_cover(Texture& texture, const UITexture& widget);

}  // namespace engine::detail
