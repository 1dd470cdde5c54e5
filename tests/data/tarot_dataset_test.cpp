/*
 * Checks how the meaning of a drawn card is looked up in a list of records. Name and orientation
 * are arguments, but the topic comes from the global Statics::target_card_category, so a test sets
 * that before a lookup it expects an answer from. The fixture supplies the records and a
 * ScopedStatics object around the global.
 */
#include "data/tarot_dataset.h"

#include <gtest/gtest.h>

#include "data/statics.h"
#include "support/scoped_statics.h"

namespace {

using C = Statics::CARD_CATEGORY;

class MeaningLookup : public ::testing::Test {
  protected:
    [[nodiscard]] std::string lookup(const std::string& name, bool forward) const {
        return Tarot_dataset().get_means_according_to_cateogry(records, name, forward);
    }
    const test_support::ScopedStatics statics;
    // One name here ends in a space, and upright 별 appears twice, so trimming and the choice of
    // the first match can both be seen.
    std::vector<Tarot_dataset> records{
        {"별", true, "single", "couple", "wealth", "today", "month"},
        {"별", false, "s-rev", "c-rev", "w-rev", "t-rev", "m-rev"},
        {"매달린 사람 ", true, "hanged", "", "", "", ""},
        {"별", true, "second single", "", "", "", ""},
    };
};

TEST_F(MeaningLookup, EachCategoryReadsItsOwnMeaningField) {
    const std::pair<C, const char*> cases[] = {
        {C::LOVE_COUPLE, "couple"}, {C::LOVE_SIGNLE, "single"}, {C::WEALTH, "wealth"},
        {C::DAY, "today"},          {C::MONTH, "month"},
    };
    for (const auto& [category, expected] : cases) {
        Statics::target_card_category = category;
        EXPECT_EQ(lookup("별", true), expected) << to_string(category);
    }
}

TEST_F(MeaningLookup, TheFirstRecordOfTheNameAndOrientationAnswers) {
    Statics::target_card_category = C::LOVE_SIGNLE;
    EXPECT_EQ(lookup("별", true), "single");
    EXPECT_EQ(lookup("별", false), "s-rev");
}

TEST_F(MeaningLookup, NamesMatchExactlyAfterTrimmingBothSides) {
    Statics::target_card_category = C::LOVE_SIGNLE;
    // The stored name has a space at its end and the requested one at its start; trimmed, they are
    // equal.
    EXPECT_EQ(lookup(" 매달린 사람", true), "hanged");
    EXPECT_EQ(lookup("매달린  사람", true), "") << "inner spaces count";
    EXPECT_EQ(lookup("매달린 사람", false), "") << "no reversed record";
    EXPECT_EQ(lookup("Star", true), "");
}

TEST_F(MeaningLookup, NothingMatchesInAnEmptyDatabaseOrForAnUnknownCategory) {
    EXPECT_EQ(Tarot_dataset::get_means_according_to_cateogry({}, "별", true), "");
    // Name and orientation do match a record here, so the empty answer is due to the category
    // alone.
    Statics::target_card_category = static_cast<C>(7);
    EXPECT_EQ(lookup("별", true), "");
}

}  // namespace
