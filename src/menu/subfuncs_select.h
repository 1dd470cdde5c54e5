// SubFuncs_select: the menu's companion on "0_SceneManager" beside SceneManager_select, whose fields
// it reads and writes (looked up on its own object each time). It steps the carousel with
// wrap-around, shows the item on show, turns horizontal swipes into steps, plays the focus and
// unfocus choreography of the big menu card, and puts the notice button beside the favourites
// button (`copyright_btn_gap` units to its right: 58 unless the scene gives room for labelled
// buttons).
//
// Places the choreography relies on (local coordinates): the menu card rests at y 21.08, z 28.8 and
// is focused at y 19.88, z 21.8; the arrows rest at x -238 / 238 and are out at -588 / 588; the menu
// text rests at y -168 and is out at -700; the go / no-go question is out at y -400 and in at 12.8.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class SceneManager_select;

class SubFuncs_select : public engine::Component {
  public:
    engine::Object* history_like_root =
        nullptr;  // the favourites panel's root; swipes wait while it is active
    float copyright_btn_gap = 58;

    static void describe(engine::TypeBuilder<SubFuncs_select>& t);

    // Next (previous) card with wrap-around; refused while a card is focused.
    void go_right();
    void go_left();
    // The card face and the text of the item on show.
    void set_menu_information();
    // The swipe detector, for as long as the scene lives: a release at least a fifteenth of the
    // screen width (whole pixels) left of its press steps right, to the right of it steps left.
    engine::Routine IEnum_check_drag();
    // The focus (true) or unfocus (false) choreography; the caller sets the mode.
    engine::Routine IEnum_make_card_focus(bool is_focusing, engine::Object* cardObj,
                                          engine::Object* card_select_btn, engine::Object* btnRight,
                                          engine::Object* btnLeft, engine::Object* label_card_info,
                                          engine::Object* go_next_ask_objs, engine::Object* focusing_obj);
    // Two frames later, the notice button's local x becomes the favourites button's plus
    // copyright_btn_gap when the favourites button is active.
    engine::Routine IEnum_change_copyright_btn_pos(engine::Object* btn_likehistory,
                                                   engine::Object* btn_copyright);

  private:
    [[nodiscard]] SceneManager_select& menu() const;
    void show_index(int index);

    engine::Vec3 press_position_{0, 0, 0};  // screen pixels of the last press
};
