/*
 * Checks the seeded generator behind the integer, real and seed-byte draws, and the separate
 * source of operating system bytes. Seeding sets state shared by the whole process, so tests that
 * rely on a repeatable sequence seed first. With a fixed seed the statistical checks give the same
 * result on each run.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, TheSameSeedGivesTheSameDraws) {
    // Each call seeds anew and mixes integer and real draws, so both kinds have to follow from the
    // seed alone.
    const auto draws = [] {
        engine::seed_random(42);
        std::vector<float> v;
        for (int i = 0; i < 8; ++i) v.push_back(static_cast<float>(engine::random_range(0, 1000)));
        for (int i = 0; i < 8; ++i) v.push_back(engine::random_range(0.0f, 1.0f));
        return v;
    };
    EXPECT_EQ(draws(), draws());
}

TEST(Random, IntegerRangesIncludeTheLowerAndExcludeTheUpperBound) {
    engine::seed_random(1);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) {
        const int n = engine::random_range(5, 8);
        ASSERT_GE(n, 5);
        ASSERT_LT(n, 8);
        ++seen[static_cast<std::size_t>(n - 5)];
    }
    // 3000 draws over three values give about 1000 each. The limit of 800 leaves ample room for
    // chance but catches a value that is rarely drawn.
    for (const int count : seen) EXPECT_GT(count, 800);
}

TEST(Random, AnEmptyIntegerRangeGivesItsLowerBound) {
    EXPECT_EQ(engine::random_range(4, 4), 4);
    EXPECT_EQ(engine::random_range(4, -2), 4);
}

TEST(Random, RealRangesStayWithinBothEnds) {
    engine::seed_random(7);
    // Started at the opposite ends, so the first draw replaces both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float x = engine::random_range(0.0f, 0.999f);
        ASSERT_GE(x, 0.0f);
        ASSERT_LE(x, 0.999f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // About 20 of the 20000 draws should fall in the lowest thousandth and as many in the highest,
    // so both ends are really reached.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.998f);
    EXPECT_EQ(engine::random_range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SeedBytesRepeatAfterTheSameSeed) {
    engine::seed_random(99);
    const auto first = engine::random_seed_bytes();
    const auto second = engine::random_seed_bytes();
    engine::seed_random(99);
    EXPECT_EQ(engine::random_seed_bytes(), first);
    EXPECT_EQ(engine::random_seed_bytes(), second);
    EXPECT_NE(first, second);
}

TEST(Random, OperatingSystemBytesDifferFromCallToCall) {
    // Two equal draws of 128 random bits would mean the source is broken.
    EXPECT_NE(engine::os_random_bytes(), engine::os_random_bytes());
}

}  // namespace
