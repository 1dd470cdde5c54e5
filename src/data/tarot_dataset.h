// One record of the card database: a card in one orientation with its five meaning texts, the
// fields of one parsed row (dbtext/card_db_text.h), and the meaning lookup on a parsed database.
#pragma once

#include <string>
#include <vector>

#include "dbtext/card_db_text.h"

struct Tarot_dataset : dbtext::CardRow {
    // The meaning, for the category in Statics::target_card_category, of the first record whose
    // trimmed name equals the trimmed `cardName` and whose orientation is `is_forward`; the empty
    // text when none matches. Reads no field of the record it is called on.
    [[nodiscard]] static std::string get_means_according_to_cateogry(
        const std::vector<Tarot_dataset>& tarot_datasets, const std::string& cardName, bool is_forward);

    friend bool operator==(const Tarot_dataset&, const Tarot_dataset&) = default;
};
