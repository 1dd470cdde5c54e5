// The favourites as a journal: each saved reading with its note, newest first, and the search that
// filters them by what a row shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/like_manager.h"

struct Like_journal_entry {
    One_like_infos like;
    std::string note;  // empty: none
};

struct Like_journal {
    std::vector<Like_journal_entry> entries;  // newest first
    // What of "like_json" and "like_notes" did not read, one line each; the journal lacks it.
    std::vector<std::string> unreadable;
};

class Like_journal_manager {
  public:
    // Every favourite that decodes, newest first (the reverse of store order), with its note.
    [[nodiscard]] Like_journal load_journal() const;
    // Whether the card name, the category title, the date (cardseen_date_str) or the note contains
    // `search`, Latin letters compared without case; a search that is empty or only white space
    // matches every row.
    [[nodiscard]] static bool matches(const One_like_infos& like, std::string_view note,
                                      std::string_view search);
};
