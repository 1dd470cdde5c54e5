#include "data/like_notes_manager.h"

#include <optional>

#include "dbtext/string_works.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/utf8.h"

namespace {

constexpr const char* notes_key = "like_notes";
constexpr const char* corrupt_key = "like_notes_corrupt";
constexpr const char* absent = "nothing";

using Notes = std::map<std::string, std::string>;

// The stored notes, or nothing (with the reason logged) when the text is not an object of texts.
std::optional<Notes> parse_notes(const std::string& text) {
    try {
        const engine::Json root = engine::Json::parse(text);
        Notes notes;
        for (const auto& [index, note] : root.as_object()) notes[index] = note.as_string();
        return notes;
    } catch (const engine::JsonError& e) {
        engine::log(std::string("Like_notes_manager: ") + notes_key + " is not an object of notes: " + e.what());
        return std::nullopt;
    }
}

// Applies `change` to the stored notes and, when it changed them, writes them back, in one
// transaction; a stored text that does not parse counts as no notes and is first kept under
// corrupt_key.
template <class Change>
void change_notes(Change change) {
    engine::KeyValueStore& store = engine::store();
    store.transaction([&] {
        const std::string text = store.get_string(notes_key, absent);
        const std::optional<Notes> stored = text == absent ? Notes{} : parse_notes(text);
        Notes notes = stored.value_or(Notes{});
        if (!change(notes)) return;
        if (!stored) {
            const std::string earlier = store.get_string(corrupt_key, "");
            store.set_string(corrupt_key, earlier.empty() ? text : earlier + "\n" + text);
            engine::log(std::string("Like_notes_manager: the unreadable notes are kept under ") + corrupt_key);
        }
        engine::Json root = engine::Json::Object{};
        for (const auto& [index, note] : notes) root.set(index, note);
        store.set_string(notes_key, root.dump());
    });
}

}  // namespace

Notes Like_notes_manager::load_notes() const {
    const std::string text = engine::store().get_string(notes_key, absent);
    if (text == absent) return {};
    return parse_notes(text).value_or(Notes{});
}

std::string Like_notes_manager::get_note(const std::string& saving_index) const {
    const Notes notes = load_notes();
    const auto it = notes.find(saving_index);
    return it == notes.end() ? std::string() : it->second;
}

void Like_notes_manager::set_note(const std::string& saving_index, const std::string& note) const {
    std::string kept = engine::to_valid_utf8(note);
    if (String_works::char_count(kept) > max_note_chars) {
        engine::log("Like_notes_manager: a note of " + std::to_string(String_works::char_count(kept)) +
                    " characters is cut to " + std::to_string(max_note_chars));
        kept = std::string(String_works::first_chars(kept, max_note_chars));
    }
    const bool blank = String_works::trim(kept).empty();
    change_notes([&](Notes& notes) {
        if (blank) return notes.erase(saving_index) > 0;
        std::string& slot = notes[saving_index];
        const bool changed = slot != kept;
        slot = kept;
        return changed;
    });
}

void Like_notes_manager::delete_note(const std::string& saving_index) const {
    change_notes([&](Notes& notes) { return notes.erase(saving_index) > 0; });
}
