// The screens of the card data subsystem ("2_download" and the upload tool) from the shipped scene
// files, headless at phone sizes from 9:16 to 9:20: every widget that shows lies whole inside the
// screen, after the FHD_corrector_xs placements, in every state the screen can show. The UI scales
// by height, so a taller screen shows fewer than 720 units across (591 on 1080 x 2340).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/register.h"
#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "present/register.h"
#include "support/scoped_data_dir.h"
#include "support/ui_layout.h"

namespace {

using test_support::phone_sizes;
using test_support::ScreenSize;

class SceneLayout : public ::testing::Test {
  protected:
    SceneLayout() {
        register_data_components();
        register_present_components();
    }
    void start(const char* scene, ScreenSize size) {
        engine_.reset();
        engine_.emplace(engine::detail::HeadlessEngine::Options{.width = size.width,
                                                                .height = size.height,
                                                                .assets_dir = TAROT_SOURCE_ASSETS,
                                                                .data_dir = data_.path()});
        engine_->load_scene_now(scene);
        engine_->step_frames(2);  // the placements apply in the first frame
    }
    static engine::Object& at(const char* path) {
        engine::Object* o = engine::find_object_by_path(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }

    test_support::ScopedDataDir data_;
    std::optional<engine::detail::HeadlessEngine> engine_;
};

TEST_F(SceneLayout, TheDownloadScreenInItsRetryStateFitsEveryPhoneRatio) {
    for (const ScreenSize size : phone_sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        start("2_download", size);
        at("/ui/retry").set_local_position({0, 0, 0});  // as the retry group stands once slid in
        test_support::expect_widgets_inside(size);
    }
}

TEST_F(SceneLayout, TheUploadToolWithEveryLabelFilledFitsEveryPhoneRatio) {
    for (const ScreenSize size : phone_sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        start("upload", size);
        at("/ui/label_result").get_component<engine::UILabel>()->text = "데이터 오류 Tamsel한테 말해요~";
        at("/ui/label_upload_result").get_component<engine::UILabel>()->text = "네트워크 오류";
        at("/ui/input/text").get_component<engine::UILabel>()->text = "tarot_infos_2025_spring.tsv";
        at("/ui/btn_upload").set_active(true);  // as after a passed check; it is placed when first shown
        at("/ui/loading").set_active(true);
        engine_->step_frames(2);
        test_support::expect_widgets_inside(size);
    }
}

TEST_F(SceneLayout, OnTheTallestScreenTheUploadButtonsStandSideBySideWithoutTouching) {
    start("upload", {1080, 2400});
    at("/ui/btn_upload").set_active(true);
    engine_->step_frames(2);
    const auto right_edge = at("/ui/btn_check").get_component<engine::UISprite>()->ui_corners()[1].x;
    const auto left_edge = at("/ui/btn_upload").get_component<engine::UISprite>()->ui_corners()[0].x;
    EXPECT_GT(left_edge - right_edge, 8) << "a gap between 검사 and 업로드";
}

}  // namespace
