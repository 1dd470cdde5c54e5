/*
 * Checks the drawing of distinct random numbers from 0 up to a bound, with optional excluded
 * values. The numbers come from the engine's shared generator, so tests seed it before a draw that
 * returns any.
 */
#include "data/unique_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/random.h"

namespace {

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<int> zero_to(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(UniqueRandom, TwentyTwoOfTwentyTwoIsAShuffledDeck) {
    engine::seed_random(5);
    const std::vector<int> order = Unique_random().getRandoms(22, 22);
    EXPECT_EQ(sorted(order), zero_to(22));
    // With a fixed seed this cannot fail by chance, although an unshuffled order is a possible
    // draw in principle.
    EXPECT_NE(order, zero_to(22));
}

TEST(UniqueRandom, ExcludedNumbersNeverComeOut) {
    engine::seed_random(9);
    EXPECT_EQ(sorted(Unique_random().getRandoms(5, 4, 2)), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(sorted(Unique_random().getRandoms(5, 3, 0, 4)), (std::vector<int>{1, 2, 3}));
}

TEST(UniqueRandom, AnExclusionOutsideTheRangeChangesNothing) {
    engine::seed_random(3);
    const std::vector<int> plain = Unique_random().getRandoms(22, 10);
    // Seeding again with the same value makes the draws comparable. An exclusion out of range must
    // therefore not use up or shift any random numbers.
    engine::seed_random(3);
    EXPECT_EQ(Unique_random().getRandoms(22, 10, 22), plain);
    engine::seed_random(3);
    EXPECT_EQ(Unique_random().getRandoms(22, 10, -1, 99), plain);
}

TEST(UniqueRandom, ADrawThatCouldNeverEndIsRefused) {
    EXPECT_THROW((void)Unique_random().getRandoms(22, 23), std::invalid_argument);
    // Excluding 0 and 1 leaves only the number 2, and two are asked for.
    EXPECT_THROW((void)Unique_random().getRandoms(3, 2, 0, 1), std::invalid_argument);
    EXPECT_THROW((void)Unique_random().getRandoms(3, -1), std::invalid_argument);
    EXPECT_TRUE(Unique_random().getRandoms(0, 0).empty());
}

}  // namespace
