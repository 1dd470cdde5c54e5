// Notes on favourites: the key-value store's "like_notes", a JSON object from a favourite's save
// index to its note, in the JSON writer's compact form ({"<save index>":"<note>",...}).
//
// A note holds at most max_note_chars Unicode characters (a longer one is cut, logged); a note that
// is empty or only white space is no note, and setting it removes the entry. A "like_notes" that
// does not parse as an object of texts reads as no notes (logged) and stays as it is until the next
// change, which first keeps it under "like_notes_corrupt", so nothing is lost.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class Like_notes_manager {
  public:
    static constexpr std::size_t max_note_chars = 500;

    // Every note by save index.
    [[nodiscard]] std::map<std::string, std::string> load_notes() const;
    // The favourite's note; the empty text when it has none.
    [[nodiscard]] std::string get_note(const std::string& saving_index) const;
    // Stores `note` for the favourite (ill-formed UTF-8 repaired, cut to max_note_chars); a blank
    // note removes the favourite's entry.
    void set_note(const std::string& saving_index, const std::string& note) const;
    // Removes the favourite's note, if it has one.
    void delete_note(const std::string& saving_index) const;
};
