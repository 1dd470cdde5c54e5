/*
 * Checks how an area of pixels is cut into horizontal bands so that none exceeds the multisampling
 * budget. The bands must tile the area from top to bottom, and an area without pixels yields none.
 */
#include "engine/render/frame_target.h"

#include <gtest/gtest.h>

namespace {

using engine::detail::max_multisampled_pixels;
using engine::detail::PixelRect;
using engine::detail::world_bands;

TEST(WorldBands, AnAreaWithinTheBudgetIsOneBand) {
    const PixelRect small{10, 20, 300, 400};
    const auto bands = world_bands(small);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].x, 10);
    EXPECT_EQ(bands[0].y, 20);
    EXPECT_EQ(bands[0].width, 300);
    EXPECT_EQ(bands[0].height, 400);
    EXPECT_TRUE(world_bands({0, 0, 0, 100}).empty());
}

TEST(WorldBands, ALargerAreaIsCutIntoRowsThatCoverItOnceEachWithinTheBudget) {
    // At a width of 720, four bands cover 1280 rows, 320 each; one more row needs a fifth band.
    const struct {
        PixelRect area;
        std::size_t bands;
    } cases[] = {
        {{0, 0, 720, 1280}, 4}, {{0, 7, 720, 1281}, 5}, {{3, 0, 1080, 1920}, 10}, {{0, 0, 1, 300000}, 2}};
    for (const auto& c : cases) {
        const auto bands = world_bands(c.area);
        EXPECT_EQ(bands.size(), c.bands) << c.area.width << " x " << c.area.height;
        int next_row = c.area.y;
        for (const PixelRect& b : bands) {
            EXPECT_EQ(b.x, c.area.x);
            EXPECT_EQ(b.width, c.area.width);
            // Each band has to start where the one before ended, which rules out gaps and
            // overlaps.
            EXPECT_EQ(b.y, next_row);
            EXPECT_GT(b.height, 0);
            EXPECT_LE(b.width * b.height, max_multisampled_pixels);
            next_row += b.height;
        }
        EXPECT_EQ(next_row, c.area.y + c.area.height);
    }
}

}  // namespace
