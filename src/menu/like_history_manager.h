// Like_history_manager: the favourites history panel of the menu "3_select", on the object named
// "like_history_manager". Opening it lists the stored favourites, newest first, one row per entry
// (a copy of the row template, named "item_" and the entry's position in the stored list,
// `row_step` units apart from local y 106: 508 unless the scene sizes its rows otherwise) with the
// date, the category and card, "(역방향)" for a reversed card, the card's small picture, turned 180
// degrees for a reversed card, and the first line of its note, shortened with "…". The search input
// at the top filters the rows as one types (Like_journal_manager::matches); the rows on show close
// up, each keeping its name, the list goes back to its top, and a search that matches nothing says
// so ("찾는 기록이 없어요"). A row's button (a direct child of the row) reopens that reading on the
// result screen, with the meaning for the category of the menu card on show.
#pragma once

#include <string_view>
#include <vector>

#include "data/like_journal_manager.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "present/scene_obj_manager.h"

// One row of the panel (and the row template).
class One_like_item_manager : public engine::Component {
  public:
    engine::UILabel* label_time = nullptr;
    engine::UILabel* label_card_info = nullptr;
    engine::UITexture* tex_card = nullptr;
    engine::UILabel* label_note = nullptr;         // the note's first line, shortened
    engine::UILabel* label_orientation = nullptr;  // "(역방향)" for a reversed card, else empty
    std::string card_saving_index;

    static void describe(engine::TypeBuilder<One_like_item_manager>& t);
};

class Like_history_manager : public engine::Component {
  public:
    engine::Object* root = nullptr;                    // active: the panel is open
    engine::Object* one_like_item_template = nullptr;  // an inactive row inside the panel
    std::vector<engine::TextureRef> texs_cards;        // the card pictures, each named like its card
    engine::UIInput* input_search = nullptr;
    engine::Object* search_hint = nullptr;            // shown while the search is empty
    engine::Object* no_match = nullptr;               // shown while a search matches no row
    float row_step = 508;                             // units between the rows
    std::vector<engine::Object*> created_list_items;  // run time: the rows, newest first
    Scene_obj_manager som;

    static void describe(engine::TypeBuilder<Like_history_manager>& t);

    // Builds the rows from the stored favourites and opens the panel (with no favourites: no rows).
    void onClick_show_like_history();
    // A changed search filters the rows.
    void update() override;
    // Removes the rows and closes the panel.
    void onClick_unshow();
    // Reopens the entry of the tapped row's button (btnObj's parent is the row) on the result screen.
    engine::Routine onClick_go_to_result_like(engine::Object* btnObj);
    // The first picture whose name is card_name, or nothing.
    [[nodiscard]] engine::TextureRef get_card_tex_byName(std::string_view card_name) const;

    // The first line of a note, cut to max_note_line characters with "…" when longer.
    [[nodiscard]] static std::string note_line(std::string_view note);
    static constexpr std::size_t max_note_line = 20;
    static constexpr const char* reversed_mark = "(역방향)";

  private:
    void destroy_rows();
    void apply_search();
    void scroll_to_first_row() const;

    std::vector<Like_journal_entry> row_entries_;  // beside created_list_items
    std::string applied_search_;
};
