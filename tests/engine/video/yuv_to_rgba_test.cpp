#include "engine/video/yuv_to_rgba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::detail::I420Picture;

struct Rgb {
    int r, g, b;
};

// BT.601 in limited range, from its definition (Kr = 0.299, Kb = 0.114), in floating point.
Rgb bt601(int y, int u, int v) {
    const double kr = 0.299, kb = 0.114, kg = 1 - kr - kb;
    const double luma = (y - 16) / 219.0, pb = (u - 128) / 224.0, pr = (v - 128) / 224.0;
    const double r = luma + 2 * (1 - kr) * pr, b = luma + 2 * (1 - kb) * pb,
                 g = (luma - kr * r - kb * b) / kg;
    const auto byte = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

// A picture with planes of exactly their size (so that a read past one is caught), converted.
struct Picture {
    int width, height;
    std::vector<std::uint8_t> y, u, v, rgba;
    Picture(int w, int h, std::uint8_t luma, std::vector<std::uint8_t> u_plane,
            std::vector<std::uint8_t> v_plane)
        : width(w),
          height(h),
          y(static_cast<std::size_t>(w * h), luma),
          u(std::move(u_plane)),
          v(std::move(v_plane)),
          rgba(static_cast<std::size_t>(w * h * 4)) {
        const int cw = (w + 1) / 2;
        engine::detail::i420_to_rgba({y.data(), u.data(), v.data(), w, cw, cw, w, h}, rgba.data());
    }
    [[nodiscard]] Rgb at(int x, int row) const {
        const std::size_t i = (static_cast<std::size_t>(row) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    [[nodiscard]] int alpha(int x, int row) const {
        return rgba[(static_cast<std::size_t>(row) * width + x) * 4 + 3];
    }
};

testing::AssertionResult near(Rgb got, Rgb expected) {
    if (std::abs(got.r - expected.r) <= 1 && std::abs(got.g - expected.g) <= 1 &&
        std::abs(got.b - expected.b) <= 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << "), expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

TEST(YuvToRgba, ConvertsBt601LimitedRangeOpaque) {
    const struct {
        int y, u, v;
    } colours[] = {{16, 128, 128}, {235, 128, 128}, {126, 128, 128}, {81, 90, 240},  {145, 54, 34},
                   {41, 240, 110}, {0, 0, 0},       {255, 255, 255}, {170, 166, 16}, {106, 202, 222}};
    for (const auto& c : colours) {
        // 5 x 3: odd sizes, whose last chroma column and row cover a single luma column and row.
        const Picture p(5, 3, static_cast<std::uint8_t>(c.y), std::vector<std::uint8_t>(6, c.u),
                        std::vector<std::uint8_t>(6, c.v));
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 5; ++x) {
                EXPECT_TRUE(near(p.at(x, row), bt601(c.y, c.u, c.v)))
                    << "YUV (" << c.y << ", " << c.u << ", " << c.v << ") at " << x << ", " << row;
                EXPECT_EQ(p.alpha(x, row), 255);
            }
    }
}

// Each chroma sample sits at the centre of its 2 x 2 pixels: the pixels nearest it take 3/4 of it and
// 1/4 of the next sample across (or down), the outermost ones all of it.
TEST(YuvToRgba, UpsamplesChromaBilinearlyAcrossAndDown) {
    const std::uint8_t low = 60, high = 220, grey = 126;
    const int expected_v[] = {low, low + (high - low) / 4, high - (high - low) / 4, high};
    const std::vector<std::uint8_t> neutral(4, 128);
    const Picture across(4, 4, grey, neutral, {low, high, low, high});
    const Picture down(4, 4, grey, neutral, {low, low, high, high});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_TRUE(near(across.at(i, j), bt601(grey, 128, expected_v[i])))
                << "across, pixel " << i << ", " << j;
            EXPECT_TRUE(near(down.at(j, i), bt601(grey, 128, expected_v[i])))
                << "down, pixel " << j << ", " << i;
        }
}

}  // namespace
