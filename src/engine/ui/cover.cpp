// Pictures cut to cover a texture widget (engine/ui/cover.h).
#include "engine/ui/cover.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::detail {

// Finds the largest part of a picture with the widget's proportions, then cuts the pixels to it in
// place. The widget's sides are measured between its corners, so rotation doesn't matter, and only
// one dimension shrinks: 1080 x 1920 at aspect 0.45 keeps 864 x 1920. crop_to_cover relies on the
// unchanged size returned for empty areas to leave such textures alone.
std::pair<int, int> cover_size(int width, int height, const UITexture& widget) {
    const auto c = widget.ui_corners();
    const float shown_w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    const float shown_h = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    if (shown_w <= 0 || shown_h <= 0 || width <= 0 || height <= 0) return {width, height};
    const double aspect = static_cast<double>(shown_w) / shown_h;
    if (aspect < static_cast<double>(width) / height)
        return {std::max(1, static_cast<int>(std::lround(height * aspect))), height};
    return {width, std::max(1, static_cast<int>(std::lround(width / aspect)))};
}

void crop_to_cover(Texture& t, const UITexture& widget) {
    const auto [w, h] = cover_size(t.width, t.height, widget);
    if (w == t.width && h == t.height) return;
    const int x0 = (t.width - w) / 2, y0 = (t.height - h) / 2;
    const auto row_bytes = static_cast<std::size_t>(w) * 4;
    // Top to bottom, so no row is overwritten before it is read; memmove because a row may overlap
    // its own destination.
    for (int y = 0; y < h; ++y)  // each row moves to a place at or before its own
        std::memmove(t.rgba.data() + static_cast<std::size_t>(y) * row_bytes,
                     t.rgba.data() + (static_cast<std::size_t>(y0 + y) * t.width + x0) * 4, row_bytes);
    t.rgba.resize(row_bytes * static_cast<std::size_t>(h));
    t.width = w;
    t.height = h;
}

}  // namespace engine::detail
