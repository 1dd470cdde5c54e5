// Notes on favourites: the key-value store's "like_notes", a JSON object from a favourite's save
// index to its note, in the JSON writer's compact form ({"<save index>":"<note>",...}).
//
// A note holds at most max_note_chars Unicode characters (a longer one is cut, logged); a note that
// is empty or only white space is no note, and setting it removes the entry. An entry whose note is
// no text is left out (logged), and a "like_notes" that is no JSON object reads as no notes; either
// stays as it is until the next change, which first appends the stored text to "like_notes_corrupt",
// so that nothing is lost (data/stored_text_map.h).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class Like_notes_manager {
  public:
    static constexpr std::size_t max_note_chars = 500;

    struct Read_notes {
        std::map<std::string, std::string> notes;  // by save index
        std::vector<std::string> unreadable;       // what of the stored text did not read, one line each
    };

    // Every note that reads, and what did not.
    [[nodiscard]] Read_notes read_notes() const;
    // Every note that reads, by save index.
    [[nodiscard]] std::map<std::string, std::string> load_notes() const;
    // The favourite's note; the empty text when it has none.
    [[nodiscard]] std::string get_note(const std::string& saving_index) const;
    // Stores `note` for the favourite (ill-formed UTF-8 repaired, cut to max_note_chars); a blank
    // note removes the favourite's entry.
    void set_note(const std::string& saving_index, const std::string& note) const;
    // Removes the favourite's note, if it has one.
    void delete_note(const std::string& saving_index) const;
};
