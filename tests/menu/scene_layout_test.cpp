// The intro and the menu from the shipped scene files at phone sizes from 9:16 to 9:20, in every
// state they show: no widget is cut by an edge of the screen, after the FHD_corrector_xs placements
// (widgets parked out of view, as the go / no-go question at rest, lie wholly outside it).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "data/statics.h"
#include "platform/store.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/ui_layout.h"

namespace {

using test_support::OffScreen;
using test_support::phone_sizes;
using test_support::ScreenSize;

class ScreenLayout : public ::testing::Test {
  protected:
    ScreenLayout() { test_support::register_app_components(); }
    // At every phone size, as the first screen of a run: opens `scene`, runs `then` and checks the
    // layout.
    void check(const char* scene, const std::function<void(test_support::SceneDriver&)>& then) {
        for (const ScreenSize size : phone_sizes) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            driver_.reset();
            Statics::last_btnX_pos = {0, 0, 0};  // a new process: the close button is placed afresh
            driver_.emplace(data_.path(), size.width, size.height);
            driver_->load(scene);
            then(*driver_);
            test_support::expect_widgets_inside(size, OffScreen::allowed);
        }
    }

    const test_support::ScopedStatics statics_;  // put back afterwards, whatever the screens wrote
    test_support::ScopedDataDir data_;
    std::optional<test_support::SceneDriver> driver_;
};

TEST_F(ScreenLayout, TheIntroWithItsSkipButtonInViewFitsEveryPhoneRatio) {
    check("1_Intro", [](test_support::SceneDriver& d) { d.step_seconds(2.1); });
}

TEST_F(ScreenLayout, TheMenuAtRestWithFavouritesFitsEveryPhoneRatio) {
    engine::store().set_string("like_json", R"({"like_arraylist":["131964246000000000@3@별@True"]})");
    check("3_select", [](test_support::SceneDriver& d) { d.step_seconds(1); });
}

TEST_F(ScreenLayout, TheMenuOnEveryCategoryFitsEveryPhoneRatio) {
    for (int steps = 1; steps < 5; ++steps)
        check("3_select", [&](test_support::SceneDriver& d) {
            d.step_seconds(0.6);
            for (int i = 0; i < steps; ++i) d.tap("/ui/uis/btnRight");
            d.step_seconds(0.5);
        });
}

TEST_F(ScreenLayout, TheFocusedCardItsQuestionAndTheCountdownFitEveryPhoneRatio) {
    check("3_select", [](test_support::SceneDriver& d) {
        d.step_seconds(0.6);
        d.tap("/ui/uis/card_select_btn");
        d.step_seconds(0.7);
    });
    check("3_select", [](test_support::SceneDriver& d) {
        d.step_seconds(0.6);
        d.tap("/ui/uis/card_select_btn");
        d.step_seconds(0.7);
        d.tap("/ui/uis/ask_anchor/go_next_ask/btn_Go");
        d.step_seconds(1);
    });
}

TEST_F(ScreenLayout, TheQuitDialogAndTheNoticePanelFitEveryPhoneRatio) {
    check("3_select", [](test_support::SceneDriver& d) {
        d.step_seconds(0.6);
        d.tap("/ui/top/btnX");
        d.step_seconds(0.5);
    });
    check("3_select", [](test_support::SceneDriver& d) {
        d.step_seconds(0.6);
        d.tap("/ui/top/btnCopyright");
        d.step();
    });
}

}  // namespace
