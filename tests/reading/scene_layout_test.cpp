// The result screen from the shipped scene file at 9:16 and 9:19.5 (the UI scales by height), the
// reveal done: the heart and the share button beside it lie whole inside the screen after the
// FHD_corrector_xs placements.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/statics.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "platform/ui.h"
#include "support/ui_layout.h"

namespace {

using test_support::ScreenSize;

TEST(ResultLayout, TheHeartAndTheShareButtonLieWholeInsideTheScreen) {
    test_support::register_app_components();
    const test_support::ScopedStatics statics;
    const test_support::ScopedDataDir data;
    for (const ScreenSize size : {ScreenSize{720, 1280}, ScreenSize{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Statics::last_btnX_pos = {0, 0, 0};
        std::optional<test_support::SceneDriver> driver;
        driver.emplace(data.path(), size.width, size.height);
        driver->load("5_result");
        driver->step_seconds(7.5);
        const float half_w = 640.0f * static_cast<float>(size.width) / static_cast<float>(size.height);
        int buttons = 0;
        for (const engine::UIDrawItem& item : engine::ui_draw_list()) {
            if (item.widget->object().path().rfind("/ui/uis/btn_like", 0) != 0) continue;
            ++buttons;
            for (const engine::Vec2 c : item.corners) {
                EXPECT_GE(c.x, -half_w) << item.widget->object().path();
                EXPECT_LE(c.x, half_w) << item.widget->object().path();
                EXPECT_LE(c.y, 640.0f) << item.widget->object().path();
            }
        }
        EXPECT_EQ(buttons, 4) << "the heart and the share button, each with its backdrop";
    }
}

}  // namespace
