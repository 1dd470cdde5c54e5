// SceneManager_library: the controller of the card library "6_library", opened from the menu. It
// shows the 22 faces in a scrollable grid (numeral order, objects face_0 … face_21 copied from one
// template; their small pictures, texs_cards, so that a full face is read only when its page opens)
// under a search input that filters them by name or by any part of their meanings. Tapping a face
// opens its page: the face large, its name, an upright / reversed toggle that turns the face, and
// the five category meanings of that orientation in one scrolling text. Horizontal swipes on the
// page (screen width / 15 pixels, as on the menu) and the page's arrows step through the faces on
// show in the grid, wrapping. Escape closes the page, or on the grid returns to the menu, as the
// close button does; the menu reopens at Statics.last_selected_index, which this screen leaves
// alone.
//
// Each grid face has its card's name under it (the template's child "name"), and the grid's scroll
// bar shows that it goes on. The page's meanings scroll in whole lines, its clip a whole number of
// lines tall, so that no line shows cut; while the page is open its back arrow is the one way back
// (the close button, which leaves for the menu, hides).
//
// The meanings come from Statics.tarot_datasets; when nothing has parsed the database yet, the text
// cached in the store is parsed into it, as the result screen does. Without a usable database the
// page shows "데이터 없음 !" and the grid and the name search still work.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tarot_dataset.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "present/scene_obj_manager.h"

class SceneManager_library : public engine::Component {
  public:
    enum class MODE { GRID = 0, PAGE = 1, LEAVING = 2 };

    // Set in the scene.
    std::vector<engine::MaterialRef> card_mats;  // the 22 faces in numeral order, each named like its card
    std::vector<engine::TextureRef> texs_cards;  // their small pictures (textures/history/), the same order
    std::vector<std::string> category_titles;    // the five categories' titles, in CARD_CATEGORY order
    engine::Object* face_template = nullptr;     // one grid face (inactive), at the place of the first cell
    engine::Object* grid_content = nullptr;      // the scrolled object the faces go under
    int grid_columns = 4;
    engine::Vec3 grid_pitch{140, 228, 0};  // from one cell to the next: x across, y down
    engine::UIInput* input_search = nullptr;
    engine::Object* search_hint = nullptr;  // shown while the search is empty
    engine::Object* no_match = nullptr;     // shown when no face matches
    engine::Object* page = nullptr;         // the card page, over the grid
    engine::Object* face_page = nullptr;    // the page's large face; turned 180° for reversed
    engine::UILabel* label_title = nullptr;
    engine::Object* btn_reverse = nullptr;
    engine::UILabel* label_reverse = nullptr;  // the toggle's text: the orientation it turns to
    engine::UILabel* label_page = nullptr;     // the meanings
    engine::Object* page_content = nullptr;    // the scrolled object that holds label_page
    engine::Object* uis_root_obj = nullptr;    // faded out on leaving (carries a UIPanel)
    engine::Object* btnX = nullptr;            // back to the menu; hidden while the page is open

    // Run time.
    MODE mode = MODE::GRID;
    int current_index = 0;  // the numeral of the card on the page
    bool is_forward = true;
    Scene_obj_manager som;

    static void describe(engine::TypeBuilder<SceneManager_library>& t);

    // Loads the database if needed, builds the grid, hides the page.
    void created() override;
    // Search changes, swipes on the page and the Escape key.
    void update() override;

    void onClick_face(engine::Object* face);  // a grid face: opens its page
    void onClick_reverse();                   // turns the card on the page
    void onClick_prev();
    void onClick_next();
    void onClick_close_page();  // back to the grid
    void onClick_escape();      // back to the menu
    engine::Routine IEnum_leave_to_select();

    // True when `query` (trimmed; the empty query matches everything) is part of `cardName` or of
    // any meaning of a record of that card, in either orientation.
    [[nodiscard]] static bool is_matching(std::string_view query, std::string_view cardName,
                                          const std::vector<Tarot_dataset>* records);
    // The page text for the card in one orientation: each category's title over its meaning, or
    // "데이터 없음 !" alone when the database has no record of it.
    [[nodiscard]] static std::string page_text(const std::vector<Tarot_dataset>* records,
                                               std::string_view cardName, bool is_forward,
                                               const std::vector<std::string>& titles);

  private:
    void build_grid();
    void apply_search();
    void show_card(int index, float slide_from_x);
    void step_card(int direction);
    void check_swipe();
    // The page's text scroll: steps of one line, the clip as many whole lines tall as fit in its
    // height from the scene.
    void fit_page_to_lines();
    [[nodiscard]] std::string card_name(int index) const;
    // The database, taken (or parsed) when first needed; nullptr without a usable one.
    [[nodiscard]] const std::vector<Tarot_dataset>* database();

    std::shared_ptr<const std::vector<Tarot_dataset>> database_;  // nothing without a usable database
    bool database_tried_ = false;
    std::vector<engine::Object*> faces_;  // face_0 … face_21
    std::vector<int> shown_;              // the numerals on show in the grid, in order
    std::string applied_query_;
    engine::Vec3 grid_home_{};  // grid_content's unscrolled place
    engine::Vec3 page_home_{};  // page_content's unscrolled place
    engine::Vec2 press_at_{};
    float page_clip_top_ = 0, page_clip_height_ = 0;  // the page clip as laid out (its own space)
};
