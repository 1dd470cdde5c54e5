/*
 * Checks the journal that joins stored favourites with their notes, and the search over one entry.
 * The fixture gives a test its own data directory and a fixed time zone; favourites and notes are
 * written through their own managers and read back joined by save index. The search test needs no
 * store, because matches() takes the entry, the note and the search text as arguments.
 */
#include "data/like_journal_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "data/like_notes_manager.h"
#include "platform/log.h"
#include "support/scoped_data_dir.h"

namespace {

class Journal : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_file({});
        engine::set_log_sink([](std::string_view) {});
        // POSIX counts the offset westwards, so KST-9 means UTC+9; tzset() makes the C library
        // take up the change.
        setenv("TZ", "KST-9", 1);
        tzset();
    }
    void TearDown() override {
        engine::set_log_sink(nullptr);
        unsetenv("TZ");
        tzset();
    }
    const test_support::ScopedDataDir data;
};

TEST_F(Journal, ListsTheFavouritesNewestFirstWithTheirNotes) {
    EXPECT_TRUE(Like_journal_manager().load_journal().empty());
    LikeManager likes;
    const std::string first = likes.save_like_card(131964246000000000, 3, "별", true);
    // 1,000,000,000 ticks of 100 ns make this 100 s later than the first, so it is newest by time
    // and by save order.
    const std::string second = likes.save_like_card(131964247000000000, 0, "달", false);
    Like_notes_manager().set_note(first, "오늘 면접 잘 봤다");
    const auto journal = Like_journal_manager().load_journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].like.saving_index, second);
    EXPECT_EQ(journal[0].note, "");
    EXPECT_EQ(journal[1].like.saving_index, first);
    EXPECT_EQ(journal[1].note, "오늘 면접 잘 봤다");
    EXPECT_EQ(journal[1].like.saving_fileTime, 131964246000000000);
    EXPECT_EQ(journal[1].like.category_index, 3);
}

TEST(JournalSearch, MatchesCardCategoryDateOrNoteWithoutLatinCase) {
    One_like_infos like;
    like.saving_index = "131964246000000000@3@매달린 사람@False";
    like.make_data_from_index();  // 2019.3.7 in UTC or UTC+9
    struct Case {
        const char* search;
        const char* note;
        bool match;
    };
    // The separator of the shown title and the orientation are not searched: "-" finds nothing,
    // nor does 역방향 although the index ends in False. É matching é shows that case folding goes
    // beyond ASCII.
    const Case cases[] = {
        {"", "", true},
        {"  ", "", true},
        {"매달린", "", true},
        {"오늘의", "", true},
        {"운세", "", true},
        {"2019.3", "", true},
        {"면접", "오늘 면접 잘 봤다", true},
        {" 면접 ", "오늘 면접 잘 봤다", true},
        {"면접", "", false},
        {"INTERVIEW", "a good interview", true},
        {"Été", "L'ÉTÉ", true},
        {"사랑", "", false},
        {" - ", "", false},
        {"역방향", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Like_journal_manager::matches(like, c.note, c.search), c.match) << '"' << c.search << '"';
}

}  // namespace
