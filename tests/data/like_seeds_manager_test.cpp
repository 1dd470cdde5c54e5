/*
 * Checks the draw seeds kept beside the favourites, as one JSON object in the store entry
 * "like_seeds" that maps a save index to a seed in hexadecimal. The tests keep, read and forget
 * seeds through the manager and compare the raw stored text after each change. Unreadable text
 * gives no seed and is left as it is by a forget; the next keep copies it to "like_seeds_corrupt"
 * and writes an entry with the readable seeds only.
 */
#include "data/like_seeds_manager.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/store.h"
#include "support/scoped_data_dir.h"

namespace {

const std::string first_index = "131964246000000000@3@죽음@False";
const std::string second_index = "131964246010000000@0@별@True";
// A seed is written as 32 hexadecimal digits, and the stored text must give back the same digits,
// leading zeros included.
const Draw_seed first_seed = Draw_seed::from_hex("000000000000000dc000000000000000");
const Draw_seed second_seed = Draw_seed::from_hex("9f3c2b7a51e04d88c6a1f0e2b3d4c5a6");

class LikeSeeds : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_sink([](std::string_view) {});
    }
    void TearDown() override { engine::set_log_sink(nullptr); }
    [[nodiscard]] static std::string stored() { return engine::store().get_string("like_seeds", "nothing"); }
    const test_support::ScopedDataDir data;
    Like_seeds_manager seeds;
};

TEST_F(LikeSeeds, SeedsAreKeptByTheFavouritesSaveIndex) {
    EXPECT_FALSE(seeds.get_seed(first_index));
    seeds.keep_seed(first_index, first_seed);
    seeds.keep_seed(second_index, second_seed);
    EXPECT_EQ(stored(), R"({"131964246000000000@3@죽음@False":"000000000000000dc000000000000000",)"
                        R"("131964246010000000@0@별@True":"9f3c2b7a51e04d88c6a1f0e2b3d4c5a6"})");
    EXPECT_EQ(seeds.get_seed(first_index), first_seed);
    EXPECT_EQ(seeds.get_seed(second_index), second_seed);
    EXPECT_EQ(engine::store().get_string("like_json", "nothing"), "nothing")
        << "the favourites are untouched";
}

TEST_F(LikeSeeds, ForgettingRemovesOnlyThatFavouritesSeed) {
    seeds.keep_seed(first_index, first_seed);
    seeds.keep_seed(second_index, second_seed);
    seeds.forget_seed(first_index);
    // An index without a seed is ignored and disturbs no other entry.
    seeds.forget_seed("no such index");
    EXPECT_FALSE(seeds.get_seed(first_index));
    EXPECT_EQ(seeds.get_seed(second_index), second_seed);
    seeds.forget_seed(second_index);
    // Forgetting the last seed leaves an empty object, not a missing entry, which would read
    // "nothing".
    EXPECT_EQ(stored(), "{}");
}

TEST_F(LikeSeeds, EachUnreadableTextReadsAsNoSeedsAndIsKeptAsideOnTheNextSave) {
    // Grows with the loop: the copy set aside is not cleared between passes, so each save must
    // append its text after a line break and keep the earlier ones.
    std::string kept;
    for (const char* text : {"not json", "[]", R"({"a":"xyz"})", R"({"a":5})", R"("text")"}) {
        engine::store().set_string("like_seeds", text);
        EXPECT_FALSE(seeds.get_seed("a")) << text;
        seeds.forget_seed("a");
        EXPECT_EQ(stored(), text) << "a delete leaves it alone";
        // This save replaces the bad text with a readable object, which is why each pass stores
        // its own bad text first.
        seeds.keep_seed(first_index, first_seed);
        kept += (kept.empty() ? "" : "\n") + std::string(text);
        EXPECT_EQ(engine::store().get_string("like_seeds_corrupt", ""), kept) << "every earlier one stays";
        EXPECT_EQ(seeds.get_seed(first_index), first_seed) << text;
    }
}

TEST_F(LikeSeeds, AnEntryThatIsNoSeedCostsOnlyItself) {
    // Four kinds of bad value surround one good seed: a short text, a number, a null, and a text
    // that fails only at its last character, since g is no hexadecimal digit.
    const std::string text =
        R"({"a":"xyz","131964246000000000@3@죽음@False":"000000000000000dc000000000000000",)"
        R"("b":5,"c":null,"d":"000000000000000dc00000000000000g"})";
    engine::store().set_string("like_seeds", text);
    EXPECT_EQ(seeds.get_seed(first_index), first_seed);
    EXPECT_FALSE(seeds.get_seed("a"));
    seeds.forget_seed("b");
    EXPECT_EQ(stored(), text) << "what is not read is not deleted";
    seeds.keep_seed(second_index, second_seed);
    // The save carries the readable seed over and drops the four bad entries from the live text.
    EXPECT_EQ(stored(), R"({"131964246000000000@3@죽음@False":"000000000000000dc000000000000000",)"
                        R"("131964246010000000@0@별@True":"9f3c2b7a51e04d88c6a1f0e2b3d4c5a6"})");
    EXPECT_EQ(engine::store().get_string("like_seeds_corrupt", ""), text) << "the whole text is kept aside";
    EXPECT_EQ(seeds.get_seed(first_index), first_seed);
    EXPECT_EQ(seeds.get_seed(second_index), second_seed);
}

}  // namespace
