/*
 * Checks how the favourites journal is put together from two store entries, the list in
 * "like_json" and the notes in "like_notes", and how one entry is searched. The fixture tests fill
 * those entries, through the managers or as raw text, then load the journal and compare its
 * entries, notes and lines about unreadable parts. The search test needs no store: it builds one
 * favourite and calls the matcher directly.
 */
#include "data/like_journal_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "data/like_notes_manager.h"
#include "platform/log.h"
#include "platform/store.h"
#include "support/scoped_data_dir.h"

namespace {

class Journal : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_file({});
        engine::set_log_sink([](std::string_view) {});
        // POSIX counts the offset west of UTC, so KST-9 means UTC+9; tzset makes the C time
        // functions take up the change.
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
    EXPECT_TRUE(Like_journal_manager().load_journal().entries.empty());
    LikeManager likes;
    const std::string first = likes.save_like_card(131964246000000000, 3, "별", true);
    const std::string second = likes.save_like_card(131964247000000000, 0, "달", false);
    Like_notes_manager().set_note(first, "오늘 면접 잘 봤다");
    const auto journal = Like_journal_manager().load_journal().entries;
    ASSERT_EQ(journal.size(), 2u);
    // The second card has the later file time and was also saved later, so it comes first by
    // either order.
    EXPECT_EQ(journal[0].like.saving_index, second);
    EXPECT_EQ(journal[0].note, "");
    EXPECT_EQ(journal[1].like.saving_index, first);
    EXPECT_EQ(journal[1].note, "오늘 면접 잘 봤다");
    EXPECT_EQ(journal[1].like.saving_fileTime, 131964246000000000);
    EXPECT_EQ(journal[1].like.category_index, 3);
}

TEST_F(Journal, NamesWhatDoesNotReadBesideWhatDoes) {
    const char* good = R"({"like_arraylist":["131964246000000000@3@별@True"]})";
    const char* one_bad = R"({"like_arraylist":["131964246000000000@3@별@True","bad"]})";
    const char* note = R"({"131964246000000000@3@별@True":"메모"})";
    const char* note_and_number = R"({"x":5,"131964246000000000@3@별@True":"메모"})";
    struct Case {
        const char* like_json;
        const char* like_notes;
        std::size_t entries;
        const char* note;
        std::vector<std::string> unreadable;  // the start of each line
    };
    // A list broken as a whole gives no entries, while one bad favourite or note costs only
    // itself. Unreadable notes still leave the favourite listed, with an empty note.
    const Case cases[] = {
        {"{broken", "{}", 0, "", {"like_json is not a favourites list, read as none: "}},
        {one_bad, "{}", 1, "", {R"(like_json: left out favourite "bad": )"}},
        {good, "[]", 1, "", {"like_notes: the stored text is an array, not an object"}},
        {good, "{not json", 1, "", {"like_notes: the stored text is not JSON: "}},
        {good, note_and_number, 1, "메모", {R"(like_notes: the entry of "x" is left out: a number)"}},
        {good, note, 1, "메모", {}},
    };
    for (const Case& c : cases) {
        engine::store().set_string("like_json", c.like_json);
        engine::store().set_string("like_notes", c.like_notes);
        const Like_journal journal = Like_journal_manager().load_journal();
        ASSERT_EQ(journal.entries.size(), c.entries) << c.like_json << " " << c.like_notes;
        if (c.entries > 0) {
            EXPECT_EQ(journal.entries[0].note, c.note) << c.like_notes;
        }
        // Fatal, because the loop below indexes the journal's lines up to the expected count.
        ASSERT_EQ(journal.unreadable.size(), c.unreadable.size()) << c.like_json << " " << c.like_notes;
        for (std::size_t i = 0; i < c.unreadable.size(); ++i)
            EXPECT_TRUE(journal.unreadable[i].starts_with(c.unreadable[i])) << journal.unreadable[i];
    }
}

TEST(JournalSearch, MatchesCardCategoryDateOrNoteWithoutLatinCase) {
    One_like_infos like;
    like.saving_index = "131964246000000000@3@매달린 사람@False";
    // The file time counts 100 ns steps from 1601 and falls on 09:30 UTC, so the date contains
    // 2019.3 in whatever zone the process runs; the fixture that sets one is not used here.
    like.make_data_from_index();  // 2019.3.7 in UTC or UTC+9
    struct Case {
        const char* search;
        const char* note;
        bool match;
    };
    // 오늘의 and 운세 stand in neither the index nor the note, so they can match only through the text
    // derived for the category. Blanks around a search are dropped, a blank search matches, and É
    // against é shows that case is ignored beyond ASCII.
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
