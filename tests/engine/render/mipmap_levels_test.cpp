// Mipmap levels made on the CPU: the sizes of the chain and each texel the rounded mean of its block,
// checked against a plain texel-by-texel reference on noise, for even, odd and one-texel sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/gpu_assets.h"

namespace {

// The next level as the definition says it: a 2 x 2 block per texel, the last row or column of an
// odd side joining the block before it.
engine::Texture reference_half(const engine::Texture& t) {
    engine::Texture out;
    out.width = std::max(t.width / 2, 1);
    out.height = std::max(t.height / 2, 1);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int y0 = std::min(2 * y, t.height - 1), y1 = y == out.height - 1 ? t.height - 1 : y0 + 1;
            const int x0 = std::min(2 * x, t.width - 1), x1 = x == out.width - 1 ? t.width - 1 : x0 + 1;
            const unsigned count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0;
                for (int sy = y0; sy <= y1; ++sy)
                    for (int sx = x0; sx <= x1; ++sx)
                        sum += t.rgba[(static_cast<std::size_t>(sy) * t.width + sx) * 4 + c];
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    return out;
}

TEST(MipmapLevels, EachLevelHalvesTheOneBeforeDownToOneTexelAveragingItsBlocks) {
    const struct {
        int width, height;
        std::size_t levels;
    } cases[] = {{4, 4, 2}, {5, 3, 2}, {7, 1, 2},     {1, 6, 2},
                 {3, 3, 1}, {2, 1, 1}, {150, 255, 7}, {512, 870, 9}};
    std::mt19937 noise(7);
    for (const auto& c : cases) {
        engine::Texture t;
        t.width = c.width;
        t.height = c.height;
        t.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
        for (auto& byte : t.rgba) byte = static_cast<std::uint8_t>(noise());
        const std::vector<engine::Texture> levels = engine::detail::mipmap_levels(t);
        ASSERT_EQ(levels.size(), c.levels) << c.width << " x " << c.height;
        const engine::Texture* above = &t;
        for (const engine::Texture& level : levels) {
            const engine::Texture expected = reference_half(*above);
            EXPECT_EQ(level.width, expected.width);
            EXPECT_EQ(level.height, expected.height);
            EXPECT_EQ(level.rgba, expected.rgba)
                << c.width << " x " << c.height << ", level " << level.width << " x " << level.height;
            above = &level;
        }
        EXPECT_EQ(levels.back().width * levels.back().height, 1);
    }
}

}  // namespace
