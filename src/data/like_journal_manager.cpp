/*
 * Joins the stored favourites with their notes by save index and tests single rows against a
 * search text. Faults from both reads end up in one list, favourites first.
 */
#include "data/like_journal_manager.h"

#include "data/like_notes_manager.h"
#include "dbtext/string_works.h"

Like_journal Like_journal_manager::load_journal() const {
    LikeManager::Read_likes likes = LikeManager().read_like_cards();
    Like_notes_manager::Read_notes notes = Like_notes_manager().read_notes();
    Like_journal journal;
    // Saves are appended to the store, so walking backwards puts the newest first. Favourites with
    // the same save index get the same note.
    for (auto it = likes.likes.rbegin(); it != likes.likes.rend(); ++it) {
        const auto note = notes.notes.find(it->saving_index);
        journal.entries.push_back({*it, note == notes.notes.end() ? std::string() : note->second});
    }
    journal.unreadable = std::move(likes.unreadable);
    journal.unreadable.insert(journal.unreadable.end(), notes.unreadable.begin(), notes.unreadable.end());
    return journal;
}

bool Like_journal_manager::matches(const One_like_infos& like, std::string_view note,
                                   std::string_view search) {
    const std::string wanted = String_works::fold_latin_case(String_works::trim(search));
    if (wanted.empty()) return true;
    // Held in a local because the loop below looks at it through a view.
    const std::string category = like_category_title(like.category_index);
    for (const std::string_view field : {std::string_view(like.card_name), std::string_view(category),
                                         std::string_view(like.cardseen_date_str), note}) {
        // Fields are searched one at a time, so a search text cannot match across two of them.
        if (String_works::fold_latin_case(field).find(wanted) != std::string::npos) return true;
    }
    return false;
}
