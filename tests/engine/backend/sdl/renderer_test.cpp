// The renderer on SDL's offscreen driver, with OpenGL 3.3 core and with OpenGL ES 3.0: a lit, turned
// card with a face texture, a Korean label with hearts and a half-transparent panel, checked pixel
// by pixel at places the engine's own camera and UI mapping compute (each run keeps its screenshots
// under the build folder, tests/screenshots/*_FLAVOUR.png, for a person to look at); UI textures,
// clipping and lines; a resized window; the lives of GL textures; the text an input method composes.
#include "engine/render/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/png.h"
#include "engine/host/engine.h"
#include "platform/assets.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/png_file.h"
#include "support/scoped_data_dir.h"

namespace {

using engine::detail::GlPreference;

using test_support::Rgb;

std::filesystem::path fixtures() {
    return std::filesystem::path(TAROT_TEST_DIR) / "engine/backend/sdl/fixtures";
}

class RendererTest : public ::testing::TestWithParam<GlPreference> {
  protected:
    void SetUp() override {
        // Mesa's software renderer then draws on the calling thread: its worker threads, alive at
        // exit, make LeakSanitizer's final check crash now and then. Read when GL first starts.
        setenv("LP_NUM_THREADS", "0", 0);
        previous_assets_ = engine::assets_dir();
        engine_ = std::make_unique<engine::detail::HeadlessEngine>(
            engine::detail::HeadlessEngine::Options{.assets_dir = fixtures(), .data_dir = data_.path()});
        backend_ = engine::detail::make_sdl_backend(GetParam());
        std::string error;
        ASSERT_TRUE(backend_->init({"render test", 720, 1280, true}, error)) << error;
        ASSERT_TRUE(backend_->poll_events());
    }
    void TearDown() override {
        engine_.reset();
        backend_.reset();
        engine::set_assets_dir(previous_assets_);
    }

    engine::detail::Renderer& renderer() { return *engine::detail::sdl_renderer(*backend_); }

    // Draws a frame through the backend's screenshot path and reads the PNG back. The file is
    // screenshots/NAME_FLAVOUR.png in the working folder.
    engine::Texture screenshot(const std::string& name) {
        const std::string flavour = GetParam() == GlPreference::gles_only ? "gles3" : "gl33core";
        const std::filesystem::path file =
            std::filesystem::current_path() / "screenshots" / (name + "_" + flavour + ".png");
        std::string error;
        EXPECT_TRUE(backend_->capture(file, error)) << error;
        backend_->present();
        auto image = engine::detail::read_png(file, error);
        EXPECT_TRUE(image) << error;
        return image ? std::move(*image) : engine::Texture{};
    }

    // Pixels of the band of screen rows from y0 to y1 with every channel above 200.
    static int white_pixels(const engine::Texture& image, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb c = at(image, {static_cast<float>(x), static_cast<float>(y)});
                n += std::min({c.r, c.g, c.b}) > 200;
            }
        return n;
    }

    static Rgb at(const engine::Texture& image, engine::Vec2 p) {
        return test_support::pixel(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    test_support::ScopedDataDir data_;
    std::unique_ptr<engine::detail::Backend> backend_;
    std::unique_ptr<engine::detail::HeadlessEngine> engine_;
    std::filesystem::path previous_assets_;
};

std::string api_name(const ::testing::TestParamInfo<GlPreference>& info) {
    return info.param == GlPreference::gles_only ? "gles3" : "gl33core";
}

TEST_P(RendererTest, DrawsTheCardFaceTheLabelThePanelAndTheBackgroundWhereTheEnginePutsThem) {
    engine_->load_scene_now("card_label_panel");
    const engine::Texture image = screenshot("render_test");
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);

    // The face image's quadrants land where the camera projects them: its bottom left lies at the
    // card's +x +z corner, its top right at -x -z.
    const engine::Object& card = *engine::find_object("card");
    const engine::Camera& camera = *engine::main_camera();
    struct Quadrant {
        const char* name;
        engine::Vec3 local;
        bool (*matches)(Rgb);
    };
    const auto red = [](Rgb c) { return c.r > c.g + 50 && c.r > c.b + 50; };
    const auto green = [](Rgb c) { return c.g > c.r + 50 && c.g > c.b + 50; };
    const auto blue = [](Rgb c) { return c.b > c.r + 50 && c.b > c.g + 50; };
    const auto yellow = [](Rgb c) { return c.r > c.b + 60 && c.g > c.b + 60; };
    const Quadrant quadrants[] = {
        {"red, top left", {0.25f, 0.005f, -0.425f}, red},
        {"green, top right", {-0.25f, 0.005f, -0.425f}, green},
        {"blue, bottom left", {0.25f, 0.005f, 0.425f}, blue},
        {"yellow, bottom right", {-0.25f, 0.005f, 0.425f}, yellow},
    };
    for (const Quadrant& q : quadrants) {
        const engine::Vec2 p = camera.world_to_screen(card.transform_point(q.local));
        const Rgb c = at(image, p);
        EXPECT_TRUE(q.matches(c)) << q.name << " at (" << p.x << ", " << p.y << ") is " << c.r << ", " << c.g
                                  << ", " << c.b;
    }

    // White text pixels fill part of the label's box, on both of its lines.
    const auto* label = engine::find_object("label")->get_component<engine::UILabel>();
    const auto corners = label->ui_corners();
    const engine::Vec2 top_left = engine::ui_to_screen(corners[3]),
                       bottom_right = engine::ui_to_screen(corners[1]);
    int white_top = 0, white_bottom = 0;
    const float middle = (top_left.y + bottom_right.y) / 2;
    for (float y = top_left.y; y < bottom_right.y; ++y)
        for (float x = top_left.x; x < bottom_right.x; ++x) {
            const Rgb c = at(image, {x, y});
            if (std::min({c.r, c.g, c.b}) > 200) ++(y < middle ? white_top : white_bottom);
        }
    const float half_box = (bottom_right.x - top_left.x) * (bottom_right.y - top_left.y) / 2;
    EXPECT_GT(white_top, half_box * 0.03f) << "\"데이터 없음 !\"";
    EXPECT_GT(white_bottom, half_box * 0.01f) << "\"♥ ♡\"";

    // The panel at alpha 0.5 over the background, inside the backdrop but off the text.
    const engine::Color bg = camera.background, panel{0.9f, 0.3f, 0.6f, 1};
    const Rgb blended = at(image, engine::ui_to_screen({-290, -535}));
    EXPECT_NEAR(blended.r, 255 * (bg.r + panel.r) / 2, 3);
    EXPECT_NEAR(blended.g, 255 * (bg.g + panel.g) / 2, 3);
    EXPECT_NEAR(blended.b, 255 * (bg.b + panel.b) / 2, 3);

    // Elsewhere, the camera's background.
    for (const engine::Vec2 p : {engine::Vec2{8, 8}, engine::Vec2{700, 300}, engine::Vec2{360, 1270}}) {
        const Rgb c = at(image, p);
        EXPECT_NEAR(c.r, 255 * bg.r, 1) << p.x << ", " << p.y;
        EXPECT_NEAR(c.g, 255 * bg.g, 1) << p.x << ", " << p.y;
        EXPECT_NEAR(c.b, 255 * bg.b, 1) << p.x << ", " << p.y;
    }
}

TEST_P(RendererTest, ACardAtThePoseOf90And180And0DegreesShowsItsFaceImageUpright) {
    engine_->load_scene_now("card_label_panel");
    engine::Object& card = *engine::find_object("card");
    card.set_local_euler({90, 180, 0});
    const engine::Texture image = screenshot("card_pose");
    const engine::Camera& camera = *engine::main_camera();
    const engine::Vec3 c = card.position();
    const Rgb top_left = at(image, camera.world_to_screen(c + engine::Vec3{-0.75f, 1.2f, 0}));
    const Rgb bottom_right = at(image, camera.world_to_screen(c + engine::Vec3{0.75f, -1.2f, 0}));
    EXPECT_TRUE(top_left.r > top_left.g + 50 && top_left.r > top_left.b + 50)
        << "top left shows the image's red corner: " << top_left.r << ", " << top_left.g << ", "
        << top_left.b;
    EXPECT_TRUE(bottom_right.r > bottom_right.b + 60 && bottom_right.g > bottom_right.b + 60)
        << "bottom right shows its yellow corner: " << bottom_right.r << ", " << bottom_right.g << ", "
        << bottom_right.b;
}

// A checker of single black and white texels: drawn at an eighth of its size on a 3D quad it shows as
// even grey (its mipmaps average the texels), drawn at its size in the UI it shows every texel as it is.
TEST_P(RendererTest, ATextureDrawnSmallShowsTheMeanOfItsTexelsAndOneAtItsSizeEachTexel) {
    engine_->load_scene_now("checker");
    const engine::Texture image = screenshot("checker");
    const engine::Camera& camera = *engine::main_camera();
    const engine::Vec2 centre = camera.world_to_screen(engine::find_object("small")->position());
    const engine::Vec2 corner = camera.world_to_screen(engine::Vec3{0.25f, 2.25f, 0});
    const float half = std::abs(corner.x - centre.x);
    ASSERT_LT(half * 2 * 4, 256) << "drawn at under a quarter of its size";
    int off_grey = 0;
    for (float dy = -half / 2; dy <= half / 2; dy += 1)
        for (float dx = -half / 2; dx <= half / 2; dx += 1) {
            const Rgb c = at(image, {centre.x + dx, centre.y + dy});
            off_grey += std::abs(c.r - 128) > 24;
        }
    EXPECT_EQ(off_grey, 0) << "pixels of the small checker that are not about mid grey";

    const engine::Vec2 top_left = engine::ui_to_screen({-128, -272});
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Rgb c = at(image, {top_left.x + static_cast<float>(x) + 0.5f,
                                     top_left.y + static_cast<float>(y) + 0.5f});
            wrong += c.r != ((x + y) % 2 ? 255 : 0);
        }
    EXPECT_EQ(wrong, 0) << "pixels of the checker at its size that are not its texel";
}

TEST_P(RendererTest, UiTexturesShowUprightAndClippingPanelsCutTheirWidgets) {
    engine_->load_scene_now("ui_parts");
    const engine::Texture image = screenshot("ui_parts");
    const auto px = [&](engine::Vec2 ui) { return at(image, engine::ui_to_screen(ui)); };
    const Rgb top_left = px({260, 560}), bottom_right = px({300, 480});
    EXPECT_TRUE(top_left.r > 180 && top_left.g < 80)
        << top_left.r << ", " << top_left.g << ", " << top_left.b;
    EXPECT_TRUE(bottom_right.r > 180 && bottom_right.g > 180 && bottom_right.b < 80)
        << bottom_right.r << ", " << bottom_right.g << ", " << bottom_right.b;

    const Rgb inside = px({-280, 520}), outside = px({-220, 520}), background = px({-350, 400});
    EXPECT_TRUE(inside.g > 180 && inside.b > 180 && inside.r < 30)
        << inside.r << ", " << inside.g << ", " << inside.b;
    EXPECT_TRUE(outside.r == background.r && outside.g == background.g && outside.b == background.b)
        << "outside the clip rectangle: " << outside.r << ", " << outside.g << ", " << outside.b;
}

TEST_P(RendererTest, LinesAreDrawnBetweenTheirPoints) {
    engine_->load_scene_now("ui_parts");
    const engine::Texture image = screenshot("lines");
    const engine::Camera& camera = *engine::main_camera();
    for (const float x : {-2.5f, 0.f, 2.5f}) {
        const Rgb c = at(image, camera.world_to_screen({x, -1.4f, 0}));
        EXPECT_TRUE(c.g > 200 && c.r < 60 && c.b < 60) << x << ": " << c.r << ", " << c.g << ", " << c.b;
    }
    const Rgb off = at(image, camera.world_to_screen({0, -1.1f, 0}));
    EXPECT_LT(off.g, 60);
}

TEST_P(RendererTest, AResizedWindowSetsTheScreenSizeAndRendersAtIt) {
    engine_->load_scene_now("card_label_panel");
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 540, 960);
    ASSERT_TRUE(backend_->poll_events());
    EXPECT_EQ(engine::screen_width(), 540);
    EXPECT_EQ(engine::screen_height(), 960);
    const engine::Texture image = screenshot("resized");
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    const Rgb backdrop = at(image, engine::ui_to_screen({-290, -535}));
    EXPECT_GT(backdrop.r, 100) << "the UI scales with the height";
}

TEST_P(RendererTest, UnloadingAnUnusedTextureFreesItsGlTexture) {
    engine_->load_scene_now("card_label_panel");
    backend_->present();
    const std::size_t with_card = renderer().live_textures();
    engine::destroy(engine::find_object("card"));
    engine_->step_frame();  // frees the destroyed card
    backend_->present();
    EXPECT_EQ(renderer().live_textures(), with_card);  // the cache still holds the face
    EXPECT_EQ(engine::unload_unused_assets(), 1u);
    EXPECT_EQ(renderer().live_textures(), with_card - 1);
}

TEST_P(RendererTest, ALabelTextureLivesAsLongAsItsLabelIsDrawn) {
    engine_->load_scene_now("card_label_panel");
    backend_->present();
    const std::size_t with_label = renderer().live_textures();
    auto* label = engine::find_object("label")->get_component<engine::UILabel>();
    label->text = "다른 글";
    backend_->present();
    EXPECT_EQ(renderer().live_textures(), with_label);  // the new text replaced the old one
    engine::find_object("label")->set_active(false);
    backend_->present();
    EXPECT_EQ(renderer().live_textures(), with_label - 1);
}

TEST_P(RendererTest, TextBeingComposedShowsAfterTheFocusedInputsValueEvenWhileItIsEmpty) {
    engine_->load_scene_now("text_input");
    auto* input = engine::find_object("input")->get_component<engine::UIInput>();
    input->focus();
    const auto compose = [&](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        SDL_strlcpy(e.edit.text, utf8, sizeof e.edit.text);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        ASSERT_TRUE(backend_->poll_events());
        engine_->step_frame();
    };
    const engine::Vec2 row = engine::ui_to_screen({0, 300});
    const int y0 = static_cast<int>(row.y) - 30, y1 = static_cast<int>(row.y) + 30;

    engine_->step_frame();
    EXPECT_EQ(white_pixels(screenshot("compose_empty"), y0, y1), 0);
    compose("한");
    const int composing_only = white_pixels(screenshot("compose_first"), y0, y1);
    EXPECT_GT(composing_only, 0);
    input->value = "한글";
    compose("입");
    const int value_and_composition = white_pixels(screenshot("compose_after_value"), y0, y1);
    input->unfocus();
    ASSERT_TRUE(backend_->poll_events());
    engine_->step_frame();
    const int value_only = white_pixels(screenshot("compose_unfocused"), y0, y1);
    EXPECT_GT(value_only, composing_only);
    EXPECT_LT(value_only, value_and_composition) << "without the focus the composed text is dropped";
}

// A red card turned in the screen's plane over black, its back green: the pixels its edges cross are
// partly red (multisampled, or outlined), never green (an outline is drawn only for the side the
// camera sees). llvmpipe is a software rasteriser: left to choose, the renderer outlines there.
TEST_P(RendererTest, CardEdgesAreSmoothedByOutlinesOnASoftwareRasteriserOrByMultisamplingWhenAsked) {
    const struct {
        const char* name;
        engine::detail::EdgeSmoothing smoothing;
        int samples;
    } cases[] = {{"automatic", engine::detail::EdgeSmoothing::automatic, 1},
                 {"outline", engine::detail::EdgeSmoothing::outline, 1},
                 {"multisample", engine::detail::EdgeSmoothing::multisample, 4}};
    for (const auto& c : cases) {
        engine::detail::set_edge_smoothing(c.smoothing);
        backend_ = engine::detail::make_sdl_backend(GetParam());
        std::string error;
        ASSERT_TRUE(backend_->init({"render test", 720, 1280, true}, error)) << error;
        ASSERT_TRUE(backend_->poll_events());
        EXPECT_EQ(renderer().samples(), c.samples) << c.name;
        engine_->load_scene_now("card_edges");
        const engine::Texture image = screenshot(std::string("card_edges_") + c.name);
        int red = 0, partly_red = 0, green = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = at(image, {static_cast<float>(x), static_cast<float>(y)});
                red += p.r >= 250;
                partly_red += p.r > 20 && p.r < 235;
                green += p.g > 8;
            }
        EXPECT_GT(red, 150000) << c.name;
        // The card is about 330 x 570 pixels: its edges cross some 1800 pixels.
        EXPECT_GT(partly_red, 900) << c.name;
        EXPECT_EQ(green, 0) << c.name;
    }
    engine::detail::set_edge_smoothing(engine::detail::EdgeSmoothing::automatic);
}

INSTANTIATE_TEST_SUITE_P(Contexts, RendererTest,
                         ::testing::Values(GlPreference::desktop_first, GlPreference::gles_only), api_name);

}  // namespace
