/*
 * Puts a fresh seed into Statics when the object is created, for
 * Card_mats_manager::get_random_card to take later, and publishes only its commitment, on the
 * label if there is one and in the log.
 */
#include "data/draw_commitment_manager.h"

#include "data/fair_draw.h"
#include "data/statics.h"
#include "platform/log.h"

void Draw_commitment_manager::describe(engine::TypeBuilder<Draw_commitment_manager>& t) {
    t.field("label_commitment", &Draw_commitment_manager::label_commitment);
}

void Draw_commitment_manager::created() {
    Statics::draw_seed = Draw_seed::fresh();
    const std::string commitment = Statics::draw_seed->commitment();
    engine::log("draw commitment: " + commitment);
    if (label_commitment) label_commitment->text = text_prefix + commitment;
}
