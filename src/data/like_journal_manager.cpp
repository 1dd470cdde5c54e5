#include "data/like_journal_manager.h"

#include "data/like_notes_manager.h"
#include "dbtext/string_works.h"

std::vector<Like_journal_entry> Like_journal_manager::load_journal() const {
    std::vector<Like_journal_entry> entries;
    const auto likes = LikeManager().load_like_cards();
    if (!likes) return entries;
    const auto notes = Like_notes_manager().load_notes();
    for (auto it = likes->rbegin(); it != likes->rend(); ++it) {
        const auto note = notes.find(it->saving_index);
        entries.push_back({*it, note == notes.end() ? std::string() : note->second});
    }
    return entries;
}

bool Like_journal_manager::matches(const One_like_infos& like, std::string_view note, std::string_view search) {
    const std::string wanted = String_works::fold_latin_case(String_works::trim(search));
    if (wanted.empty()) return true;
    const std::string category = like_category_title(like.category_index);
    for (const std::string_view field : {std::string_view(like.card_name), std::string_view(category),
                                         std::string_view(like.cardseen_date_str), note}) {
        if (String_works::fold_latin_case(field).find(wanted) != std::string::npos) return true;
    }
    return false;
}
