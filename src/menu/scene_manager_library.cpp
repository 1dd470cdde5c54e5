/*
 * Shows a deck of 22 cards as a searchable grid and as a single page, with the mode field deciding
 * which input counts. At creation it checks the scene's lists, records the unscrolled positions,
 * builds the faces and applies the first search; each frame it then polls the search input, the
 * swipe and Escape. A search fills shown_, the ordered list of visible card indexes, and the page
 * steps through that list, not the whole deck. Texts come from a record list shared through
 * Statics and are joined to the faces by card name, so a material's name must match its record's.
 */
#include "menu/scene_manager_library.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/get_tarot_db.h"
#include "data/meaning_text.h"
#include "data/statics.h"
#include "dbtext/string_works.h"
#include "platform/error.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "present/need_reference.h"
#include "present/tween_works.h"

namespace {

constexpr const char* no_data = "데이터 없음 !";
// build_grid and apply_search index the card lists up to this bound unchecked; created has tested
// their sizes against it.
constexpr std::size_t deck_size = 22;
constexpr std::size_t category_count = 5;  // LOVE_COUPLE ... MONTH
constexpr float turn_s = 0.35f;
constexpr float slide_s = 0.2f;
constexpr float slide_x = 160;  // a new card on the page slides in from this far aside
constexpr float leave_s = 0.25f;

// The scene file must give every reference; say which one is missing.
template <class T>
T* need(T* field, const char* name) {
    return &need_reference(field, "SceneManager_library: the field \"", name,
                           "\" is not set; give it in the scene file (assets/scenes/6_library.json)");
}

// The first record of the card in that orientation, names compared trimmed.
const Tarot_dataset* find_record(const std::vector<Tarot_dataset>& records, std::string_view cardName,
                                 bool is_forward) {
    // Only the ends are trimmed; inside the name the match is exact, case included.
    const std::string_view wanted = String_works::trim(cardName);
    const auto it = std::find_if(records.begin(), records.end(), [&](const Tarot_dataset& d) {
        return d.is_forward == is_forward && String_works::trim(d.cardName) == wanted;
    });
    // The pointer leads into the caller's vector, so it holds only while that vector lives
    // unchanged.
    return it == records.end() ? nullptr : &*it;
}

// Statics.tarot_datasets, parsed from the store's cached text when nothing has parsed it yet;
// nothing while there is no usable database.
std::shared_ptr<const std::vector<Tarot_dataset>> load_database() {
    // Only a null pointer triggers the parse; a list that was parsed and came out empty counts as
    // loaded.
    if (!Statics::tarot_datasets) {
        // A TarotDbError leaves before the assignment, so Statics::tarot_datasets stays null and
        // an empty pointer is returned. Exceptions of other types pass through to the caller.
        try {
            Statics::tarot_datasets =
                std::make_shared<std::vector<Tarot_dataset>>(Get_tarotDB().get_saved_tarotDataset());
        } catch (const TarotDbError& e) {
            engine::log(std::string("library: no card database yet (") + e.what() + ")");
        }
    }
    return Statics::tarot_datasets;
}

}  // namespace

// The quoted names tie the scene file to the members and handlers, so renaming one here means
// renaming it there too.
void SceneManager_library::describe(engine::TypeBuilder<SceneManager_library>& t) {
    t.field("card_mats", &SceneManager_library::card_mats);
    t.field("texs_cards", &SceneManager_library::texs_cards);
    t.field("category_titles", &SceneManager_library::category_titles);
    t.field("face_template", &SceneManager_library::face_template);
    t.field("grid_content", &SceneManager_library::grid_content);
    t.field("grid_columns", &SceneManager_library::grid_columns);
    t.field("grid_pitch", &SceneManager_library::grid_pitch);
    t.field("input_search", &SceneManager_library::input_search);
    t.field("search_hint", &SceneManager_library::search_hint);
    t.field("no_match", &SceneManager_library::no_match);
    t.field("page", &SceneManager_library::page);
    t.field("face_page", &SceneManager_library::face_page);
    t.field("label_title", &SceneManager_library::label_title);
    t.field("btn_reverse", &SceneManager_library::btn_reverse);
    t.field("label_reverse", &SceneManager_library::label_reverse);
    t.field("label_page", &SceneManager_library::label_page);
    t.field("page_content", &SceneManager_library::page_content);
    t.field("uis_root_obj", &SceneManager_library::uis_root_obj);
    t.field("btnX", &SceneManager_library::btnX);
    t.handler("onClick_face", &SceneManager_library::onClick_face);
    t.handler("onClick_reverse", &SceneManager_library::onClick_reverse);
    t.handler("onClick_prev", &SceneManager_library::onClick_prev);
    t.handler("onClick_next", &SceneManager_library::onClick_next);
    t.handler("onClick_close_page", &SceneManager_library::onClick_close_page);
    t.handler("onClick_escape", &SceneManager_library::onClick_escape);
}

// [SECTION] grid and search

void SceneManager_library::created() {
    // A null entry is refused like a wrong count, because card_name and show_card dereference
    // these entries unchecked. A message that reports 22 faces therefore points to an empty entry.
    if (card_mats.size() != deck_size ||
        std::find(card_mats.begin(), card_mats.end(), nullptr) != card_mats.end())
        throw engine::Error("SceneManager_library: card_mats holds " + std::to_string(card_mats.size()) +
                            " faces; the scene must give all 22 in numeral order");
    if (texs_cards.size() != deck_size ||
        std::find(texs_cards.begin(), texs_cards.end(), nullptr) != texs_cards.end())
        throw engine::Error("SceneManager_library: texs_cards holds " + std::to_string(texs_cards.size()) +
                            " pictures; the scene must give the 22 small faces in numeral order");
    // page_text turns a title's position into a CARD_CATEGORY. Only the count is tested here; the
    // order is up to the scene.
    if (category_titles.size() != category_count)
        throw engine::Error(
            "SceneManager_library: category_titles needs the five categories' titles, in "
            "CARD_CATEGORY order");
    // Both places are read before anything scrolls. apply_search and show_card put the contents
    // back there, so grid_home_ has to be set before the search below.
    grid_home_ = need(grid_content, "grid_content")->local_position();
    page_home_ = need(page_content, "page_content")->local_position();
    // The faces must exist before apply_search, which indexes faces_.
    build_grid();
    need(page, "page")->set_active(false);
    // Text already in the input is applied here, so update sees no change until the user edits it.
    applied_query_ = need(input_search, "input_search")->value;
    apply_search();
}

void SceneManager_library::build_grid() {
    // This check also serves apply_search, which reads the template's position without one.
    need(face_template, "face_template");
    for (std::size_t i = 0; i < deck_size; ++i) {
        engine::Object* face = som.create_obj(face_template, grid_content, "face_" + std::to_string(i));
        // A copy without a UITexture or a "name" child still joins the grid, just without that
        // picture or label.
        if (auto* texture = face->get_component<engine::UITexture>()) texture->texture = texs_cards[i];
        if (engine::Object* name = face->find_child("name"))
            if (auto* label = name->get_component<engine::UILabel>()) label->text = card_mats[i]->name;
        // Added in index order, so a position in faces_ is the card's numeral. onClick_face relies
        // on this to turn a tapped object back into an index.
        faces_.push_back(face);
    }
}

bool SceneManager_library::is_matching(std::string_view query, std::string_view cardName,
                                       const std::vector<Tarot_dataset>* records) {
    const std::string_view q = String_works::trim(query);
    // The name is tested before the records, which is why a search by name works with no database.
    if (q.empty() || cardName.find(q) != std::string_view::npos) return true;
    if (!records) return false;
    // A missing orientation is skipped, so a card with only one record can still match by its
    // meanings.
    for (const bool forward : {true, false}) {
        const Tarot_dataset* d = find_record(*records, cardName, forward);
        if (!d) continue;
        for (const std::string* m :
             {&d->means_loveSingle, &d->means_loveCouple, &d->means_wealth, &d->means_today, &d->means_month})
            if (m->find(q) != std::string::npos) return true;
    }
    return false;
}

// Shows the matching faces, packed into the grid in numeral order, the grid scrolled to its top.
void SceneManager_library::apply_search() {
    const engine::Vec3 first = face_template->local_position();
    // An empty query matches every card without records, so it does not load the database; the
    // first non-empty query or opened page does.
    const std::vector<Tarot_dataset>* records = applied_query_.empty() ? nullptr : database();
    shown_.clear();
    for (int i = 0; i < static_cast<int>(deck_size); ++i) {
        const bool match = is_matching(applied_query_, card_name(i), records);
        faces_[i]->set_active(match);
        if (!match) continue;
        // The count before the push is the next free cell. With 4 columns and a pitch of 140 by
        // 228, cell 6 falls in column 6 % 4 = 2 and row 6 / 4 = 1, so 280 to the right of the
        // first cell and 228 below it. grid_columns must not be 0.
        const int cell = static_cast<int>(shown_.size());
        som.set_local_xyz(faces_[i], first.x + static_cast<float>(cell % grid_columns) * grid_pitch.x,
                          first.y - static_cast<float>(cell / grid_columns) * grid_pitch.y, first.z);
        shown_.push_back(i);
    }
    // A shorter result could otherwise leave the view scrolled beyond its last row.
    grid_content->set_local_position(grid_home_);
    need(no_match, "no_match")->set_active(shown_.empty());
    need(search_hint, "search_hint")->set_active(applied_query_.empty());
}

std::string SceneManager_library::card_name(int index) const { return card_mats[index]->name; }

const std::vector<Tarot_dataset>* SceneManager_library::database() {
    // The flag marks the attempt, not its success: after a failure the null result is kept, and
    // the store is not read again for each search or card.
    if (!database_tried_) {
        database_ = load_database();
        database_tried_ = true;
    }
    return database_.get();
}

// [SECTION] the page

void SceneManager_library::onClick_face(engine::Object* face) {
    if (mode != MODE::GRID) return;
    const auto it = std::find(faces_.begin(), faces_.end(), face);
    // An object that is not a grid face changes nothing, since the mode is switched only after
    // this test.
    if (it == faces_.end()) return;
    mode = MODE::PAGE;
    need(page, "page")->set_active(true);
    if (btnX) btnX->set_active(false);
    is_forward = true;  // a card opened from the grid shows upright first
    // Set directly, without a tween, because the face may still be turned by 180 degrees from the
    // card opened before.
    som.set_local_EulerAngles(need(face_page, "face_page"), {0, 0, 0});
    show_card(static_cast<int>(it - faces_.begin()), 0);
}

// Puts the card `index` on the page in the present orientation; a non-zero slide_from_x slides
// the face in from that side.
void SceneManager_library::show_card(int index, float slide_from_x) {
    current_index = index;
    const std::string name = card_name(index);
    engine::log("library: " + name + (is_forward ? " upright" : " reversed"));
    need(label_title, "label_title")->text = is_forward ? name : name + " (역방향)";
    need(label_reverse, "label_reverse")->text = is_forward ? "역방향 보기" : "정방향 보기";
    need(label_page, "label_page")->text = page_text(database(), name, is_forward, category_titles);
    // Each text starts at its top; the scroll position of the previous one is dropped.
    page_content->set_local_position(page_home_);
    fit_page_to_lines();
    if (auto* texture = need(face_page, "face_page")->get_component<engine::UITexture>())
        texture->texture = card_mats[index]->texture;
    // With 0 the face stays where it is. Otherwise it jumps to the offset first and then glides
    // back to x 0, so the new picture is already in place when the slide begins.
    if (slide_from_x != 0) {
        som.set_local_x(face_page, slide_from_x);
        Tween_works::Move_local_x(face_page, 0, slide_s, engine::Ease::out_sine);
    }
}

std::string SceneManager_library::page_text(const std::vector<Tarot_dataset>* records,
                                            std::string_view cardName, bool is_forward,
                                            const std::vector<std::string>& titles) {
    // A missing database and a missing record end in the same text, so callers may pass a null
    // list.
    const Tarot_dataset* d = records ? find_record(*records, cardName, is_forward) : nullptr;
    if (!d) return no_data;
    std::string text;
    for (std::size_t c = 0; c < titles.size(); ++c) {
        // The index is cast straight to the enum, so title 0 goes with the category of value 0.
        // Reordering either side would put meanings under the wrong titles.
        const std::string* meaning = meaning_for(*d, static_cast<Statics::CARD_CATEGORY>(c));
        const std::string shown = meaning ? arrange_meaning(*meaning) : std::string();
        if (c > 0) text += "\n\n\n";
        // A null or blank meaning gets the no-data text under its own title, whereas a missing
        // record replaces the whole page with it.
        text +=
            "◆ " + titles[c] + "\n\n" + (String_works::trim(shown).empty() ? std::string(no_data) : shown);
    }
    return text;
}

void SceneManager_library::fit_page_to_lines() {
    auto* view = engine::UIScrollView::of(*page_content);
    auto* clip = view ? view->get_component<engine::UIPanel>() : nullptr;
    // Without a scroll view or a clip panel the scene's layout stays as it is.
    if (!clip) return;
    // A height of 0 marks the first call. The scene's height and top edge are stored once, since
    // the clip is overwritten below and later calls must start from the original values.
    if (page_clip_height_ == 0) {
        page_clip_height_ = clip->clip_size.y;
        page_clip_top_ = clip->clip_center.y + page_clip_height_ / 2;
    }
    const std::string font = label_page->font_path();
    // Two lines minus one gives the distance from line to line, with any spacing between them
    // included.
    const float pitch = engine::ui_measure_text("가\n가", font, label_page->font_size, 0).y -
                        engine::ui_measure_text("가", font, label_page->font_size, 0).y;
    // Guards the division below against a measured pitch of 0.
    if (pitch <= 0) return;
    // Rounds down to whole lines, but to one at least. A clip height of 500 with a pitch of 36
    // gives floor(13.9) = 13 lines, so 468.
    const float height = std::max(1.0f, std::floor(page_clip_height_ / pitch)) * pitch;
    view->step_units = pitch;
    clip->clip_size.y = height;
    // The top edge stays fixed and the bottom edge moves up: with the top at 250 and a height of
    // 468 the centre becomes 250 - 234 = 16.
    clip->clip_center.y = page_clip_top_ - height / 2;
}

void SceneManager_library::onClick_reverse() {
    if (mode != MODE::PAGE) return;
    // Flipped first, because the target angle and show_card both read the new value.
    is_forward = !is_forward;
    (void)Tween_works::rotate_local(face_page, {0, 0, is_forward ? 0.0f : 180.0f}, turn_s,
                                    engine::Ease::out_sine);
    show_card(current_index, 0);
}

void SceneManager_library::onClick_prev() { step_card(-1); }
void SceneManager_library::onClick_next() { step_card(+1); }

// The previous (-1) or next (+1) of the faces on show in the grid, wrapping.
void SceneManager_library::step_card(int direction) {
    // update applies a changed search in page mode too, so shown_ may have become empty while the
    // page is open; % n would then divide by zero.
    if (mode != MODE::PAGE || shown_.empty()) return;
    const auto it = std::find(shown_.begin(), shown_.end(), current_index);
    const int n = static_cast<int>(shown_.size());
    // A card that the search has since filtered out counts as position 0: next leads to position 1
    // and previous to the last.
    const int at = it == shown_.end() ? 0 : static_cast<int>(it - shown_.begin());
    // Adding n keeps the left side of % from going negative: with n = 5, stepping back from 0
    // gives (0 - 1 + 5) % 5 = 4. The new face comes in from +160 for next and from -160 for
    // previous.
    show_card(shown_[static_cast<std::size_t>((at + direction + n) % n)], direction * slide_x);
}

void SceneManager_library::onClick_close_page() {
    if (mode != MODE::PAGE) return;
    mode = MODE::GRID;
    page->set_active(false);
    if (btnX) btnX->set_active(true);
}

// [SECTION] input and leaving

void SceneManager_library::update() {
    // Once the fade-out has begun, neither the search nor the page may change any more.
    if (mode == MODE::LEAVING) return;
    // Comparing with the last applied text makes the filter follow the typing, while an unchanged
    // input costs one comparison per frame.
    if (input_search->value != applied_query_) {
        applied_query_ = input_search->value;
        apply_search();
    }
    check_swipe();
    if (engine::key_pressed_this_frame(engine::Key::escape)) {
        if (mode == MODE::PAGE)
            onClick_close_page();
        else
            onClick_escape();
    }
}

// A release far enough left or right of its press, on the page: the menu's swipe rule.
void SceneManager_library::check_swipe() {
    // Recorded before the mode test, so a press made on the grid leaves no old position behind for
    // a release that falls on the page.
    if (engine::pointer_pressed_this_frame()) press_at_ = engine::pointer_position();
    if (mode != MODE::PAGE || !engine::pointer_released_this_frame()) return;
    const float dx = engine::pointer_position().x - press_at_.x;
    // Integer division: a screen 1080 pixels wide gives 72, so a shift of 71 is ignored and one of
    // 72 counts as a swipe.
    const int threshold = engine::screen_width() / 15;
    if (std::fabs(dx) < static_cast<float>(threshold)) return;
    // Dragging to the right goes back a card, dragging to the left goes on to the next.
    step_card(dx > 0 ? -1 : +1);
}

void SceneManager_library::onClick_escape() {
    if (mode == MODE::LEAVING) return;
    // Set before the launch, so a second tap or Escape cannot start a second fade.
    mode = MODE::LEAVING;
    launch(IEnum_leave_to_select(), "IEnum_leave_to_select");
}

engine::Routine SceneManager_library::IEnum_leave_to_select() {
    som.play_tween_alpha(need(uis_root_obj, "uis_root_obj"), 1, 0, leave_s);
    // Slightly longer than the fade, so that it can finish before the scene changes.
    co_await engine::wait(leave_s + 0.01);
    engine::unload_unused_assets();
    som.move_to_scene("3_select");
}
