/*
 * Finds the record of a card by name and orientation and picks one of its five meanings by the
 * category held in Statics, which must therefore be set before the lookup.
 */
#include "data/tarot_dataset.h"

#include "data/statics.h"
#include "dbtext/string_works.h"

// The result points into `d`, so it is valid only while that record lives.
const std::string* meaning_for(const Tarot_dataset& d, Statics::CARD_CATEGORY c) {
    using C = Statics::CARD_CATEGORY;
    switch (c) {
        case C::LOVE_COUPLE:
            return &d.means_loveCouple;
        case C::LOVE_SIGNLE:
            return &d.means_loveSingle;
        case C::WEALTH:
            return &d.means_wealth;
        case C::DAY:
            return &d.means_today;
        case C::MONTH:
            return &d.means_month;
    }
    return nullptr;
}

std::string Tarot_dataset::get_means_according_to_cateogry(const std::vector<Tarot_dataset>& tarot_datasets,
                                                           const std::string& cardName, bool is_forward) {
    const std::string_view wanted = String_works::trim(cardName);
    for (const Tarot_dataset& d : tarot_datasets) {
        if (d.is_forward != is_forward || String_works::trim(d.cardName) != wanted) continue;
        // A matching record whose meaning is empty still ends the search. Null comes only from a
        // category outside the enumeration, and then the loop runs out.
        if (const std::string* meaning = meaning_for(d, Statics::target_card_category)) return *meaning;
    }
    return {};
}
