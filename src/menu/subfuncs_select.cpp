/*
 * Carries out the menu's carousel steps and card choreography on state that lives in
 * SceneManager_select. Arrow steps and swipes both pass through go_right or go_left, which pick
 * the index, then show_index, which stores it and redraws the card and its text. The routines
 * advance over frames: the swipe detector loops without end, while the focus routine starts a
 * group of tweens and returns before they finish. The focus routine reads no mode, so its caller
 * has to set the mode that makes the steps refuse.
 */
#include "menu/subfuncs_select.h"

#include <cmath>

#include "menu/hit_box.h"
#include "menu/scene_manager_select.h"
#include "platform/error.h"
#include "platform/input.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "present/tween_works.h"

namespace {

// Shared by every tween of the choreography, so pieces started together also end together.
constexpr float choreography_s = 0.58f;

// Switches the position tweens the arrow object itself carries; they are off while the arrows are
// out, so that they do not compete with the slide for the same position.
void set_position_tweens_enabled(engine::Object* arrow, bool enabled) {
    for (engine::TweenPosition* tween : arrow->get_components<engine::TweenPosition>())
        tween->set_enabled(enabled);
}

}  // namespace

void SubFuncs_select::describe(engine::TypeBuilder<SubFuncs_select>& t) {
    t.field("history_like_root", &SubFuncs_select::history_like_root);
    t.field("copyright_btn_gap", &SubFuncs_select::copyright_btn_gap);
}

// Looks the controller up on each call and throws with the object's path when there is none, so
// callers can use the reference unchecked.
SceneManager_select& SubFuncs_select::menu() const {
    auto* menu = get_component<SceneManager_select>();
    if (!menu)
        throw engine::Error("SubFuncs_select on \"" + object().path() +
                            "\": the object has no SceneManager_select; it works beside one");
    return *menu;
}

// [SECTION] the carousel

void SubFuncs_select::show_index(int index) {
    // The index must be stored first, because set_menu_information reads the current item. No
    // range check happens here: callers pass 0 to n - 1.
    menu().current_select_index = index;
    set_menu_information();
}

void SubFuncs_select::go_right() {
    const SceneManager_select& m = menu();
    const int n = static_cast<int>(m.card_menu_items.size());
    // With an empty list the wrap below would still yield index 0, which names no item, so the
    // step stops here.
    if (m.mode == SceneManager_select::MODE::FOCUS_CARD || n == 0) return;
    // With 5 items, index 3 goes to 4, and 4 wraps to 0.
    show_index(m.current_select_index + 1 < n ? m.current_select_index + 1 : 0);
}

void SubFuncs_select::go_left() {
    const SceneManager_select& m = menu();
    const int n = static_cast<int>(m.card_menu_items.size());
    if (m.mode == SceneManager_select::MODE::FOCUS_CARD || n == 0) return;
    // With 5 items, index 0 wraps to 4. The size was converted to int above, so the subtraction
    // can go below zero for this test.
    show_index(m.current_select_index - 1 >= 0 ? m.current_select_index - 1 : n - 1);
}

void SubFuncs_select::set_menu_information() {
    SceneManager_select& m = menu();
    const Card_select_item_manager& item = m.current_item();
    std::vector<engine::MaterialRef>& materials = m.menu_card_renderer->materials;
    // Only slot 0 is replaced; further materials on the renderer stay as they are.
    if (materials.empty())
        materials.push_back(item.thumb_material);
    else
        materials[0] = item.thumb_material;
    m.label_menu_info->text = item.title_kr + "\r\n\r\n" + item.content_kr;
    // A description longer than its area (large text) scrolls; each card's starts at its top.
    if (auto* scroll = engine::UIScrollView::of(m.label_menu_info->object())) scroll->scroll_to_start();
}

engine::Routine SubFuncs_select::IEnum_check_drag() {
    for (;;) {
        co_await engine::next_frame();
        // The press is recorded even while the favourites panel is active; the panel only makes
        // releases be ignored.
        if (engine::pointer_pressed_this_frame()) {
            const engine::Vec2 p = engine::pointer_position();
            press_position_ = {p.x, p.y, 0};
        }
        if (!engine::pointer_released_this_frame() || (history_like_root && history_like_root->active_self()))
            continue;
        const float dx = engine::pointer_position().x - press_position_.x;
        // The division drops the fraction: a width of 1000 gives 66, so a move of 66 pixels steps
        // and one of 65 does not.
        const auto threshold = static_cast<float>(engine::screen_width() / 15);
        if (std::abs(dx) < threshold) continue;
        if (dx > 0)
            go_left();
        else
            go_right();
    }
}

// [SECTION] focus and unfocus

engine::Routine SubFuncs_select::IEnum_make_card_focus(bool is_focusing, engine::Object* cardObj,
                                                       engine::Object* card_select_btn,
                                                       engine::Object* btnRight, engine::Object* btnLeft,
                                                       engine::Object* label_card_info,
                                                       engine::Object* go_next_ask_objs,
                                                       engine::Object* focusing_obj) {
    const Scene_obj_manager som;
    if (is_focusing) {
        // Goes off before the movement starts, so a second tap on the moving card cannot ask for
        // focus again.
        set_hit_box_enabled(card_select_btn, false);
        Tween_works::Move_local_y(cardObj, 19.88f, choreography_s, engine::Ease::out_sine);
        Tween_works::Move_local_z(cardObj, 21.8f, choreography_s, engine::Ease::out_sine);
        set_position_tweens_enabled(btnLeft, false);
        set_position_tweens_enabled(btnRight, false);
        Tween_works::Move_local_x(btnLeft, -588, choreography_s, engine::Ease::linear);
        Tween_works::Move_local_x(btnRight, 588, choreography_s, engine::Ease::linear);
        Tween_works::Move_local_y(label_card_info, -700, choreography_s, engine::Ease::linear);
        som.play_tween_alpha(focusing_obj, 0.0f, 1.0f, choreography_s);
        Tween_works::Move_local_y(go_next_ask_objs, 12.8f, choreography_s, engine::Ease::out_sine);
        // Returns one frame after starting the tweens, so awaiting this routine does not mean the
        // card has arrived.
        co_await engine::next_frame();
        co_return;
    }
    som.play_tween_alpha(focusing_obj, 1.0f, 0.0f, choreography_s);
    Tween_works::Move_local_y(cardObj, 21.08f, choreography_s, engine::Ease::linear);
    Tween_works::Move_local_z(cardObj, 28.8f, choreography_s, engine::Ease::linear);
    Tween_works::Move_local_x(btnLeft, -238, choreography_s, engine::Ease::linear);
    Tween_works::Move_local_x(btnRight, 238, choreography_s, engine::Ease::linear);
    Tween_works::Move_local_y(go_next_ask_objs, -400, choreography_s, engine::Ease::linear);
    // The text waits until the question is mostly out of the way. It starts back at 0.38 s and
    // arrives at about 0.96 s, while the other pieces arrive at 0.58 s.
    co_await engine::wait(0.38);
    Tween_works::Move_local_y(label_card_info, -168, choreography_s, engine::Ease::out_sine);
    // Taps on the card work again from here, 0.2 s before it reaches its resting place.
    set_hit_box_enabled(card_select_btn, true);
    set_position_tweens_enabled(btnLeft, true);
    set_position_tweens_enabled(btnRight, true);
    co_await engine::next_frame();
}

// [SECTION] the notice button

engine::Routine SubFuncs_select::IEnum_change_copyright_btn_pos(engine::Object* btn_likehistory,
                                                                engine::Object* btn_copyright) {
    co_await engine::next_frame();
    co_await engine::next_frame();
    // Tested after the two frames, so a change of the favourites button within them still counts.
    // If it is inactive, the notice button keeps its place; at x -100 with a gap of 58, the notice
    // button goes to -42.
    if (btn_likehistory->active_self())
        Scene_obj_manager().set_local_x(btn_copyright,
                                        btn_likehistory->local_position().x + copyright_btn_gap);
}
