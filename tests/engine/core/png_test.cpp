// PNG files and the textures read from them: a texture from a file knows its size at load and reads
// its pixels only when asked (a renderer's upload), again after they were dropped.
#include "engine/core/png.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets_internal.h"
#include "engine/host/engine.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

// A 3 x 2 image whose every texel differs, with one half-transparent texel.
engine::Texture sample_image() {
    engine::Texture image;
    image.width = 3;
    image.height = 2;
    // The cast values stay within a byte for every i, so none wraps: at i = 5 they are 200, 105,
    // 35 and 255. Texel 4, the half-transparent one, is 160, 135, 28, 128.
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(),
                          {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(255 - 30 * i),
                           static_cast<std::uint8_t>(7 * i), static_cast<std::uint8_t>(i == 4 ? 128 : 255)});
    return image;
}

class TextureFiles : public testing::Test {
  protected:
    // The folders are declared before the engine, so they are also destroyed after it.
    test_support::TempDir assets, data;
    std::vector<std::string> lines;
    std::optional<engine::detail::HeadlessEngine> engine;

    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "textures");
        std::string error;
        // The sample has to be on disk before a test loads it. A failure here skips the test body
        // but not TearDown, where resetting an empty optional does nothing.
        ASSERT_TRUE(engine::detail::write_png(sample_image(), assets.path() / "textures/sample.png", error))
            << error;
        engine.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = assets.path(), .data_dir = data.path()});
        // Set after the engine is built, so lines logged during its construction are not
        // collected; one test counts on exactly one line.
        engine::set_log_sink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The engine goes first, so what it logs while closing still reaches the sink. The sink
        // holds a pointer to this fixture and must be gone before the fixture is.
        engine.reset();
        engine::set_log_sink(nullptr);
    }
};

TEST_F(TextureFiles, AWrittenImageReadsBackTexelForTexel) {
    std::string error;
    const auto image = engine::detail::read_png(assets.path() / "textures/sample.png", error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, sample_image().rgba);
    int width = 0, height = 0;
    ASSERT_TRUE(engine::detail::read_png_size(assets.path() / "textures/sample.png", width, height, error));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
}

TEST_F(TextureFiles, ATextureHasItsSizeAtLoadAndItsPixelsWhenAskedAgainAfterTheyWereDropped) {
    const engine::TextureRef texture = engine::load_texture("textures/sample.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    // The size is known while no pixel has been read yet.
    EXPECT_TRUE(texture->rgba.empty());
    std::string error;
    // The second round shows that dropping the pixels leaves the texture able to read its file
    // again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(engine::detail::load_texture_pixels(*texture, error)) << error;
        EXPECT_EQ(texture->rgba, sample_image().rgba) << "round " << round;
        engine::detail::drop_texture_pixels(*texture);
        EXPECT_TRUE(texture->rgba.empty());
    }
}

TEST_F(TextureFiles, ATextureMadeAtRunTimeKeepsItsPixels) {
    engine::Texture made = sample_image();
    // This texture has no file to read its pixels from again, so the drop must leave them alone.
    engine::detail::drop_texture_pixels(made);
    EXPECT_EQ(made.rgba, sample_image().rgba);
}

TEST_F(TextureFiles, AFileThatIsNoPngFailsAtLoadAndOneWithBrokenPixelsWhenTheyAreRead) {
    assets.write("textures/text.png", "just some text, not an image");
    EXPECT_EQ(engine::load_texture("textures/text.png"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("texture \"textures/text.png\""), std::string::npos) << lines[0];

    std::ifstream in(assets.path() / "textures/sample.png", std::ios::binary);
    std::string png(std::istreambuf_iterator<char>(in), {});
    // The end chunk of a PNG takes 12 bytes, so cutting 20 also takes 8 bytes of the chunk before
    // it. The size stands at the front of the file and stays readable.
    png.resize(png.size() - 20);  // the end of the pixel data and the end marker are gone
    assets.write("textures/cut.png", png);
    const engine::TextureRef cut = engine::load_texture("textures/cut.png");
    ASSERT_NE(cut, nullptr) << "the header is whole";
    std::string error;
    EXPECT_FALSE(engine::detail::load_texture_pixels(*cut, error));
    EXPECT_NE(error.find("cut.png"), std::string::npos) << error;
    // A failed read leaves no half-filled pixels behind.
    EXPECT_TRUE(cut->rgba.empty());
}

}  // namespace
