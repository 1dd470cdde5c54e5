// One record of the card database: a card in one orientation with its five meaning texts.
#pragma once

#include <string>
#include <vector>

struct Tarot_dataset {
    std::string cardName;
    bool is_forward = false;  // true: upright
    std::string means_loveSingle;
    std::string means_loveCouple;
    std::string means_wealth;
    std::string means_today;
    std::string means_month;

    // The meaning, for the category in Statics::target_card_category, of the first record whose
    // trimmed name equals the trimmed `cardName` and whose orientation is `is_forward`; the empty
    // text when none matches. Reads no field of the record it is called on.
    [[nodiscard]] static std::string get_means_according_to_cateogry(
        const std::vector<Tarot_dataset>& tarot_datasets, const std::string& cardName, bool is_forward);

    friend bool operator==(const Tarot_dataset&, const Tarot_dataset&) = default;
};
