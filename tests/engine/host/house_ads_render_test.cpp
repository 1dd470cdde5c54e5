// House adverts as the renderer draws them on SDL's offscreen driver, over a screen of the app's art,
// at 9:16 (540 x 960) and 9:19.5 (1080 x 2340): the banner at the bottom, then the interstitial over
// everything. Each run keeps its screenshots under the build folder (tests/screenshots/house_*.png)
// for a person to look at; the checks read back a few pixels the layout fixes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/png.h"
#include "engine/host/engine.h"
#include "platform/ads.h"
#include "platform/assets.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/png_file.h"
#include "support/scoped_data_dir.h"

namespace {

struct Size {
    int width, height;
};

using test_support::Rgb;

class HouseAdsRenderTest : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "0", 0);  // as in the renderer tests: no Mesa worker threads at exit
        previous_assets_ = engine::assets_dir();
        const Size s = GetParam();
        engine_ = std::make_unique<engine::detail::HeadlessEngine>(
            engine::detail::HeadlessEngine::Options{.width = s.width,
                                                    .height = s.height,
                                                    .assets_dir = TAROT_SOURCE_ASSETS,
                                                    .data_dir = data_.path()});
        backend_ = engine::detail::make_sdl_backend();
        std::string error;
        ASSERT_TRUE(backend_->init({"house ads", s.width, s.height, true}, error)) << error;
        ASSERT_TRUE(backend_->poll_events());
        engine::set_ad_options({.network = engine::AdNetwork::house, .load_delay_s = 0.5});
        make_screen();
    }
    void TearDown() override {
        banner_.reset();
        interstitial_.reset();
        engine_.reset();
        backend_.reset();
        engine::set_ad_options({});
        engine::set_assets_dir(previous_assets_);
    }

    // A screen of the app's art under the adverts: the night background and a menu card.
    void make_screen() {
        engine::Object* ui = engine::create_object("ui");
        ui->add_component<engine::UIRoot>();
        auto* background = engine::create_object("background", ui)->add_component<engine::UITexture>();
        background->texture = engine::load_texture("textures/ui/background_night.png");
        background->width = 720;
        background->height = 1280;
        auto* card = engine::create_object("card", ui)->add_component<engine::UITexture>();
        card->texture = engine::load_texture("textures/menu/day.png");
        card->width = 380;
        card->height = 646;
        owner_ = engine::create_object("0_Admager");
    }

    engine::Texture screenshot(const std::string& name) {
        const Size s = GetParam();
        const std::filesystem::path file =
            std::filesystem::current_path() / "screenshots" /
            (name + "_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
        std::string error;
        EXPECT_TRUE(backend_->capture(file, error)) << error;
        backend_->present();
        auto image = engine::detail::read_png(file, error);
        EXPECT_TRUE(image) << error;
        return image ? std::move(*image) : engine::Texture{};
    }

    // The pixel at a UI point.
    static Rgb at(const engine::Texture& image, engine::Vec2 ui_point) {
        const engine::Vec2 p = engine::ui_to_screen(ui_point);
        return test_support::pixel(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    test_support::ScopedDataDir data_;
    std::unique_ptr<engine::detail::Backend> backend_;
    std::unique_ptr<engine::detail::HeadlessEngine> engine_;
    std::filesystem::path previous_assets_;
    engine::Object* owner_ = nullptr;
    std::unique_ptr<engine::BannerView> banner_;
    std::unique_ptr<engine::InterstitialAd> interstitial_;
};

TEST_P(HouseAdsRenderTest, TheBannerSitsAtTheBottomAndTheInterstitialCoversTheScreen) {
    banner_ =
        engine::create_banner_view(*owner_, "house-b", engine::AdSize::banner, engine::AdPosition::bottom);
    banner_->load_ad({});
    interstitial_ = engine::create_interstitial(*owner_, "house-i");
    interstitial_->load_ad({});
    engine_->step_seconds(1);

    const engine::Texture with_banner = screenshot("house_banner");
    ASSERT_EQ(with_banner.width, GetParam().width);
    // The banner's navy ground between its art and its button, the gold edge along its top.
    const Rgb ground = at(with_banner, {150, -630});
    EXPECT_LT(ground.r, 40);
    EXPECT_GT(ground.b, ground.r + 25);
    const Rgb edge = at(with_banner, {150, -640 + 87});
    EXPECT_GT(edge.r, 180);
    EXPECT_GT(edge.r, edge.b + 40);

    ASSERT_TRUE(interstitial_->is_loaded());
    interstitial_->show();
    engine_->step_frame();
    const engine::Texture with_interstitial = screenshot("house_interstitial");
    // Outside its panel the screen is dimmed: the menu card's bright face shows darker than before.
    const Rgb dimmed = at(with_interstitial, {0, -600});
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 60);
    // The close button's gold ring lies inside the screen, at the panel's top right.
    const engine::Object& close = *engine::find_object_by_path("/0_Admager/interstitial/btn_close");
    const engine::Vec3 p = close.local_position();
    EXPECT_LE(engine::ui_to_screen({p.x + 44, p.y}).x, static_cast<float>(with_interstitial.width));
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseAdsRenderTest, ::testing::Values(Size{540, 960}, Size{1080, 2340}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
