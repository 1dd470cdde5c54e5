// Pictures of a UI tree (platform/picture.h): drawn without any backend through the offscreen GL
// context, and with SDL's offscreen driver through its renderer, to the same pixels; kept apart
// from the screen; written whole or not at all.
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/host/engine.h"
#include "engine/core/png.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/png_file.h"
#include "support/scoped_data_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::pixel;
using test_support::Rgb;

class Picture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "0", 0);  // as in the renderer tests: no Mesa worker threads at exit
        engine_ = std::make_unique<engine::detail::HeadlessEngine>(
            engine::detail::HeadlessEngine::Options{.data_dir = data_.path()});
        make_tree();
    }
    void TearDown() override {
        engine::detail::set_backend(nullptr);
        engine_.reset();
        backend_.reset();
    }

    // An inactive picture root: red on the left half, a gold label at the top, and a blue cover over
    // everything on an inactive child, which must not show.
    void make_tree() {
        root_ = engine::create_object("picture");
        root_->add_component<engine::UIRoot>();
        auto* left = engine::create_object("left", root_)->add_component<engine::UITexture>();
        left->object().set_local_position({-180, 0, 0});
        left->width = 360;
        left->height = 1280;
        left->color = {1, 0, 0, 1};
        auto* label = engine::create_object("title", root_)->add_component<engine::UILabel>();
        label->object().set_local_position({0, 560, 0});
        label->text = "타로 TAROT";
        label->font_size = 60;
        label->color = {0.98f, 0.92f, 0.73f, 1};
        label->depth = 1;
        engine::Object* hidden = engine::create_object("hidden", root_);
        auto* cover = hidden->add_component<engine::UITexture>();
        cover->width = 720;
        cover->height = 1280;
        cover->color = {0, 0, 1, 1};
        cover->depth = 5;
        hidden->set_active(false);
        root_->set_active(false);
    }

    engine::Texture draw(const std::string& name) {
        const fs::path file = data_.path() / name;
        std::string error;
        EXPECT_TRUE(engine::render_picture(*root_, 1080, 1920, file, error)) << error;
        auto image = engine::detail::read_png(file, error);
        EXPECT_TRUE(image) << error;
        return image ? std::move(*image) : engine::Texture{};
    }

    test_support::ScopedDataDir data_;
    std::unique_ptr<engine::detail::HeadlessEngine> engine_;
    std::unique_ptr<engine::detail::Backend> backend_;
    engine::Object* root_ = nullptr;
};

TEST_F(Picture, WithoutABackendTheOffscreenContextDrawsTheTreeOnly) {
    EXPECT_TRUE(engine::ui_draw_list().empty()) << "the picture's tree stays off the screen";
    const engine::Texture image = draw("headless.png");
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    EXPECT_EQ(pixel(image, 270, 960), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(image, 810, 960), (Rgb{0, 0, 0}));
    int gold = 0;
    for (int x = 300; x < 780; ++x)
        for (int y = 90; y < 190; ++y) gold += pixel(image, x, y).r > 200 && pixel(image, x, y).b < 230;
    EXPECT_GT(gold, 300) << "the label is drawn at 1.5 pixels a unit near the top";
    EXPECT_FALSE(fs::exists(data_.path() / "headless.png.part"));
}

TEST_F(Picture, AWindowsRendererDrawsTheSamePixels) {
    const engine::Texture alone = draw("alone.png");
    backend_ = engine::detail::make_sdl_backend();
    std::string error;
    ASSERT_TRUE(backend_->init({"picture test", 540, 960, true}, error)) << error;
    engine::detail::set_backend(backend_.get());
    const engine::Texture windowed = draw("windowed.png");
    ASSERT_EQ(windowed.width, 1080);
    EXPECT_TRUE(alone.rgba == windowed.rgba);
    backend_->present();  // the screen still draws after a picture
}

TEST_F(Picture, AnExistingFileStaysAndAnUnwritableOneSaysWhy) {
    const fs::path taken = data_.path() / "taken.png";
    std::ofstream(taken) << "mine";
    std::string error;
    EXPECT_FALSE(engine::render_picture(*root_, 1080, 1920, taken, error));
    EXPECT_NE(error.find("taken.png"), std::string::npos) << error;
    std::string kept;
    std::ifstream(taken) >> kept;
    EXPECT_EQ(kept, "mine");
    const fs::path blocked = taken / "sub" / "x.png";  // under a plain file
    error.clear();
    EXPECT_FALSE(engine::render_picture(*root_, 1080, 1920, blocked, error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

}  // namespace
