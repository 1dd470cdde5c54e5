// SceneManager_select: the controller of the menu "3_select", on the object "0_SceneManager" beside
// its companion SubFuncs_select (the carousel, the swipes and the focus choreography).
//
// The menu shows one big menu card at a time with its category's title and description. A tap on the
// card focuses it (mode FOCUS_CARD) and brings in the go / no-go question; go runs a 3-2-1 countdown
// of 6 s and moves to "4_cardPlay" with the category and the carousel position written into Statics.
// The screen also holds the quit dialog, the notice panel, the settings panel and the favourites
// button, shown only when favourites are stored. The escape key closes the topmost thing, level by
// level: the notice or settings panel, the favourites panel, the focus, and finally opens the quit
// dialog. The left and right arrow keys step the carousel as its arrows do, while nothing covers
// them and no text input has the focus.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/like_manager.h"
#include "menu/card_select_item_manager.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "present/scene_obj_manager.h"

class SubFuncs_select;

class SceneManager_select : public engine::Component {
  public:
    enum class MODE { SELECT_CARD = 0, FOCUS_CARD = 1, MOVING_SCENE = 2 };

    SubFuncs_select* subFuncs = nullptr;  // looked up on this object when it is created
    std::vector<Card_select_item_manager*> card_menu_items;
    engine::MeshRenderer* menu_card_renderer = nullptr;
    engine::UILabel* label_menu_info = nullptr;
    engine::Object* card_select_btn_obj = nullptr;  // the tap area on the menu card
    engine::Object* btnRight = nullptr;
    engine::Object* btnLeft = nullptr;
    engine::Object* go_next_ask_objs = nullptr;
    engine::Object* uis_root_obj = nullptr;
    engine::Object* btnX = nullptr;
    engine::Object* btnCopyright = nullptr;
    MODE mode = MODE::SELECT_CARD;
    engine::Object* exit_obj = nullptr;  // the quit dialog: local scale 0 hidden, 1 shown
    engine::Object* btn_like_history = nullptr;
    engine::Object* btn_library = nullptr;     // opens the card library, beside the notice button
    engine::Object* copyRight_objs = nullptr;  // the notice panel
    engine::Object* settings_objs = nullptr;   // the settings panel
    engine::Object* offline_notice = nullptr;  // "오프라인": shown while the start goes on without the server
    engine::Object* focusing_obj = nullptr;
    engine::Object* labelCounting_obj = nullptr;
    engine::Object* btn_Go = nullptr;
    engine::Object* btn_noGo = nullptr;
    int current_select_index = 0;
    Scene_obj_manager som;
    std::optional<std::vector<One_like_infos>> like_cards_infos;

    static void describe(engine::TypeBuilder<SceneManager_select>& t);

    // Hides the card and the widgets for their entry, restores the carousel position, places the
    // close button and the top buttons, shows the favourites button when favourites exist and the
    // offline notice when the start went on without the card server.
    void created() override;
    // The entry slide, then (0.28 s later) records the close button's place and starts IEnum_Update.
    engine::Routine start() override;
    // After a resize of the screen, places the top bar anew for it (the correctors on its buttons
    // follow by themselves): the close button, recorded again, and the notice button beside the
    // favourites button.
    void update() override;
    // Every frame: R held reloads the menu (not while typing); the escape key closes or opens, level by
    // level; the arrow keys step the carousel.
    engine::Routine IEnum_Update();

    void onClick_right();
    void onClick_left();
    void onClick_thisCard();
    void onClick_unfocus_thisCard();
    // The countdown and the move to "4_cardPlay"; btnObj is the go button, which takes no more taps.
    engine::Routine onClick_go_origianl(engine::Object* btnObj);
    // The direct leave to nextScene, used by the favourites history with "5_result".
    engine::Routine onClick_go(engine::Object* btnObj, std::string nextScene);
    // The direct leave to the card library "6_library", which returns here at the same card.
    engine::Routine onClick_library(engine::Object* btnObj);
    void onClick_escape();
    void onClick_escape_no();
    void onClick_escape_yes();
    void onClick_show_copyrights();
    void onClick_unshow_copyrights();
    void onClick_show_settings();
    void onClick_unshow_settings();

    // The object of the big menu card (the renderer's).
    [[nodiscard]] engine::Object* menu_card_obj() const;
    // The menu item on show.
    [[nodiscard]] const Card_select_item_manager& current_item() const;

  private:
    float btnX_layout_x_ = 0;  // the close button's local x in the scene, before any correction
    // Writes the category and the carousel position of the card on show into Statics.
    void write_choice_into_statics() const;
    // Scales the quit dialog to `scale` on all axes over 0.35 s, cancelling its running tweens.
    void scale_exit_dialog(float scale);
    // Closes the favourites panel when it is open; false when it is not.
    bool close_like_history();
    // Closes the notice or the settings panel when one is open; false when neither is.
    bool close_panel();
    // A panel or the quit dialog lies over the carousel.
    [[nodiscard]] bool carousel_covered() const;
};
