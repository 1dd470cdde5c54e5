/*
 * Controls a card carousel menu: it animates the scene in, polls keys in a routine, and moves
 * between choosing a card and focusing it before leaving for another scene. Creation puts
 * everything at its starting place and looks up SubFuncs_select, to which the carousel steps and
 * the focus animation are passed on; start tweens the parts in and then launches the key loop. The
 * click handlers and that loop share the mode field and call the same methods. Statics carries the
 * chosen index, the category and the close button's position from one scene to the next.
 */
#include "menu/scene_manager_select.h"

#include <string>
#include <string_view>

#include "data/statics.h"
#include "menu/hit_box.h"
#include "menu/subfuncs_select.h"
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "present/fhd_corrector_xs.h"
#include "present/tween_works.h"

using engine::Ease;
using engine::Vec3;

namespace {

// created places the menu card at this height, start moves it to card_resting_y, and both routines
// that leave the scene move it back.
constexpr float card_hidden_y = 48;
constexpr float card_resting_y = 21.08f;
constexpr float btnX_y = 608;

// Throws on a missing component, so created and update can use the reference directly.
FHD_corrector_xs& corrector_of(engine::Object& btn) {
    auto* corrector = btn.get_component<FHD_corrector_xs>();
    if (!corrector)
        throw engine::Error("SceneManager_select: \"" + btn.path() +
                            "\" (btnX) has no FHD_corrector_xs; add one in the scene");
    return *corrector;
}

}  // namespace

void SceneManager_select::describe(engine::TypeBuilder<SceneManager_select>& t) {
    t.field("card_menu_items", &SceneManager_select::card_menu_items);
    t.field("menu_card_renderer", &SceneManager_select::menu_card_renderer);
    t.field("label_menu_info", &SceneManager_select::label_menu_info);
    t.field("card_select_btn_obj", &SceneManager_select::card_select_btn_obj);
    t.field("btnRight", &SceneManager_select::btnRight);
    t.field("btnLeft", &SceneManager_select::btnLeft);
    t.field("go_next_ask_objs", &SceneManager_select::go_next_ask_objs);
    t.field("uis_root_obj", &SceneManager_select::uis_root_obj);
    t.field("btnX", &SceneManager_select::btnX);
    t.field("btnCopyright", &SceneManager_select::btnCopyright);
    t.field("exit_obj", &SceneManager_select::exit_obj);
    t.field("btn_like_history", &SceneManager_select::btn_like_history);
    t.field("btn_library", &SceneManager_select::btn_library);
    t.field("copyRight_objs", &SceneManager_select::copyRight_objs);
    t.field("settings_objs", &SceneManager_select::settings_objs);
    t.field("offline_notice", &SceneManager_select::offline_notice);
    t.field("focusing_obj", &SceneManager_select::focusing_obj);
    t.field("labelCounting_obj", &SceneManager_select::labelCounting_obj);
    t.field("btn_Go", &SceneManager_select::btn_Go);
    t.field("btn_noGo", &SceneManager_select::btn_noGo);
    t.handler("onClick_right", &SceneManager_select::onClick_right);
    t.handler("onClick_left", &SceneManager_select::onClick_left);
    t.handler("onClick_thisCard", &SceneManager_select::onClick_thisCard);
    t.handler("onClick_unfocus_thisCard", &SceneManager_select::onClick_unfocus_thisCard);
    t.handler("onClick_go_origianl", &SceneManager_select::onClick_go_origianl);
    // onClick_go has no handler of its own; it needs a scene name and is reached through
    // onClick_library.
    t.handler("onClick_library", &SceneManager_select::onClick_library);
    t.handler("onClick_escape", &SceneManager_select::onClick_escape);
    t.handler("onClick_escape_no", &SceneManager_select::onClick_escape_no);
    t.handler("onClick_escape_yes", &SceneManager_select::onClick_escape_yes);
    t.handler("onClick_show_copyrights", &SceneManager_select::onClick_show_copyrights);
    t.handler("onClick_unshow_copyrights", &SceneManager_select::onClick_unshow_copyrights);
    t.handler("onClick_show_settings", &SceneManager_select::onClick_show_settings);
    t.handler("onClick_unshow_settings", &SceneManager_select::onClick_unshow_settings);
}

engine::Object* SceneManager_select::menu_card_obj() const {
    if (!menu_card_renderer)
        throw engine::Error("SceneManager_select on \"" + object().path() +
                            "\": the field menu_card_renderer is empty");
    return &menu_card_renderer->object();
}

const Card_select_item_manager& SceneManager_select::current_item() const {
    // The index comes from Statics and created does not test it, so a bad value is caught here.
    // The null test stands last because it may index the list only once the range is known to be
    // valid.
    if (current_select_index < 0 || current_select_index >= static_cast<int>(card_menu_items.size()) ||
        !card_menu_items[current_select_index])
        throw engine::Error("SceneManager_select on \"" + object().path() + "\": no menu item at index " +
                            std::to_string(current_select_index) + " of card_menu_items (" +
                            std::to_string(card_menu_items.size()) + " items)");
    return *card_menu_items[current_select_index];
}

// [SECTION] creation and start

void SceneManager_select::created() {
    // Checked here once; the other methods use subFuncs without a test.
    subFuncs = get_component<SubFuncs_select>();
    if (!subFuncs)
        throw engine::Error("SceneManager_select on \"" + object().path() +
                            "\": the object has no SubFuncs_select; add one beside it in the scene file");
    // Sets the state that start animates away from: the card at its hidden height, the UI root 888
    // below its place and scaled to nothing.
    som.set_local_y(menu_card_obj(), card_hidden_y);
    som.set_local_y(uis_root_obj, -888);
    som.set_localScale(uis_root_obj, 0);
    current_select_index = Statics::last_selected_index;

    // Read before the button is moved or its corrector enabled, so that update can work from the x
    // of the layout and not from one already adjusted.
    btnX_layout_x_ = btnX->local_position().x;
    FHD_corrector_xs& corrector = corrector_of(*btnX);
    // A zero vector means that no position has been stored yet: the corrector is enabled and the
    // button slides to its height. Otherwise the corrector is switched off and the button appears
    // at the stored place without a slide.
    if (engine::approx_equal(Statics::last_btnX_pos, Vec3{0, 0, 0})) {
        corrector.set_enabled(true);
        Tween_works::Move_local_y(btnX, btnX_y, 0.25f, Ease::linear);
    } else {
        corrector.set_enabled(false);
        btnX->set_local_position(Statics::last_btnX_pos);
        // The height is the same in both branches, so only x and z of the stored position have an
        // effect.
        som.set_local_y(btnX, btnX_y);
    }
    Tween_works::Move_local_y(btn_like_history, 600, 0.25f, Ease::linear);
    Tween_works::Move_local_y(btnCopyright, 595.8f, 0.25f, Ease::linear);

    if (offline_notice) offline_notice->set_active(Statics::is_reading_offline);
    like_cards_infos = LikeManager().load_like_cards();
    // The list may be null as well as empty, and both hide the favourites button.
    const bool has_favourites = like_cards_infos && !like_cards_infos->empty();
    btn_like_history->set_active(has_favourites);
    if (has_favourites)
        launch(subFuncs->IEnum_change_copyright_btn_pos(btn_like_history, btnCopyright),
               "IEnum_change_copyright_btn_pos");
}

engine::Routine SceneManager_select::start() {
    Tween_works::Move_local_y(menu_card_obj(), card_resting_y, 0.5f, Ease::out_sine);
    Tween_works::Move_local_y(uis_root_obj, 0, 0.5f, Ease::out_sine);
    Tween_works::Scale(uis_root_obj, {1, 1, 1}, 0.5f, Ease::out_sine);
    subFuncs->set_menu_information();
    launch(subFuncs->IEnum_check_drag(), "IEnum_check_drag");
    // A little longer than the 0.25 s slide begun in created, so the position stored next is the
    // button's final one and not one on the way.
    co_await engine::wait(0.28);
    Statics::last_btnX_pos = btnX->local_position();
    // Launched last, so the loop's keys have no effect during the wait above.
    launch(IEnum_Update(), "IEnum_Update");
}

// [SECTION] the per-frame loop

void SceneManager_select::update() {
    if (!engine::screen_resized_this_frame()) return;
    // Stored again after a resize; otherwise the next visit to this scene would put the button
    // where it belonged on the old screen size.
    Statics::last_btnX_pos = corrector_of(*btnX).place_x_from(btnX_layout_x_);
    if (btn_like_history->active_self())  // once the favourites button has followed the screen
        launch(subFuncs->IEnum_change_copyright_btn_pos(btn_like_history, btnCopyright),
               "IEnum_change_copyright_btn_pos");
}

// Returns true only if it asked an open panel to close, which tells the key loop that Escape has
// been used up. The manager is found by its object name, so renaming that object would make this
// return false with the panel still open.
bool SceneManager_select::close_like_history() {
    engine::Object* history = engine::find_object("like_history_manager");
    const engine::Object* root = subFuncs->history_like_root;
    if (!history || !root || !root->active_self()) return false;
    history->send_message("onClick_unshow");
    return true;
}

bool SceneManager_select::close_panel() {
    for (engine::Object* panel : {copyRight_objs, settings_objs}) {
        if (!panel || !panel->active_self()) continue;
        panel->set_active(false);
        return true;
    }
    return false;
}

bool SceneManager_select::carousel_covered() const {
    // A null panel counts as closed, so a field left empty in the scene does not block the arrow
    // keys.
    const auto open = [](const engine::Object* o) { return o && o->active_self(); };
    // The quit dialog is shown and hidden by its scale and not by set_active, so any scale other
    // than zero counts as open, also while its tween is running.
    return open(copyRight_objs) || open(settings_objs) || open(subFuncs->history_like_root) ||
           !engine::approx_equal(exit_obj->local_scale(), Vec3{0, 0, 0});
}

engine::Routine SceneManager_select::IEnum_Update() {
    // Each path through the loop must suspend: those that continue early wait first, the others
    // reach next_frame at the bottom. A continue without a wait would spin forever within one
    // frame.
    for (;;) {
        if (som.reload_key_held()) {
            engine::unload_unused_assets();
            som.move_to_scene("3_select");
        }
        // The arrows belong to a text input while it has the focus, and they must not turn the
        // carousel underneath an open panel.
        if (!engine::focused_input() && !carousel_covered()) {
            if (engine::key_pressed_this_frame(engine::Key::left)) onClick_left();
            if (engine::key_pressed_this_frame(engine::Key::right)) onClick_right();
        }
        // Escape is tested as held, so the waits below keep one short press from closing several
        // layers at once. The order runs from the top layer down: a panel, the favourites, the
        // card focus, and last the quit dialog.
        if (engine::key_held(engine::Key::escape)) {
            if (close_panel()) {
                co_await engine::wait(0.3);
                continue;
            }
            if (close_like_history()) {
                co_await engine::wait(0.3);
                continue;
            }
            if (mode == MODE::FOCUS_CARD) {
                onClick_unfocus_thisCard();
                co_await engine::wait(0.18);
                continue;
            }
            // Opens the dialog only from its closed state, so holding the key does not restart the
            // tween once the scale has left zero. Escape does not close the dialog again;
            // onClick_escape_no does.
            if (engine::approx_equal(exit_obj->local_scale(), Vec3{0, 0, 0})) onClick_escape();
        }
        co_await engine::next_frame();
    }
}

// [SECTION] the carousel and the focus

void SceneManager_select::onClick_right() { subFuncs->go_right(); }

void SceneManager_select::onClick_left() { subFuncs->go_left(); }

void SceneManager_select::onClick_thisCard() {
    // The mode changes before the routine is launched, so a second tap finds FOCUS_CARD and
    // returns here.
    if (mode != MODE::SELECT_CARD) return;
    engine::log("focus card!!");
    mode = MODE::FOCUS_CARD;
    launch(subFuncs->IEnum_make_card_focus(true, menu_card_obj(), card_select_btn_obj, btnRight, btnLeft,
                                           &label_menu_info->object(), go_next_ask_objs, focusing_obj),
           "IEnum_make_card_focus");
}

void SceneManager_select::onClick_unfocus_thisCard() {
    if (mode != MODE::FOCUS_CARD) return;
    engine::log("unfocus card!!");
    mode = MODE::SELECT_CARD;
    // The same routine and objects as in onClick_thisCard, with false as the first argument; a
    // change to this list has to be made in both calls.
    launch(subFuncs->IEnum_make_card_focus(false, menu_card_obj(), card_select_btn_obj, btnRight, btnLeft,
                                           &label_menu_info->object(), go_next_ask_objs, focusing_obj),
           "IEnum_make_card_focus");
}

// [SECTION] leaving

void SceneManager_select::write_choice_into_statics() const {
    // current_item throws on a bad index before anything is written, so Statics then keeps its
    // previous choice.
    const Statics::CARD_CATEGORY category = current_item().card_category;
    engine::log(to_string(category));
    Statics::target_card_category = category;
    Statics::last_selected_index = current_select_index;
}

engine::Routine SceneManager_select::onClick_go_origianl(engine::Object* btnObj) {
    // Switched off before the first wait, so that taps during the countdown do not start a second
    // one on the same label.
    set_hit_box_enabled(btnObj, false);
    Tween_works::Move_local_y(btn_Go, -888, 0.8f, Ease::in_sine);
    Tween_works::Move_local_y(btn_noGo, -888, 0.8f, Ease::in_sine);
    auto* label = labelCounting_obj->get_component<engine::UILabel>();
    if (!label)
        throw engine::Error("SceneManager_select: \"" + labelCounting_obj->path() +
                            "\" (labelCounting_obj) has no UILabel; add one in the scene");
    labelCounting_obj->set_active(true);
    // Shows 3, 2 and 1 for 2 s each, so the scene is left only after 6 s and the closing
    // animation.
    for (int count = 3; count > 0; --count) {
        label->text = std::to_string(count);
        co_await engine::wait(2);
    }
    // The choice is taken after the countdown, from the index that is current by then.
    write_choice_into_statics();
    Tween_works::Move_local_y(labelCounting_obj, 888, 0.28f, Ease::linear);
    Tween_works::Move_local_y(menu_card_obj(), card_hidden_y, 0.38f, Ease::linear);
    Tween_works::Scale(uis_root_obj, {0, 0, 0}, 0.38f, Ease::linear);
    Tween_works::Move_local_y(btn_like_history, 700, 0.28f, Ease::linear);
    Tween_works::Move_local_y(btnCopyright, 700, 0.28f, Ease::linear);
    // Resets the shared liked state before the next scene opens, so that no value from an earlier
    // visit reaches it.
    Statics::is_just_liked_this_card = false;
    Statics::just_liked_index = "";
    som.play_tween_alpha(focusing_obj, 1.0f, 0.0f, 0.38f);
    // Just longer than the 0.38 s tweens, so they can end before the scene changes.
    co_await engine::wait(0.39);
    engine::unload_unused_assets();
    som.move_to_scene("4_cardPlay");
}

// The way out without a countdown; it leaves the liked state in Statics alone. nextScene is taken
// by value because the routine outlives the call, and a reference to a caller's temporary would
// dangle after the wait.
engine::Routine SceneManager_select::onClick_go(engine::Object* btnObj, std::string nextScene) {
    set_hit_box_enabled(btnObj, false);
    // Stores the index on this way out too, so the menu reopens at the same card.
    write_choice_into_statics();
    Tween_works::Move_local_y(menu_card_obj(), card_hidden_y, 0.38f, Ease::linear);
    Tween_works::Scale(uis_root_obj, {0, 0, 0}, 0.38f, Ease::linear);
    co_await engine::wait(0.39);
    engine::unload_unused_assets();
    som.move_to_scene(nextScene);
}

engine::Routine SceneManager_select::onClick_library(engine::Object* btnObj) {
    // Not a coroutine itself: it hands back the routine of onClick_go for the caller to run.
    return onClick_go(btnObj, "6_library");
}

// [SECTION] the quit dialog and the notice panel

void SceneManager_select::scale_exit_dialog(float scale) {
    // A tween still running would keep pulling the scale towards its old target, for example when
    // the dialog is closed while it is opening. The new tween starts from whatever scale has been
    // reached.
    engine::tween::cancel(*exit_obj);
    Tween_works::Scale(exit_obj, {scale, scale, scale}, 0.35f, Ease::out_sine);
}

// Full size is 1. Closing must end at 0, the value by which carousel_covered and the key loop
// recognise a closed dialog.
void SceneManager_select::onClick_escape() { scale_exit_dialog(1); }

void SceneManager_select::onClick_escape_no() { scale_exit_dialog(0); }

void SceneManager_select::onClick_escape_yes() {
    engine::log("quit");
    engine::quit();
}

// close_panel and carousel_covered test the active flag, so a panel shown by other means would
// escape both.
void SceneManager_select::onClick_show_copyrights() { copyRight_objs->set_active(true); }

void SceneManager_select::onClick_unshow_copyrights() { copyRight_objs->set_active(false); }

void SceneManager_select::onClick_show_settings() { settings_objs->set_active(true); }

void SceneManager_select::onClick_unshow_settings() { settings_objs->set_active(false); }
