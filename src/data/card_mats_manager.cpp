/*
 * Chooses the card of a reading and records its material, name and orientation, either from a seed
 * or from a given name. A random draw uses up the seed waiting in Statics, so the next draw
 * without a new one is fresh.
 */
#include "data/card_mats_manager.h"

#include <stdexcept>

#include "data/statics.h"

void Card_mats_manager::describe(engine::TypeBuilder<Card_mats_manager>& t) {
    t.field("card_mats", &Card_mats_manager::card_mats);
    t.field("percentage_forward", &Card_mats_manager::percentage_forward);
}

void Card_mats_manager::get_random_card() {
    // Checked before the seed is taken, so a short list leaves Statics::draw_seed in place.
    if (card_mats.size() < Fair_draw::deck_size) {
        throw std::out_of_range("Card_mats_manager.card_mats holds " + std::to_string(card_mats.size()) +
                                " faces; the scene must give all 22");
    }
    draw_seed = Statics::draw_seed ? *Statics::draw_seed : Draw_seed::fresh();
    Statics::draw_seed.reset();
    const Fair_draw draw = Fair_draw::from_seed(draw_seed, reversed_cards, percentage_forward);
    const engine::MaterialRef& face = card_mats[static_cast<std::size_t>(draw.card_index)];
    if (!face)
        throw std::out_of_range("Card_mats_manager.card_mats[" + std::to_string(draw.card_index) +
                                "] is empty");
    // Reached only with a usable face, so a refused draw keeps the previous material, name and
    // orientation.
    selectd_card_mat = face;
    selected_card_name = face->name;
    is_forward = draw.is_forward;
}

void Card_mats_manager::get_card_by_name(const std::string& card_name, bool in_is_frorward) {
    selected_card_name = card_name;
    for (const engine::MaterialRef& face : card_mats) {
        if (face && face->name == card_name) selectd_card_mat = face;
    }
    is_forward = in_is_frorward;
}
