/*
 * Checks how a card and its orientation are drawn from a deck of 22 named faces, and how a card is
 * picked by name. Random draws are judged by their shares over many repetitions, while a seed
 * handed over through Statics must give one exact card. Draws and picks by name write to the same
 * result fields of the manager, so within a test the order of the calls matters.
 */
#include "data/card_mats_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "data/statics.h"
#include "platform/random.h"

namespace {

// Makes a new material on each call, so two faces with equal names still differ when the pointers
// are compared.
engine::MaterialRef face(const std::string& name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

class CardDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each name carries its index, "card 0" to "card 21", which lets a test get from the drawn
        // name back to the position in the deck.
        for (int i = 0; i < 22; ++i) cards.card_mats.push_back(face("card " + std::to_string(i)));
        engine::seed_random(2024);
    }
    Card_mats_manager cards;
};

TEST_F(CardDraw, ARandomDrawShowsOneOfTheTwentyTwoFacesUnderItsName) {
    std::set<std::string> seen;
    // About 91 draws fall on each face, so one that is missing from the set can hardly be chance.
    for (int i = 0; i < 2000; ++i) {
        cards.get_random_card();
        ASSERT_TRUE(cards.selectd_card_mat);
        ASSERT_EQ(cards.selected_card_name, cards.selectd_card_mat->name);
        seen.insert(cards.selected_card_name);
    }
    EXPECT_EQ(seen.size(), 22u);
}

TEST_F(CardDraw, OnlyTheFirstTwentyTwoFacesCanBeDrawn) {
    // Stands at index 22. If it took part, it would come up about 87 times in 2000 draws.
    cards.card_mats.push_back(face("extra"));
    for (int i = 0; i < 2000; ++i) {
        cards.get_random_card();
        ASSERT_NE(cards.selected_card_name, "extra");
    }
}

TEST_F(CardDraw, TheUprightShareFollowsPercentageForward) {
    struct Case {
        float percentage;
        double low, high;
    };
    // The ends are exact: 0 gives no upright card and 1 gives nothing else. For 0.625 the band
    // means 2400 to 2600 of the 4000 draws.
    const Case cases[] = {{0.0f, 0.0, 0.0}, {1.0f, 1.0, 1.0}, {0.625f, 0.60, 0.65}};
    for (const Case& c : cases) {
        cards.percentage_forward = c.percentage;
        int upright = 0;
        for (int i = 0; i < 4000; ++i) {
            cards.get_random_card();
            upright += cards.is_forward ? 1 : 0;
        }
        EXPECT_GE(upright / 4000.0, c.low) << c.percentage;
        EXPECT_LE(upright / 4000.0, c.high) << c.percentage;
    }
    EXPECT_EQ(Card_mats_manager().percentage_forward, 0.625f);
}

TEST_F(CardDraw, OverAHundredThousandDrawsTheSharesAreThoseOfTheDraw) {
    constexpr int draws = 100000;
    std::vector<int> faces(22, 0);
    int upright = 0;
    for (int i = 0; i < draws; ++i) {
        cards.get_random_card();
        upright += cards.is_forward ? 1 : 0;
        // Skips the five characters of "card ", so "card 17" counts for face 17.
        ++faces[static_cast<std::size_t>(std::stoi(cards.selected_card_name.substr(5)))];
    }
    // 0.625 / 0.999 is about 62.56 percent, accepted within half a percentage point. Each face is
    // expected about 4545 times, give or take a tenth.
    EXPECT_NEAR(100.0 * upright / draws, 100 * 0.625 / 0.999, 0.5) << "upright below 0.625 of [0, 0.999]";
    for (std::size_t f = 0; f < faces.size(); ++f)
        EXPECT_NEAR(faces[f], draws / 22.0, draws / 22.0 * 0.1) << cards.card_mats[f]->name;
}

TEST_F(CardDraw, TheDrawTakesTheHandedOverSeedOnceAndShowsItsCard) {
    const Draw_seed seed = Draw_seed::from_hex("000000000000000dc000000000000000");  // face 13, reversed
    // The draw empties this shared value, so it does not reach the next draw or a later test.
    Statics::draw_seed = seed;
    cards.get_random_card();
    EXPECT_FALSE(Statics::draw_seed) << "taken";
    EXPECT_EQ(cards.draw_seed, seed);
    EXPECT_EQ(cards.selectd_card_mat, cards.card_mats[13]);
    EXPECT_FALSE(cards.is_forward);
    cards.get_random_card();
    EXPECT_NE(cards.draw_seed, seed) << "without one, a fresh seed";
}

TEST_F(CardDraw, WithReversedCardsOffEveryDrawIsUpright) {
    cards.reversed_cards = false;
    // With reversed cards on, about 187 of 500 draws would be reversed.
    for (int i = 0; i < 500; ++i) {
        cards.get_random_card();
        ASSERT_TRUE(cards.is_forward) << cards.draw_seed.hex();
    }
    EXPECT_TRUE(Card_mats_manager().reversed_cards) << "on unless the reader turns it off";
}

TEST_F(CardDraw, ADrawByAnUnknownNameKeepsTheFaceButReportsTheNameAndOrientation) {
    cards.get_random_card();
    const engine::MaterialRef before = cards.selectd_card_mat;
    cards.get_card_by_name(" no such card", !cards.is_forward);
    EXPECT_EQ(cards.selectd_card_mat, before);
    EXPECT_EQ(cards.selected_card_name, " no such card");
    cards.get_card_by_name("card 3", true);
    EXPECT_EQ(cards.selectd_card_mat, cards.card_mats[3]);
    EXPECT_TRUE(cards.is_forward);
    cards.get_card_by_name("card 4", false);
    EXPECT_FALSE(cards.is_forward);
}

TEST_F(CardDraw, WithDuplicateNamesTheLastFaceWins) {
    // Faces 3 and 10 now share a name, and the later one is expected.
    cards.card_mats[10]->name = "card 3";
    cards.get_card_by_name("card 3", true);
    EXPECT_EQ(cards.selectd_card_mat, cards.card_mats[10]);
}

TEST_F(CardDraw, ADeckOfFewerThanTwentyTwoFacesIsReported) {
    cards.card_mats.resize(21);
    EXPECT_THROW(cards.get_random_card(), std::out_of_range);
}

}  // namespace
