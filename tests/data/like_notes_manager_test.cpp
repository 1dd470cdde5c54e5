/*
 * Checks the notes kept for favourites as one JSON object in the store entry "like_notes", keyed
 * by the favourite's save index. The first tests go through the notes manager and compare the raw
 * stored text, including what happens to text that cannot be read: it stays until a change is
 * really written, and is then copied to "like_notes_corrupt". The later tests add the favourites
 * manager, which works on the same store, and check that deleting a favourite takes its note along
 * only when no copy of that favourite is left.
 */
#include "data/like_notes_manager.h"

#include <gtest/gtest.h>

#include "data/like_manager.h"
#include "platform/log.h"
#include "platform/store.h"
#include "support/scoped_data_dir.h"

namespace {

// A save index joins the file time, the category, the card name and a True or False flag with @
// signs.
constexpr const char* interview = "131964246000000000@3@별@True";
constexpr const char* other = "131964247000000000@0@달@False";

class Notes : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::set_log_file({});
        engine::set_log_sink([](std::string_view) {});
    }
    void TearDown() override { engine::set_log_sink(nullptr); }
    // The fallback "nothing" tells a missing entry apart from an emptied one, which reads "{}".
    [[nodiscard]] static std::string stored() { return engine::store().get_string("like_notes", "nothing"); }

    const test_support::ScopedDataDir data;
    Like_notes_manager notes;
};

TEST_F(Notes, ANoteIsStoredUnderItsSaveIndexAsCompactJson) {
    EXPECT_EQ(notes.get_note(interview), "");
    notes.set_note(interview, "오늘 면접 잘 봤다");
    notes.set_note(other, "line one\n\"two\", three");
    // The raw string holds a backslash and an n, so the line break and the quotes in the note must
    // be stored escaped.
    EXPECT_EQ(stored(), R"({"131964246000000000@3@별@True":"오늘 면접 잘 봤다",)"
                        R"("131964247000000000@0@달@False":"line one\n\"two\", three"})");
    EXPECT_EQ(notes.get_note(interview), "오늘 면접 잘 봤다");
    EXPECT_EQ(notes.load_notes().size(), 2u);
    notes.set_note(interview, "바뀐 메모");
    EXPECT_EQ(notes.get_note(interview), "바뀐 메모");
}

TEST_F(Notes, ABlankNoteRemovesTheEntry) {
    notes.set_note(interview, "메모");
    // U+3000 is the ideographic space, so blank covers more than the ASCII white space.
    notes.set_note(interview, " \n\u3000");
    EXPECT_EQ(stored(), "{}");
    notes.delete_note(other);
    EXPECT_EQ(stored(), "{}");
}

TEST_F(Notes, ANoteIsCutTo500CharactersNotBytes) {
    std::string long_note;
    // Each 가 takes three bytes in UTF-8: 501 of them are 1503 bytes, and the cut must leave 1500.
    // A cut at 500 bytes would end inside a character.
    for (int i = 0; i < 501; ++i) long_note += "가";
    notes.set_note(interview, long_note);
    const std::string kept = notes.get_note(interview);
    EXPECT_EQ(kept.size(), 500u * 3);
    // Exactly 500 characters is still within the limit and is kept whole.
    notes.set_note(interview, std::string(500, 'a'));
    EXPECT_EQ(notes.get_note(interview), std::string(500, 'a'));
    // 0xC3 opens a two-byte sequence, but a space follows it. Only the broken byte becomes U+FFFD;
    // the space stays.
    notes.set_note(interview, "bad \xC3 byte");
    EXPECT_EQ(notes.get_note(interview), "bad \uFFFD byte");
}

TEST_F(Notes, AnUnreadableStoreReadsAsNoNotesAndIsKeptAsideAtTheNextChange) {
    // Text that is no JSON, JSON that is no object, and an object without a single readable note
    // all count as no notes.
    for (const char* bad : {"{not json", "[]", R"({"a":1})", "\"text\""}) {
        engine::store().set_string("like_notes", bad);
        // Emptied on each pass so that the copy can be compared with this pass's text alone. After
        // the loop it still holds the last one, which the final check below builds on.
        engine::store().set_string("like_notes_corrupt", "");
        EXPECT_TRUE(notes.load_notes().empty()) << bad;
        EXPECT_EQ(notes.get_note("a"), "") << bad;
        notes.delete_note("a");
        EXPECT_EQ(stored(), bad) << "a change that changes nothing leaves it alone";
        notes.set_note(interview, "새 메모");
        EXPECT_EQ(engine::store().get_string("like_notes_corrupt", ""), bad);
        EXPECT_EQ(notes.get_note(interview), "새 메모") << bad;
    }
    engine::store().set_string("like_notes", "{two");
    notes.set_note(interview, "x");
    EXPECT_EQ(engine::store().get_string("like_notes_corrupt", ""), "\"text\"\n{two") << "earlier ones stay";
}

TEST_F(Notes, ANoteThatIsNoTextCostsOnlyItselfAndIsNamed) {
    const std::string text = R"({"a":1,"131964246000000000@3@별@True":"메모","b":[]})";
    engine::store().set_string("like_notes", text);
    EXPECT_EQ(notes.get_note(interview), "메모");
    const Like_notes_manager::Read_notes read = notes.read_notes();
    EXPECT_EQ(read.notes.size(), 1u);
    // The lines follow the order of the entries in the text and name the key and the kind of value
    // found.
    EXPECT_EQ(read.unreadable, (std::vector<std::string>{
                                   R"(like_notes: the entry of "a" is left out: a number, not a text)",
                                   R"(like_notes: the entry of "b" is left out: an array, not a text)"}));
    // The entry "a" was not read as a note, so there is nothing to delete and the text is not
    // rewritten.
    notes.delete_note("a");
    EXPECT_EQ(stored(), text) << "what is not read is not deleted";
    notes.set_note(other, "새 메모");
    // Writing a note stores only what was read plus the new note, so "a" and "b" now survive only
    // in the copy set aside.
    EXPECT_EQ(stored(),
              R"({"131964246000000000@3@별@True":"메모","131964247000000000@0@달@False":"새 메모"})");
    EXPECT_EQ(engine::store().get_string("like_notes_corrupt", ""), text) << "the whole text is kept aside";
    EXPECT_TRUE(notes.read_notes().unreadable.empty());
}

class FavouriteNotes : public Notes {
  protected:
    LikeManager likes;
};

TEST_F(FavouriteNotes, DeletingAFavouriteDeletesItsNoteAndLeavesTheList) {
    const std::string a = likes.save_like_card(131964246000000000, 3, "별", true);
    const std::string b = likes.save_like_card(131964247000000000, 0, "달", false);
    notes.set_note(a, "오늘 면접 잘 봤다");
    notes.set_note(b, "남는 메모");
    likes.delete_like_card(a);
    // The deletion goes through the favourites manager alone, yet both store entries must lose the
    // index.
    EXPECT_EQ(engine::store().get_string("like_json", ""), "{\"like_arraylist\":[\"" + b + "\"]}");
    EXPECT_EQ(stored(), "{\"" + b + "\":\"남는 메모\"}");
    likes.delete_like_card("not stored");
    EXPECT_EQ(notes.get_note(b), "남는 메모");
}

TEST_F(FavouriteNotes, ANoteStaysWhileAnotherCopyOfItsIndexStays) {
    // The same arguments give the same save index, so the list holds it twice while one note
    // serves both. The first deletion takes one copy and must leave the note; the second takes the
    // last copy and the note with it.
    const std::string a = likes.save_like_card(131964246000000000, 3, "별", true);
    likes.save_like_card(131964246000000000, 3, "별", true);
    notes.set_note(a, "메모");
    likes.delete_like_card(a);
    EXPECT_EQ(notes.get_note(a), "메모");
    likes.delete_like_card(a);
    EXPECT_EQ(notes.get_note(a), "");
}

// With a broken list nobody can tell which favourites remain, so a deletion must not take the
// note.
TEST_F(FavouriteNotes, AnUnreadableFavouritesListKeepsItsNotes) {
    notes.set_note(interview, "메모");
    engine::store().set_string("like_json", "{broken");
    likes.delete_like_card(interview);
    EXPECT_EQ(notes.get_note(interview), "메모");
}

}  // namespace
