/*
 * Checks that a draw depends on its seed and settings alone: the same seed gives the same card,
 * orientation and commitment each time. Fixed seeds written in hexadecimal test exact results and
 * the edges of the ranges, while fresh seeds test the spread over many draws. Fresh seeds come
 * from the engine's shared generator, so a test that uses them calls engine::seed_random first and
 * gets the same sequence in every run.
 */
#include "data/fair_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "data/get_tarot_db.h"
#include "platform/random.h"

namespace {

// Worked out independently of this code (Python's hashlib and integer arithmetic).
TEST(FairDraw, KnownSeedsGiveTheirCardOrientationAndCommitment) {
    // The first sixteen digits decide the card, the rest the orientation. In the fourth and fifth
    // seeds the first half is 0xd, card 13. Their second halves begin with a and c, which are
    // 0.625 and 0.75 of the range; times 0.999 that gives about 0.624 and 0.749, on either side of
    // the threshold 0.625. A first half of all f leaves 15 when divided by 22.
    const struct {
        const char* seed;
        int card_index;
        bool is_forward;
        const char* commitment;
    } cases[] = {
        {"00000000000000000000000000000000", 0, true, "374708fff7719dd5"},
        {"ffffffffffffffffffffffffffffffff", 15, false, "5ac6a5945f165009"},
        {"0123456789abcdef0123456789abcdef", 21, true, "223e0a160af9da0a"},
        {"000000000000000da000000000000000", 13, true, "794d6d2e8203e61a"},
        {"000000000000000dc000000000000000", 13, false, "5644b7dfcd429b89"},
        {"9f3c2b7a51e04d88c6a1f0e2b3d4c5a6", 2, false, "c896441c3ae423ca"},
    };
    for (const auto& c : cases) {
        const Draw_seed seed = Draw_seed::from_hex(c.seed);
        const Fair_draw draw = Fair_draw::from_seed(seed, true);
        EXPECT_EQ(draw.card_index, c.card_index) << c.seed;
        EXPECT_EQ(draw.is_forward, c.is_forward) << c.seed;
        EXPECT_EQ(seed.commitment(), c.commitment) << c.seed;
        EXPECT_EQ(seed.hex(), c.seed);
    }
}

TEST(FairDraw, TheOrientationRealCoversBothEndsOfItsRange) {
    EXPECT_EQ(Fair_draw::orientation_real(Draw_seed::from_hex("00000000000000000000000000000000")), 0.0);
    // The upper end is 0.999 itself and not 1, which is why the expected upright share further
    // down is 0.625 / 0.999.
    EXPECT_EQ(Fair_draw::orientation_real(Draw_seed::from_hex("ffffffffffffffffffffffffffffffff")), 0.999);
}

TEST(FairDraw, UprightEndsExactlyWhereTheRealReachesTheThreshold) {
    // The top 53 bits 5635134668882000 give a real just below 0.625; one more gives one above.
    EXPECT_TRUE(
        Fair_draw::from_seed(Draw_seed::from_hex("0000000000000000a02900419a0287ff"), true).is_forward);
    // The lowest 11 bits do not count. Going from 87ff to 8800 carries into the bits above them
    // and raises the 53-bit number by exactly one.
    EXPECT_FALSE(
        Fair_draw::from_seed(Draw_seed::from_hex("0000000000000000a02900419a028800"), true).is_forward);
}

TEST(FairDraw, WithReversalsOffEveryCardIsUpright) {
    engine::seed_random(2024);
    for (int i = 0; i < 200; ++i) {
        const Draw_seed seed = Draw_seed::fresh();
        const Fair_draw off = Fair_draw::from_seed(seed, false);
        EXPECT_TRUE(off.is_forward) << seed.hex();
        EXPECT_EQ(off.card_index, Fair_draw::from_seed(seed, true).card_index) << "the face does not change";
    }
}

TEST(FairDraw, ThresholdsZeroAndOneGiveOneOrientationOnly) {
    for (const char* hex : {"00000000000000000000000000000000", "ffffffffffffffffffffffffffffffff"}) {
        const Draw_seed seed = Draw_seed::from_hex(hex);
        // The comparison is strict: a real of 0.0 is not below a threshold of 0, so even the
        // lowest seed is reversed. The highest real, 0.999, is still below 1.
        EXPECT_FALSE(Fair_draw::from_seed(seed, true, 0.0f).is_forward) << hex;
        EXPECT_TRUE(Fair_draw::from_seed(seed, true, 1.0f).is_forward) << hex;
    }
}

// 100,000 seeds of the seeded generator: every face 1/22, upright 0.625 / 0.999 of the draws.
TEST(FairDraw, OverManySeedsFacesAreEvenAndUprightIsSixtyTwoPointFiveSixPercent) {
    constexpr int draws = 100'000;
    engine::seed_random(15);
    std::array<int, Fair_draw::deck_size> faces{};
    int upright = 0;
    for (int i = 0; i < draws; ++i) {
        const Fair_draw d = Fair_draw::from_seed(Draw_seed::fresh(), true);
        // at() throws for an index outside 0 to 21, so a wrong card index cannot go unnoticed.
        ++faces.at(static_cast<std::size_t>(d.card_index));
        upright += d.is_forward ? 1 : 0;
    }
    const double expected_upright = 0.625 / 0.999;  // 62.56 %
    EXPECT_NEAR(100.0 * upright / draws, 100.0 * expected_upright, 0.5);
    const double per_face = static_cast<double>(draws) / Fair_draw::deck_size;
    // About 4545 draws are expected per face, and each count may be off by a tenth of that, some
    // 454.
    for (std::size_t i = 0; i < faces.size(); ++i)
        EXPECT_NEAR(faces[i], per_face, 0.1 * per_face) << "face " << i;
}

TEST(FairDraw, TheDeckIsTheBuiltInListsCardsInOrder) {
    const auto names = Fair_draw::deck_card_names(Get_tarotDB().get_card_namelist());
    ASSERT_EQ(names.size(), 22u);
    EXPECT_EQ(names.front(), "바보");
    EXPECT_EQ(names[13], "죽음");
    EXPECT_EQ(names.back(), "세계");
    // Two entries make one card, and a deck of any other size than 22 is refused.
    EXPECT_THROW((void)Fair_draw::deck_card_names({"별(정방향)", "별(역방향)"}), std::invalid_argument);
}

TEST(DrawSeed, HexReadsEitherCaseAndRejectsAnythingElse) {
    EXPECT_EQ(Draw_seed::from_hex("ABCDEF0123456789abcdef0123456789").hex(),
              "abcdef0123456789abcdef0123456789");
    // Empty, too short, one digit too long, a letter past f, and a leading space, which is not
    // trimmed.
    for (const char* bad : {"", "0123", "0123456789abcdef0123456789abcdef0",
                            "0123456789abcdef0123456789abcdeg", " 123456789abcdef0123456789abcdef"}) {
        EXPECT_THROW((void)Draw_seed::from_hex(bad), std::invalid_argument) << bad;
    }
}

TEST(DrawSeed, ACommitmentIsSixteenHexDigitsOfEitherCase) {
    EXPECT_EQ(Draw_seed::commitment_from_hex("C896441C3AE423cA"), "c896441c3ae423ca");
    for (const char* bad : {"", "                ", "c896441c", "c896441c3ae423ca0", "c896441c3ae423cg",
                            " c896441c3ae423c", "c896441c3ae423c\n"}) {
        EXPECT_THROW((void)Draw_seed::commitment_from_hex(bad), std::invalid_argument) << '"' << bad << '"';
    }
}

TEST(DrawSeed, FreshSeedsRepeatUnderTheSameAutomationSeed) {
    engine::seed_random(7);
    const Draw_seed first = Draw_seed::fresh();
    engine::seed_random(7);
    EXPECT_EQ(Draw_seed::fresh(), first);
    // The generator has moved on, so the next seed of the same sequence differs.
    EXPECT_NE(Draw_seed::fresh(), first);
}

}  // namespace
