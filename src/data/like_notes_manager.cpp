/*
 * Reads and changes the notes kept under one store key, as a map from save index to note. Changes
 * go through one helper that reads, edits and writes back inside a transaction, and skips the
 * write when the edit altered nothing. Reading logs what did not parse and also hands it to
 * callers of read_notes.
 */
#include "data/like_notes_manager.h"

#include "data/stored_text_map.h"
#include "dbtext/string_works.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/utf8.h"

namespace {

constexpr const char* notes_key = "like_notes";

using Notes = std::map<std::string, std::string>;

// The stored notes; what did not read is logged.
Stored_text_map stored_notes() {
    Stored_text_map stored = Stored_text_map::read(notes_key);
    for (const std::string& fault : stored.faults) engine::log(fault);
    return stored;
}

// Applies `change` to the stored notes and, when it changed them, writes them back, in one
// transaction.
template <class Change>
void change_notes(Change change) {
    engine::store().transaction([&] {
        // Read inside the transaction so that the edit applies to the current text. `stored` stays
        // unedited because write takes it along with the new entries.
        const Stored_text_map stored = stored_notes();
        Notes notes(stored.entries.begin(), stored.entries.end());
        if (!change(notes)) return;
        Stored_text_map::write(notes_key, stored, Stored_text_map::Entries(notes.begin(), notes.end()));
    });
}

}  // namespace

Like_notes_manager::Read_notes Like_notes_manager::read_notes() const {
    Stored_text_map stored = stored_notes();
    return {Notes(stored.entries.begin(), stored.entries.end()), std::move(stored.faults)};
}

Notes Like_notes_manager::load_notes() const { return read_notes().notes; }

std::string Like_notes_manager::get_note(const std::string& saving_index) const {
    const Notes notes = load_notes();
    const auto it = notes.find(saving_index);
    return it == notes.end() ? std::string() : it->second;
}

void Like_notes_manager::set_note(const std::string& saving_index, const std::string& note) const {
    // Repair comes before counting and cutting, so that both work on well-formed characters.
    std::string kept = engine::to_valid_utf8(note);
    if (String_works::char_count(kept) > max_note_chars) {
        engine::log("Like_notes_manager: a note of " + std::to_string(String_works::char_count(kept)) +
                    " characters is cut to " + std::to_string(max_note_chars));
        kept = std::string(String_works::first_chars(kept, max_note_chars));
    }
    // Judged after the cut: 500 spaces followed by a word are cut to the spaces alone and so
    // remove the entry.
    const bool blank = String_works::trim(kept).empty();
    change_notes([&](Notes& notes) {
        if (blank) return notes.erase(saving_index) > 0;
        // A new index gets an empty slot here. As `kept` is not blank it differs from that slot,
        // so a first note counts as a change, while setting the same note again does not.
        std::string& slot = notes[saving_index];
        const bool changed = slot != kept;
        slot = kept;
        return changed;
    });
}

void Like_notes_manager::delete_note(const std::string& saving_index) const {
    // Without an entry erase returns 0, and the stored text is not rewritten.
    change_notes([&](Notes& notes) { return notes.erase(saving_index) > 0; });
}
