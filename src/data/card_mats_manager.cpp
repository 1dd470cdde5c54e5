#include "data/card_mats_manager.h"

#include <stdexcept>

#include "platform/random.h"

namespace {
constexpr int deck_size = 22;
}

void Card_mats_manager::describe(engine::TypeBuilder<Card_mats_manager>& t) {
    t.field("card_mats", &Card_mats_manager::card_mats);
    t.field("percentage_forward", &Card_mats_manager::percentage_forward);
}

void Card_mats_manager::get_random_card() {
    if (card_mats.size() < deck_size) {
        throw std::out_of_range("Card_mats_manager.card_mats holds " + std::to_string(card_mats.size()) +
                                " faces; the scene must give all 22");
    }
    const int index = engine::random_range(0, deck_size);
    const engine::MaterialRef& face = card_mats[static_cast<std::size_t>(index)];
    if (!face) throw std::out_of_range("Card_mats_manager.card_mats[" + std::to_string(index) + "] is empty");
    selectd_card_mat = face;
    selected_card_name = face->name;
    is_forward = engine::random_range(0.0f, 0.999f) < percentage_forward;
}

void Card_mats_manager::get_card_by_name(const std::string& card_name, bool in_is_frorward) {
    selected_card_name = card_name;
    for (const engine::MaterialRef& face : card_mats) {
        if (face && face->name == card_name) selectd_card_mat = face;
    }
    is_forward = in_is_frorward;
}
