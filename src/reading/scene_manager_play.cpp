/*
 * Runs the card play screen as a chain of coroutines and per-frame checks that share `mode`,
 * `selected_card` and the list of back cards. The start deals the cards, raises the shuffle button
 * and checks the cached database; a shuffle then makes the cards pickable, and a pick brings in
 * the result button. That button's routine settles the picked card, stores its pose in Statics and
 * changes the scene. Buttons and colliders are switched off while a movement runs, and the waits
 * are matched to the tween times, so changing a duration means changing its wait too.
 */
#include "reading/scene_manager_play.h"

#include <exception>
#include <string>

#include "ads/ad_manager.h"
#include "data/download_db_manager.h"
#include "data/get_tarot_db.h"
#include "data/statics.h"
#include "platform/error.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "present/fhd_corrector_xs.h"
#include "present/need_reference.h"
#include "present/tween_works.h"

namespace {

using engine::Ease;

// A null object and an object without a T end in the same error, so the field name is what tells
// the reader where to look.
template <class T>
T& need_component(engine::Object* obj, const char* field) {
    return need_reference(obj ? obj->get_component<T>() : nullptr,
                          "SceneManager_play: the object of field \"", field,
                          "\" is missing or lacks a component it needs; check the scene file");
}

// Below this alpha the shuffle button is off (shuffling); its label dims with it.
constexpr float off_alpha = 0.3f;

}  // namespace

// The strings are the names under which the scene file reaches these fields and handlers, so they
// have to keep matching it when a member is renamed.
void SceneManager_play::describe(engine::TypeBuilder<SceneManager_play>& t) {
    t.field("card_flip_sound", &SceneManager_play::card_flip_sound);
    t.field("card_mix_sound", &SceneManager_play::card_mix_sound);
    t.field("intro_backCard_template", &SceneManager_play::intro_backCard_template);
    t.field("intro_card_end_posObj", &SceneManager_play::intro_card_end_posObj);
    t.field("btnShuffle", &SceneManager_play::btnShuffle);
    t.field("btn_result", &SceneManager_play::btn_result);
    t.field("obj_3ds", &SceneManager_play::obj_3ds);
    t.field("obj_uis", &SceneManager_play::obj_uis);
    t.field("label_checkingResult_obj", &SceneManager_play::label_checkingResult_obj);
    t.field("btnX", &SceneManager_play::btnX);
    t.field("label_shuffle", &SceneManager_play::label_shuffle);
    t.field("label_next_step", &SceneManager_play::label_next_step);
    t.handler("onClick_shuffle", &SceneManager_play::onClick_shuffle);
    t.handler("onClick_showResult", &SceneManager_play::onClick_showResult);
    t.handler("onclick_escape", &SceneManager_play::onclick_escape);
}

void SceneManager_play::created() {
    // Stays off until start() has raised the button, so a press cannot begin a shuffle before the
    // cards are dealt.
    need_component<engine::BoxCollider>(btnShuffle, "btnShuffle").set_enabled(false);
    // Must be read before the next statement overwrites the position; update() places the button
    // from this layout value after a resize.
    btnX_layout_x_ = btnX->local_position().x;
    btnX->set_local_position(Statics::last_btnX_pos);
    // Kept because set_shuffle_button_alpha() overwrites the label's colour.
    if (label_shuffle) shuffle_label_color_ = label_shuffle->color;
    if (label_next_step) label_next_step->set_active(false);
}

void SceneManager_play::set_shuffle_button_alpha(float alpha) const {
    need_component<engine::UIWidget>(btnShuffle, "btnShuffle").color.a = alpha;
    if (!label_shuffle) return;
    label_shuffle->color = alpha < 1 ? faded_label_color : shuffle_label_color_;
    if (alpha < off_alpha) label_shuffle->color.a = 0.5f;
}

engine::Routine SceneManager_play::start() {
    subFuncs = get_component<SubFuncs_play>();
    if (!subFuncs)
        throw engine::Error("SceneManager_play on \"" + object().path() +
                            "\": the object has no SubFuncs_play; add one beside it in the scene file");
    backCards = subFuncs->make_back_cards(intro_backCard_template, SubFuncs_play::deck_size);
    // The template is used up by the copying, so the pointer is cleared to leave nothing dangling.
    intro_backCard_template = nullptr;
    co_await subFuncs->IEnum_first_card_anim(backCards, intro_card_end_posObj, card_flip_sound);
    Tween_works::Move_local_y(btnShuffle, -288, 0.58f, Ease::linear);
    // As long as the slide above, so the button accepts presses once it has arrived.
    co_await engine::wait(0.58);
    need_component<engine::BoxCollider>(btnShuffle, "btnShuffle").set_enabled(true);
    if (label_next_step) label_next_step->set_active(true);
    co_await engine::wait(0.05);
    check_cached_database();
}

// Parses the stored text as a test of the cache: a std::exception on the way sends the app to the
// download scene, and `tarot_datasets` is assigned when parsing succeeds.
void SceneManager_play::check_cached_database() {
    try {
        const std::string text = engine::store().get_string(Download_db_manager::saved_card_raw_data_key, "");
        const Get_tarotDB db;
        tarot_datasets = db.get_tarotDataset(db.get_card_namelist(), text);
        engine::log(std::to_string(tarot_datasets.size()));
    } catch (const std::exception& e) {
        engine::log(std::string("the cached card database does not parse: ") + e.what());
        leave_to("2_download");
    }
}

void SceneManager_play::update() {
    // The corrected position also goes into Statics, where the next screen's created() picks it up
    // for its own close button.
    if (engine::screen_resized_this_frame())  // the close button follows, as on the menu
        Statics::last_btnX_pos = need_component<FHD_corrector_xs>(btnX, "btnX").place_x_from(btnX_layout_x_);
    if (som.reload_key_held()) leave_to("4_cardPlay");
    if (!subFuncs) return;  // the start failed; the log says why
    // A held key is reported frame after frame; the mode check lets the leaving routine start
    // once.
    if (engine::key_held(engine::Key::escape) && mode != MODE::ESCAPING) {
        mode = MODE::ESCAPING;
        subFuncs->launch(subFuncs->IEnum_escape_to_select(obj_3ds, obj_uis), "IEnum_escape_to_select");
    }
    // Picking stays possible in SHUFFLING, which is also the mode after a pick; the disabled card
    // colliders are what hold off a second one.
    if (mode == MODE::MOVING_TO_RESULT || mode == MODE::ESCAPING) return;
    if (!engine::pointer_pressed_this_frame()) return;
    if (engine::ui_hit_test(engine::pointer_position())) return;  // a press on the interface over the cards
    const auto hit = engine::raycast_from_main_camera(engine::pointer_position());
    if (hit && hit->object->tag() == "card") pick(hit->object);
}

// Turns the cards' colliders off before launching the fall, so that a further press does not hit
// another card. The launched routines run on their own while this method returns at once.
void SceneManager_play::pick(engine::Object* card) {
    selected_card = card;
    if (label_next_step) label_next_step->set_active(false);
    subFuncs->make_card_collider_enable(backCards, false);
    subFuncs->launch(
        subFuncs->IEnum_make_all_card_fall(backCards, selected_card, btnShuffle, card_flip_sound),
        "IEnum_make_all_card_fall");
    // The button ignores presses while it slides in; the routine launched below gets the same 1.0
    // second as the slide and switches it on again.
    need_component<engine::UIButtonMessage>(btn_result, "btn_result").set_enabled(false);
    Tween_works::Move_local_y(btn_result, -288, 1.0f, Ease::linear);
    subFuncs->launch(subFuncs->IEnum_enableBtn_after_time(btn_result, 1.0, true),
                     "IEnum_enableBtn_after_time");
}

// The first press also moves and shrinks the button and spreads the cards from the stack; later
// presses only reshuffle. Both paths disable the button before their first wait, so a press during
// the movement does not start a second shuffle.
engine::Routine SceneManager_play::onClick_shuffle() {
    auto& message = need_component<engine::UIButtonMessage>(btnShuffle, "btnShuffle");
    if (!is_finished_firstShuffle) {
        is_finished_firstShuffle = true;
        Tween_works::Move_local_y(btnShuffle, -618, 0.5f, Ease::in_out_sine);
        Tween_works::Scale(btnShuffle->parent(), {0.68f, 0.68f, 0.68f}, 0.5f, Ease::in_out_sine);
        message.set_enabled(false);
        set_shuffle_button_alpha(0.2f);
        auto& box = need_component<engine::BoxCollider>(btnShuffle, "btnShuffle");
        box.center = {0, 0, 0};
        box.size = {300, 80, 1};
        co_await subFuncs->IEnum_goto_randomArea_first(backCards, card_flip_sound);
    } else {
        message.set_enabled(false);
        set_shuffle_button_alpha(0.2f);
        // After an earlier shuffle the cards are pickable, so they are locked again while they
        // move.
        subFuncs->make_card_collider_enable(backCards, false);
        co_await subFuncs->IEnum_goto_randomArea_second(backCards, card_flip_sound, card_mix_sound);
    }
    co_await engine::wait(0.5);
    message.set_enabled(true);
    // 0.48 is above off_alpha but below 1: the label is back at full alpha and still in its light
    // colour.
    set_shuffle_button_alpha(0.48f);
    subFuncs->make_card_collider_enable(backCards, true);
}

engine::Routine SceneManager_play::onClick_showResult(engine::Object* btnObj) {
    if (!selected_card || mode != MODE::SHUFFLING) co_return;
    // Set before the first wait, so a second press returns at the guard above and update() stops
    // picking cards.
    mode = MODE::MOVING_TO_RESULT;
    need_component<engine::UIButtonMessage>(btnObj, "btn_result").set_enabled(false);
    Tween_works::Move_local_y(btnObj, -888, 0.58f, Ease::linear);
    Tween_works::Move_local_z(selected_card, 28, 0.58f, Ease::linear);
    Tween_works::Move_local_y(label_checkingResult_obj, -288, 0.58f, Ease::linear);
    co_await engine::wait(0.58);

    // The card's own TweenRotation is stopped first; otherwise it and the turn below would both
    // write the rotation.
    if (auto* turning = selected_card->get_component<engine::TweenRotation>()) turning->set_enabled(false);
    (void)Tween_works::rotate_local(selected_card, {90, 180, 0}, 0.5f, Ease::linear);
    // Longer than the 0.5 second turn, so the card is at rest when its pose is read below.
    co_await engine::wait(0.88);

    try {
        engine::Object* admanager = engine::find_object("0_Admager");
        if (!admanager) throw engine::Error("no object \"0_Admager\"");
        need_component<Ad_manager>(admanager, "0_Admager").request_interAd_show();
    } catch (const std::exception&) {
        // No advert object or no interstitial: the reading goes on without one.
    }
    Tween_works::Move_local_y(label_checkingResult_obj, -750, 0.58f, Ease::linear);
    co_await engine::wait(0.6);

    // The card does not outlive the scene, so its pose travels in Statics: world position, world
    // angles and local scale, the same three values the result screen applies.
    Statics::selected_card_pos = selected_card->position();
    Statics::selected_card_Eangle = selected_card->euler();
    Statics::selected_card_lscale = selected_card->local_scale();
    leave_to("5_result");
}

void SceneManager_play::onclick_escape() {
    engine::log("onclick_escape");
    if (mode == MODE::ESCAPING || !subFuncs) return;
    mode = MODE::ESCAPING;
    subFuncs->launch(subFuncs->IEnum_escape_to_select(obj_3ds, obj_uis), "IEnum_escape_to_select");
}

// Shared exit for the reload key, the failed database check and the finished result; the escape
// paths launch SubFuncs_play's routine instead.
void SceneManager_play::leave_to(const char* scene) {
    engine::unload_unused_assets();
    som.move_to_scene(scene);
}
