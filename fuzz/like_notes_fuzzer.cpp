// The notes store on any stored "like_notes" text: reading never fails, gives a member of a JSON
// object as a note exactly when its value is a text and names every other; a note set afterwards
// reads back, every note that read before still reads the same, the stored text is kept under
// "like_notes_corrupt" exactly when something of it did not read, and a delete removes the note.
#include "data/like_notes_manager.h"
#include "fuzz_support.h"
#include "platform/paths.h"
#include "platform/store.h"

namespace {

const std::string index = "131964246000000000@3@별@True";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    engine::set_data_dir(fuzz::scratch_dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(fuzz::as_text(data, size));
    engine::KeyValueStore& store = engine::store();
    store.set_string("like_notes", text);
    store.set_string("like_notes_corrupt", "");
    const Like_notes_manager notes;

    const Like_notes_manager::Read_notes before = notes.read_notes();
    const auto members = fuzz::json_object(text);
    std::size_t texts = 0;
    for (const auto& member : members.value_or(engine::Json::Object{})) texts += member.second.is_string();
    const bool read_in_full = text == "nothing" || (members && texts == members->size());
    if (before.notes.size() != texts) fuzz::broken("the notes read are not the members that hold a text");
    if (before.unreadable.empty() != read_in_full)
        fuzz::broken("what did not read is not named, or too much is");

    notes.set_note(index, "새 메모");
    if (notes.get_note(index) != "새 메모") fuzz::broken("a note set does not read back");
    Like_notes_manager::Read_notes after = notes.read_notes();
    if (!after.unreadable.empty()) fuzz::broken("the text written does not read in full");
    after.notes.erase(index);
    Like_notes_manager::Read_notes others = before;
    others.notes.erase(index);
    if (after.notes != others.notes) fuzz::broken("a change loses or alters a note that read");
    if (store.get_string("like_notes_corrupt", "") != (read_in_full ? "" : text))
        fuzz::broken("the text kept aside is not the stored one, or a text that read in full was kept");

    notes.delete_note(index);
    if (!notes.get_note(index).empty()) fuzz::broken("a deleted note is still there");
    return 0;
}
