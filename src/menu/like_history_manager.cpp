/*
 * Builds the panel's rows from the stored favourites, filters them by the search text and sends a
 * tapped row's reading to the result scene. Opening loads entries and notes, copies the row
 * template once per entry and fills two lists, rows and their entries, which share one index; the
 * search relies on that pairing, so both are filled and cleared together. After that, a change in
 * the search input, noticed in update(), shows, hides and moves existing rows without reading the
 * store again. A tap leaves the chosen save index in Statics before the scene change starts.
 */
#include "menu/like_history_manager.h"

#include <filesystem>
#include <map>
#include <string>

#include "data/like_manager.h"
#include "data/like_notes_manager.h"
#include "data/statics.h"
#include "dbtext/string_works.h"
#include "menu/scene_manager_select.h"
#include "platform/error.h"
#include "platform/json.h"
#include "platform/store.h"

namespace {

constexpr float first_row_y = 106;

// The position in the stored list of each loaded entry. The loaded entries are the stored ones in
// order, less those that do not decode, so each is the next stored item with its save index.
std::vector<std::size_t> stored_positions(const std::vector<One_like_infos>& entries) {
    // One pass over the stored list, with positions.size() as the index of the entry sought next.
    // With a, b, c stored and b not decodable, the entries are a and c: a matches at 0, b is
    // passed over, c matches at 2, giving {0, 2}. The size test in the loop keeps that index
    // inside entries.
    std::vector<std::size_t> positions;
    try {
        const LikeArraylist stored =
            LikeArraylist::from_json(engine::Json::parse(engine::store().get_string("like_json", "nothing")));
        for (std::size_t p = 0; p < stored.like_arraylist.size() && positions.size() < entries.size(); ++p)
            if (stored.like_arraylist[p] == entries[positions.size()].saving_index) positions.push_back(p);
    } catch (const engine::JsonError&) {
    }
    // Both read the same stored text, so every entry is found; should one not be, it keeps its
    // place in the loaded list, and each row still gets a name.
    for (std::size_t p = positions.size(); p < entries.size(); ++p) positions.push_back(p);
    return positions;
}

}  // namespace

void One_like_item_manager::describe(engine::TypeBuilder<One_like_item_manager>& t) {
    t.field("label_time", &One_like_item_manager::label_time);
    t.field("label_card_info", &One_like_item_manager::label_card_info);
    t.field("tex_card", &One_like_item_manager::tex_card);
    t.field("label_note", &One_like_item_manager::label_note);
    t.field("label_orientation", &One_like_item_manager::label_orientation);
    t.field("card_saving_index", &One_like_item_manager::card_saving_index);
}

void Like_history_manager::describe(engine::TypeBuilder<Like_history_manager>& t) {
    t.field("root", &Like_history_manager::root);
    t.field("one_like_item_template", &Like_history_manager::one_like_item_template);
    t.field("texs_cards", &Like_history_manager::texs_cards);
    t.field("input_search", &Like_history_manager::input_search);
    t.field("search_hint", &Like_history_manager::search_hint);
    t.field("no_match", &Like_history_manager::no_match);
    t.field("row_step", &Like_history_manager::row_step);
    t.handler("onClick_show_like_history", &Like_history_manager::onClick_show_like_history);
    t.handler("onClick_unshow", &Like_history_manager::onClick_unshow);
    t.handler("onClick_go_to_result_like", &Like_history_manager::onClick_go_to_result_like);
}

// root, one_like_item_template, input_search and search_hint must be set; no_match and a row's
// label_orientation may be null. Rows of an earlier opening go first, so opening twice does not
// list entries twice.
void Like_history_manager::onClick_show_like_history() {
    destroy_rows();
    const std::vector<One_like_infos> entries =
        LikeManager().load_like_cards().value_or(std::vector<One_like_infos>{});
    const std::vector<std::size_t> positions = stored_positions(entries);
    const std::map<std::string, std::string> notes = Like_notes_manager().load_notes();
    // Nothing below switches the copies on one by one, so the template is active while it is
    // copied and is hidden again after the loop.
    one_like_item_template->set_active(true);
    // k runs down through the entries while i counts rows from the top: three entries give k = 2,
    // 1, 0 with i = 0, 1, 2. Testing k before the decrement ends the loop at zero without using a
    // wrapped index, also for an empty list.
    for (std::size_t k = entries.size(), i = 0; k-- > 0; ++i) {
        const One_like_infos& entry = entries[k];
        engine::Object* row = som.copy_obj(one_like_item_template, "item_" + std::to_string(positions[k]));
        auto* item = row->get_component<One_like_item_manager>();
        if (!item)
            throw engine::Error("Like_history_manager: the row template \"" + one_like_item_template->path() +
                                "\" has no One_like_item_manager");
        item->label_time->text = entry.cardseen_date_str;
        item->label_card_info->text = entry.showing_title;
        item->card_saving_index = entry.saving_index;
        item->tex_card->texture = get_card_tex_byName(entry.card_name);
        if (!entry.is_forward) som.set_local_EulerAngles(&item->tex_card->object(), {0, 0, 180});
        if (item->label_orientation) item->label_orientation->text = entry.is_forward ? "" : reversed_mark;
        const auto note = notes.find(entry.saving_index);
        // Pushed in the same pass as the row below, so row_entries_[i] belongs to
        // created_list_items[i]. The full note is kept here, since the label holds only its
        // shortened first line and the search takes the whole text.
        row_entries_.push_back({entry, note == notes.end() ? std::string() : note->second});
        item->label_note->text = note_line(row_entries_.back().note);
        som.set_local_y(row, first_row_y - row_step * static_cast<float>(i));
        created_list_items.push_back(row);
    }
    one_like_item_template->set_active(false);
    // The input and the applied text are emptied together, so the next update() sees no difference
    // and does not filter the fresh rows.
    input_search->value.clear();
    applied_search_.clear();
    search_hint->set_active(true);
    if (no_match) no_match->set_active(false);
    root->set_active(true);
    scroll_to_first_row();
}

void Like_history_manager::update() {
    if (!input_search || input_search->value == applied_search_) return;
    applied_search_ = input_search->value;
    apply_search();
}

// Rows that match take the next free place from the top: if rows 0 and 2 match with a step of 508,
// they stand at y 106 and -402. Hidden rows keep their old y until they match again, and an empty
// history does not raise the no-match notice.
void Like_history_manager::apply_search() {
    search_hint->set_active(applied_search_.empty());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < created_list_items.size(); ++i) {
        const bool match =
            Like_journal_manager::matches(row_entries_[i].like, row_entries_[i].note, applied_search_);
        created_list_items[i]->set_active(match);
        if (match)
            som.set_local_y(created_list_items[i], first_row_y - row_step * static_cast<float>(shown++));
    }
    if (no_match) no_match->set_active(shown == 0 && !created_list_items.empty());
    scroll_to_first_row();
}

// The scroll view is looked up from the template because that exists even when there are no rows.
// Without a scroll view, nothing happens.
void Like_history_manager::scroll_to_first_row() const {
    if (auto* list = engine::UIScrollView::of(*one_like_item_template)) list->scroll_to_start();
}

// Without a line break, find gives npos and substr takes the whole note; a note that starts with a
// break gives an empty line. A line of exactly 20 characters stays whole, while one of 25 keeps
// its first 20, trimmed again so that no space stands before the "…".
std::string Like_history_manager::note_line(std::string_view note) {
    const std::string_view line = String_works::trim(note.substr(0, note.find('\n')));
    if (String_works::char_count(line) <= max_note_line) return std::string(line);
    return std::string(String_works::trim(String_works::first_chars(line, max_note_line))) + "…";
}

void Like_history_manager::onClick_unshow() {
    destroy_rows();
    // destroy_rows() returns early when there are no rows, so this call makes the unloading happen
    // in that case too.
    engine::unload_unused_assets();
    root->set_active(false);
}

void Like_history_manager::destroy_rows() {
    if (created_list_items.empty()) return;
    som.destroy_objs(created_list_items);
    created_list_items.clear();
    row_entries_.clear();
    engine::unload_unused_assets();
}

engine::Routine Like_history_manager::onClick_go_to_result_like(engine::Object* btnObj) {
    const auto* item =
        btnObj && btnObj->parent() ? btnObj->parent()->get_component<One_like_item_manager>() : nullptr;
    if (!item)
        throw engine::Error(
            "Like_history_manager.onClick_go_to_result_like: the button is not a row's child");
    // The choice travels to the result scene in Statics, so it is set before onClick_go is
    // launched.
    Statics::is_just_liked_this_card = true;
    Statics::just_liked_index = item->card_saving_index;
    engine::Object* controller = engine::find_object("0_SceneManager");
    auto* menu = controller ? controller->get_component<SceneManager_select>() : nullptr;
    if (!menu) throw engine::Error("Like_history_manager: no SceneManager_select on \"0_SceneManager\"");
    launch(menu->onClick_go(btnObj, "5_result"), "onClick_go");
    // onClick_go runs as its own launched routine and is not awaited here. This is the only
    // co_await in the body, and it is what makes the function a coroutine.
    co_await engine::next_frame();
}

// Compares with the file name without folder and last extension, case included: a path
// "cards/sun.png" answers to "sun". Unset references are skipped.
engine::TextureRef Like_history_manager::get_card_tex_byName(std::string_view card_name) const {
    for (const engine::TextureRef& tex : texs_cards)
        if (tex && std::filesystem::path(tex->path).stem().string() == card_name) return tex;
    return nullptr;
}
