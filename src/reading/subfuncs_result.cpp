/*
 * Turns meaning text into its display form, fits a label's touch box to its size, and plays the
 * way out to the menu. The three methods keep nothing between calls. The way out is a coroutine:
 * it starts its tweens together, waits once for them, and then changes the scene.
 */
#include "reading/subfuncs_result.h"

#include "ads/ad_manager.h"
#include "data/meaning_text.h"
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/world.h"
#include "present/scene_obj_manager.h"
#include "present/tween_works.h"

using engine::Ease;

std::string SubFuncs_result::arrange_meaning(std::string_view in_str) const {
    // The leading :: picks the free function; without it this method would call itself endlessly.
    return ::arrange_meaning(in_str);
}

void SubFuncs_result::set_label_boxcolider(engine::UILabel* label_result) const {
    if (!label_result) throw engine::Error("SubFuncs_result.set_label_boxcolider: the label is missing");
    auto* box = label_result->object().get_component<engine::BoxCollider>();
    if (!box)
        throw engine::Error("SubFuncs_result.set_label_boxcolider: \"" + label_result->object().path() +
                            "\" has no BoxCollider; add one to the meaning label in the scene file");
    const engine::Vec2 size = label_result->size();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    box->size = {static_cast<float>(w), static_cast<float>(h), 1};
    // The box is centred on its own middle, so the centre moves half a size right and down from
    // the pivot. Halves are whole numbers: a 301 by 75 label gets centre (150, -37).
    box->center = {static_cast<float>(w / 2), static_cast<float>(-(h / 2)), 0};
}

engine::Routine SubFuncs_result::IEnum_escape_to_select(engine::Object* obj_3ds, engine::Object* obj_uis,
                                                        engine::Object* bg_dimd_obj,
                                                        engine::Object* cardTitle_obj) {
    if (engine::Object* ads = engine::find_object("0_Admager"))
        if (auto* manager = ads->get_component<Ad_manager>()) manager->show_banner();
    (void)Tween_works::Rotate_local_x(obj_3ds, -58, 0.38f, Ease::linear);
    Tween_works::Move_local_y(obj_uis, -1088, 0.38f, Ease::linear);
    Tween_works::Scale(bg_dimd_obj, {0, 10, 1}, 0.38f, Ease::linear);
    Tween_works::Move_local_y(cardTitle_obj, 888, 0.38f, Ease::linear);
    // Slightly longer than the 0.38 s tweens, which run side by side, so they can finish before
    // the scene goes.
    co_await engine::wait(0.39);
    engine::unload_unused_assets();
    Scene_obj_manager().move_to_scene("3_select");
}
