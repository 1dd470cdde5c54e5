// The result screen from the shipped scene file at phone ratios (the UI scales by height), the
// reveal done: the row of the heart, share and speak buttons lies whole inside the screen after the
// FHD_corrector_xs placements, and so does every widget of the settled screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/fair_draw.h"
#include "data/statics.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/shipped_db.h"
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
        EXPECT_EQ(buttons, 7)
            << "the row of the heart, share and speak buttons, with their backdrops and the heart's word";
    }
}

// Settled at every phone ratio, at the largest text size with the longest title and a long meaning,
// and with the fair draw's explanation open: no widget is cut by an edge of the screen.
TEST(ResultLayout, TheSettledScreenAndTheFairDrawExplanationFitEveryPhoneRatio) {
    test_support::register_app_components();
    const test_support::ScopedStatics statics;
    const test_support::ScopedDataDir data;
    for (const ScreenSize size : test_support::phone_sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Statics::last_btnX_pos = {0, 0, 0};
        Statics::draw_seed = Draw_seed::from_hex("000000000000000dc000000000000000");
        Statics::is_just_liked_this_card = false;
        std::optional<test_support::SceneDriver> driver;
        driver.emplace(data.path(), size.width, size.height);
        engine::store().set_string("text_scale", "1.5");
        engine::store().set_string("saved_card_raw_data", test_support::shipped_db());
        driver->load("5_result");
        driver->step_seconds(7.5);
        test_support::expect_widgets_inside(size, test_support::OffScreen::allowed);
        driver->tap("/ui/uis/result_scroll/btn_fair_draw");
        test_support::expect_widgets_inside(size, test_support::OffScreen::allowed);
    }
}

}  // namespace
