// Checks of a screen's layout at phone sizes: the UI scales by height, so a screen taller than 16:9
// shows fewer than 720 units across (591 on 1080 x 2340).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/object.h"
#include "platform/ui.h"

namespace test_support {

struct ScreenSize {
    int width, height;
};
// From 9:16 to 9:20.
inline constexpr ScreenSize phone_sizes[] = {
    {720, 1280}, {1080, 1920}, {1080, 2160}, {1080, 2340}, {1080, 2400}};

enum class OffScreen { fault, allowed };

// Every widget on show lies whole inside the screen (what its panels' clip lets show of it), but
// those that cover all of it (backgrounds).
// With OffScreen::allowed a widget may also lie wholly outside it (parked out of view until it
// slides in); only one cut by an edge of the screen is a fault.
inline void expect_widgets_inside(ScreenSize size, OffScreen off_screen = OffScreen::fault) {
    const float half_w = 640.0f * static_cast<float>(size.width) / static_cast<float>(size.height);
    const float half_h = 640.0f, slack = 0.5f;
    for (const engine::UIDrawItem& item : engine::ui_draw_list()) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const engine::Vec2 c : item.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        if (item.clip) {  // only what its panels' clip rectangle lets show
            x0 = std::max(x0, item.clip->x_min), x1 = std::min(x1, item.clip->x_max);
            y0 = std::max(y0, item.clip->y_min), y1 = std::min(y1, item.clip->y_max);
            if (x0 >= x1 || y0 >= y1) continue;
        }
        if (x0 <= -half_w && x1 >= half_w && y0 <= -half_h && y1 >= half_h) continue;
        const bool outside = x1 <= -half_w || x0 >= half_w || y1 <= -half_h || y0 >= half_h;
        if (off_screen == OffScreen::allowed && outside) continue;
        EXPECT_TRUE(x0 >= -half_w - slack && x1 <= half_w + slack && y0 >= -half_h - slack &&
                    y1 <= half_h + slack)
            << item.widget->object().path() << " spans x " << x0 << " to " << x1 << ", y " << y0 << " to "
            << y1 << "; the screen shows x " << -half_w << " to " << half_w;
    }
}

}  // namespace test_support
