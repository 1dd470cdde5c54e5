// Card_mats_manager: the card faces of the result screen, and which one a reading shows in which
// orientation: a random draw for a new reading, or a draw by name for a reading reopened from the
// favourites. The scene file lays out `card_mats`, the 22 faces in the order of the card name list,
// each material named exactly like its card (the name links a face to the database and to the
// favourites), and may set `percentage_forward`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/fair_draw.h"
#include "platform/assets.h"
#include "platform/component.h"

class Card_mats_manager : public engine::Component {
  public:
    std::string selected_card_name;
    bool is_forward = false;  // true: upright
    engine::MaterialRef selectd_card_mat;
    std::vector<engine::MaterialRef> card_mats;  // the 22 faces, each named like its card
    float percentage_forward = 0.625f;
    // The reader's "reversed_cards" choice, set before the draw: false makes every draw upright.
    bool reversed_cards = true;
    // The seed of the last random draw (docs/fair-draw.md).
    Draw_seed draw_seed;

    static void describe(engine::TypeBuilder<Card_mats_manager>& t);

    // The draw of a seed: the one handed over in Statics.draw_seed (which is cleared), else a fresh
    // one; kept in draw_seed. One of the first 22 faces, uniformly, and upright when the seed's real
    // in [0, 0.999] is below percentage_forward (always, with reversed_cards false). Throws
    // std::out_of_range when card_mats holds fewer than 22 faces or the drawn one is empty.
    void get_random_card();
    // Shows the face named exactly `card_name` (the last of several; the current face when none),
    // reporting `card_name` and `in_is_frorward` as the card on show.
    void get_card_by_name(const std::string& card_name, bool in_is_frorward);
};
