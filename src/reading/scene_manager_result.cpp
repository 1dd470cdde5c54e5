/*
 * Shows one card with its meaning, either freshly drawn or reopened from the favourites, as told
 * by Statics::is_just_liked_this_card. created() chooses the card, poses it, looks up its meaning
 * and fills the labels; start() then plays the spin and slides the texts in. Afterwards update()
 * and the click handlers deal with the note, the heart, sharing, reading aloud and leaving. The
 * liked flag and the index in Statics decide where a note is saved, so they must change together
 * with the stored favourite and the heart.
 */
#include "reading/scene_manager_result.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ads/ad_manager.h"
#include "data/get_tarot_db.h"
#include "data/like_manager.h"
#include "data/like_notes_manager.h"
#include "data/like_seeds_manager.h"
#include "data/preferences_manager.h"
#include "data/statics.h"
#include "data/tarot_dataset.h"
#include "dbtext/string_works.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/spin.h"
#include "platform/store.h"
#include "platform/world.h"
#include "present/fhd_corrector_xs.h"
#include "present/label_fit.h"
#include "present/need_reference.h"
#include "present/share_picture_manager.h"
#include "present/tween_works.h"

namespace {

using engine::Ease;
using engine::Vec3;

constexpr std::string_view heart_stored = "♥";
constexpr std::string_view heart_not_stored = "♡";
// Marks a pose that was not set; place_card_at_picked_pose() compares all three Statics values
// with it.
constexpr Vec3 no_pose{1, 1, 1};
constexpr double notice_seconds = 3;
constexpr float title_room = 72;  // UI units: the title's height, one line, between the top row and the card

template <class T>
T& need_component(engine::Object* obj, const char* field) {
    return need_reference(obj ? obj->get_component<T>() : nullptr,
                          "SceneManager_result: the object of field \"", field,
                          "\" is missing or lacks a component it needs; check the scene file");
}

// Gives nullptr both when the object is absent and when it lacks the component, so the caller can
// simply go without adverts.
Ad_manager* ad_manager() {
    engine::Object* ads = engine::find_object("0_Admager");
    return ads ? ads->get_component<Ad_manager>() : nullptr;
}

// World position, world angles and local scale, in this order.
void set_pose(engine::Object& o) {
    o.set_position(Statics::selected_card_pos);
    o.set_euler(Statics::selected_card_Eangle);
    o.set_local_scale(Statics::selected_card_lscale);
}

}  // namespace

// The strings must match the names in the scene file. SubFuncs_result, Card_mats_manager and
// Read_aloud_manager are not listed because created() fetches them from the same object.
void SceneManager_result::describe(engine::TypeBuilder<SceneManager_result>& t) {
    t.field("card_obj", &SceneManager_result::card_obj);
    t.field("selected_card_back", &SceneManager_result::selected_card_back);
    t.field("selected_card_front", &SceneManager_result::selected_card_front);
    t.field("directLight_obj", &SceneManager_result::directLight_obj);
    t.field("clip_cardSpin", &SceneManager_result::clip_cardSpin);
    t.field("result_scroll_obj", &SceneManager_result::result_scroll_obj);
    t.field("label_result", &SceneManager_result::label_result);
    t.field("label_cardTitle", &SceneManager_result::label_cardTitle);
    t.field("obj_3ds", &SceneManager_result::obj_3ds);
    t.field("obj_uis", &SceneManager_result::obj_uis);
    t.field("bg_dimd_obj", &SceneManager_result::bg_dimd_obj);
    t.field("scrollBar", &SceneManager_result::scrollBar);
    t.field("btnX", &SceneManager_result::btnX);
    t.field("btn_like", &SceneManager_result::btn_like);
    t.field("btn_share", &SceneManager_result::btn_share);
    t.field("label_notice", &SceneManager_result::label_notice);
    t.field("input_note", &SceneManager_result::input_note);
    t.field("note_hint", &SceneManager_result::note_hint);
    t.field("btn_speak", &SceneManager_result::btn_speak);
    t.field("label_seed", &SceneManager_result::label_seed);
    t.field("btn_fair_draw", &SceneManager_result::btn_fair_draw);
    t.field("label_category", &SceneManager_result::label_category);
    t.handler("onclick_escape", &SceneManager_result::onclick_escape);
    t.handler("onClick_like_this", &SceneManager_result::onClick_like_this);
    t.handler("onClick_share", &SceneManager_result::onClick_share);
    t.handler("onClick_speak", &SceneManager_result::onClick_speak);
}

void SceneManager_result::created() {
    if (Statics::is_just_liked_this_card)
        need_component<engine::UILabel>(btn_like, "btn_like").text = heart_stored;
    Tween_works::Move_local_y(btn_like, 600, 0.25f, Ease::linear);
    // Read before the next statement replaces the position, since update() needs the layout value
    // for later corrections.
    btnX_layout_x_ = btnX->local_position().x;
    btnX->set_local_position(Statics::last_btnX_pos);
    // Parks the scroll bar far to the side; start() brings it to 278 once the text has risen.
    som.set_local_x(scrollBar, 2000);

    subFuncs = get_component<SubFuncs_result>();
    card_mats_manager = get_component<Card_mats_manager>();
    read_aloud = get_component<Read_aloud_manager>();
    // Reading aloud is optional, unlike the two components checked below. The callback captures
    // `this`, so it must not be called after this component is gone.
    if (read_aloud) read_aloud->notify_failure = [this](const std::string& text) { show_notice(text); };
    if (!subFuncs || !card_mats_manager)
        throw engine::Error(
            "SceneManager_result on \"" + object().path() +
            "\": the object needs SubFuncs_result and Card_mats_manager beside it in the scene file");
    // The order matters: the later steps read the card chosen here, show_face() may replace angles
    // set by place_card_at_picked_pose(), and show_texts() needs the meaning already looked up.
    choose_card();
    place_card_at_picked_pose();
    show_face();
    look_up_meaning();
    show_texts();
    if (Statics::is_just_liked_this_card) show_note();
}

void SceneManager_result::choose_card() {
    // The setting has to reach the manager before the draw, which comes next.
    card_mats_manager->reversed_cards = Preferences_manager().get_reversed_cards();
    // Runs for a reopened favourite too; get_card_by_name() below then replaces the drawn card.
    card_mats_manager->get_random_card();
    if (!Statics::is_just_liked_this_card) {
        engine::log("일반모드");
        seed_on_show = card_mats_manager->draw_seed;
        engine::log("draw seed: " + seed_on_show->hex() + " (commitment " + seed_on_show->commitment() + ")");
        return;
    }
    engine::log("좋아요 히스토리로 들어왔다면....");
    const std::string index = Statics::just_liked_index.value_or("");
    const LikeManager likes;
    // Name and orientation are both recovered from the saved index, so the favourite comes back
    // the way up it was stored.
    card_mats_manager->get_card_by_name(likes.get_cardName_from_saveIndex(index),
                                        likes.get_forward_from_saveIndex(index));
    // Takes the seed stored with the favourite, not the one from the draw above; without a stored
    // seed show_texts() leaves the seed label empty and hides the fair-draw button.
    seed_on_show = Like_seeds_manager().get_seed(index);
}

void SceneManager_result::place_card_at_picked_pose() const {
    // All three values have to match the marker; a real pose that happens to share one of them is
    // still applied.
    if (engine::approx_equal(Statics::selected_card_pos, no_pose) &&
        engine::approx_equal(Statics::selected_card_Eangle, no_pose) &&
        engine::approx_equal(Statics::selected_card_lscale, no_pose))
        return;  // no card picked since the app started: the card stays where the scene puts it
    set_pose(*selected_card_back);
    set_pose(*selected_card_front);
    Vec3 p = selected_card_front->position();
    // Back and front have just received the same pose; this small step along world z keeps them
    // from sitting at exactly the same position.
    p.z -= 0.0001f;
    selected_card_front->set_position(p);
    const Vec3 e = selected_card_front->euler();
    // Reuses the world x and z angles as local ones and drops y: world angles of (90, 180, 0)
    // become local (90, 0, 0).
    selected_card_front->set_local_euler({e.x, 0, e.z});
}

void SceneManager_result::show_face() const {
    auto& renderer = need_component<engine::MeshRenderer>(selected_card_front, "selected_card_front");
    // A renderer without materials gets one slot first, since writing index 0 of an empty vector
    // is undefined.
    if (renderer.materials.empty()) renderer.materials.resize(1);
    renderer.materials[0] = card_mats_manager->selectd_card_mat;
    // Overrides the angles from the picked pose, so this has to run after
    // place_card_at_picked_pose().
    if (!card_mats_manager->is_forward) som.set_local_EulerAngles(selected_card_front, {-90, 180, 0});
}

void SceneManager_result::look_up_meaning() {
    try {
        // The assignment happens after a successful parse, so a failure leaves whatever dataset
        // Statics already held, possibly none.
        Statics::tarot_datasets =
            std::make_shared<std::vector<Tarot_dataset>>(Get_tarotDB().get_saved_tarotDataset());
    } catch (const std::exception& e) {
        // A reopened favourite or a direct start may find no cached database: show the card anyway.
        engine::log(std::string("the cached card database does not parse: ") + e.what());
    }
    // Stands in when no dataset is loaded, so the lookup gets a valid list and show_texts() can
    // fall back to its own message for a blank meaning.
    const std::vector<Tarot_dataset> none;
    card_means = Tarot_dataset::get_means_according_to_cateogry(
        Statics::tarot_datasets ? *Statics::tarot_datasets : none, card_mats_manager->selected_card_name,
        card_mats_manager->is_forward);
    engine::log(card_mats_manager->selected_card_name);
}

void SceneManager_result::show_texts() const {
    // A meaning of nothing but whitespace counts as missing and shows the fixed text instead.
    label_result->text = String_works::trim(card_means).empty() ? std::string(no_meaning_text)
                                                                : subFuncs->arrange_meaning(card_means);
    label_cardTitle->text = card_mats_manager->selected_card_name;
    // The suffix becomes part of the label, and sharing and reading aloud take their title from
    // there, so it reaches them as well.
    if (!card_mats_manager->is_forward) label_cardTitle->text += " (역방향)";
    if (label_seed) label_seed->text = seed_on_show ? "시드 " + seed_on_show->hex() : "";
    if (btn_fair_draw) btn_fair_draw->set_active(seed_on_show.has_value());  // nothing to explain without one
    if (label_category)
        label_category->text = like_category_title(static_cast<int>(Statics::target_card_category));
}

engine::Routine SceneManager_result::start() {
    shrink_label_to_height(*label_cardTitle, title_room);  // at the reader's text size, after it is applied
    // Runs after created() has filled the label, so the collider is set up with the final text in
    // place.
    subFuncs->set_label_boxcolider(label_result);
    co_await engine::wait(0.1);

    // 10980 degrees are 30 full turns plus 180 (30 * 360 + 180), so the spin ends half a turn from
    // where it began. The 5.1 second wait below outlasts its 5.05 seconds.
    engine::spin::rotate_by(*card_obj, {-1, 10980, 0}, 5.05);
    if (auto* source = get_component<engine::AudioSource>(); source && clip_cardSpin)
        source->play_one_shot(clip_cardSpin);
    co_await engine::wait(5.1);

    (void)Tween_works::rotate_local(card_obj, {1, 170, 0}, 0.25f, Ease::linear);
    // The resting height of the text depends on the card's layout: -98 with the card raised to
    // 6.21, or -308 when the larger card stays lower at 2.5 and also moves in z.
    float text_target = -98;
    if (!Statics::is_card_big_forTEST) {
        Tween_works::Move_local_y(card_obj, 6.21f, 1.5f, Ease::linear);
    } else {
        Tween_works::Move_local_y(card_obj, 2.5f, 1.5f, Ease::linear);
        Tween_works::Move_local_z(card_obj, 20.38f, 1.5f, Ease::linear);
        text_target = -308;
    }
    Tween_works::Move_local_y(result_scroll_obj, text_target, 1.5f, Ease::linear);
    (void)Tween_works::Rotate_local_x(directLight_obj, 48, 1.5f, Ease::linear);
    Tween_works::Move_local_y(&label_cardTitle->object(), 543, 1.0f, Ease::linear);
    Tween_works::Scale(bg_dimd_obj, {10, 12, 1}, 2.0f, Ease::linear);
    // Just longer than the 0.25 second turn, so that turn is over before the card's TweenRotation
    // is enabled and starts writing the same rotation.
    co_await engine::wait(0.251);

    need_component<engine::TweenRotation>(card_obj, "card_obj").set_enabled(true);
    // With the wait before it this makes 1.751 seconds, enough for the 1.5 second slides; the 2
    // second scaling of the backdrop is still running when the scroll bar appears.
    co_await engine::wait(1.5);

    som.set_local_x(scrollBar, 278);
    if (Ad_manager* ads = ad_manager()) {
        ads->hide_banner();
        engine::log("hide banner !!!");
    }
}

void SceneManager_result::update() {
    if (engine::screen_resized_this_frame())  // the close button follows, as on the menu
        Statics::last_btnX_pos = need_component<FHD_corrector_xs>(btnX, "btnX").place_x_from(btnX_layout_x_);
    if (som.reload_key_held()) {
        engine::unload_unused_assets();
        som.move_to_scene("5_result");
    }
    // The key is reported while it is held, so the mode check keeps leave() from launching its
    // routine again on the next frame.
    if (mode != MODE::ESCAPING && engine::key_held(engine::Key::escape)) leave();
    const bool focused = input_note->focused();
    // Saves on the frame where the field loses focus, not at each keystroke; this needs last
    // frame's focus, which is stored just below.
    if (note_was_focused_ && !focused) save_note();
    note_was_focused_ = focused;
    note_hint->set_active(input_note->value.empty() && !focused);
}

// Catches exits that do not pass through leave(), such as the reload key. After leave() it writes
// nothing unless the text has changed since.
void SceneManager_result::destroyed() { save_note(); }

// The loaded text goes into both `saved_note_` and the field, so an untouched note compares equal
// and is not written back.
void SceneManager_result::show_note() {
    saved_note_ = Like_notes_manager().get_note(Statics::just_liked_index.value_or(""));
    input_note->value = saved_note_;
    input_note->object().set_active(true);
}

// Writes only for a favourite with an index and only when the text differs from the last saved
// one. Because `saved_note_` is updated afterwards, the calls from update(), leave() and
// destroyed() can overlap without repeating a write.
void SceneManager_result::save_note() {
    if (!Statics::is_just_liked_this_card || !Statics::just_liked_index || input_note->value == saved_note_)
        return;
    Like_notes_manager().set_note(*Statics::just_liked_index, input_note->value);
    saved_note_ = input_note->value;
}

// The close button also slides the heart away; the Escape key calls leave() directly and does not.
void SceneManager_result::onclick_escape() {
    if (mode == MODE::ESCAPING) return;
    leave();
    Tween_works::Move_local_y(btn_like, 700, 0.15f, Ease::linear);
}

// Does not check the mode itself, so callers must do that first. The note is saved and the reading
// voice stopped before the leaving animation is launched.
void SceneManager_result::leave() {
    mode = MODE::ESCAPING;
    save_note();
    if (read_aloud) read_aloud->stop();
    subFuncs->launch(
        subFuncs->IEnum_escape_to_select(obj_3ds, obj_uis, bg_dimd_obj, &label_cardTitle->object()),
        "IEnum_escape_to_select");
}

// Toggles the favourite. Both directions change the store inside a transaction, so the card and
// its seed are kept or dropped together.
void SceneManager_result::onClick_like_this(engine::Object* in_btnLike) {
    auto& heart = need_component<engine::UILabel>(in_btnLike, "btn_like");
    const LikeManager likes;
    if (Statics::is_just_liked_this_card) {
        // Cleared before the note field is emptied: save_note() checks this flag, and with it
        // still set the lost focus would store the empty text under the deleted index.
        Statics::is_just_liked_this_card = false;
        const std::string index = Statics::just_liked_index.value_or("");
        engine::store().transaction([&] {
            likes.delete_like_card(index);  // and its note
            Like_seeds_manager().forget_seed(index);
        });
        heart.text = heart_not_stored;
        input_note->unfocus();
        input_note->value.clear();
        input_note->object().set_active(false);
        return;
    }
    const std::int64_t now = engine::to_file_time(engine::utc_now());
    const int category = static_cast<int>(Statics::target_card_category);
    engine::log(std::to_string(now));
    engine::log(to_string(Statics::target_card_category));
    engine::store().transaction([&] {
        // The new index has to exist before the seed can be filed under it.
        Statics::just_liked_index = likes.save_like_card(now, category, card_mats_manager->selected_card_name,
                                                         card_mats_manager->is_forward);
        // `seed_on_show` survives an unlike, so liking the same card again stores its seed again.
        if (seed_on_show) Like_seeds_manager().keep_seed(*Statics::just_liked_index, *seed_on_show);
    });
    // Reached after the transaction has returned; an exception from it leaves the flag and the
    // heart as they were.
    Statics::is_just_liked_this_card = true;
    heart.text = heart_stored;
    show_note();
}

// Builds the contents from what the screen shows, then writes the picture and copies the text as
// two independent steps: a failed picture does not stop the copy. One notice reports on both.
void SceneManager_result::onClick_share() {
    Share_picture_contents contents;
    // Without a material the face stays null, and the title and meaning are still passed on.
    contents.face =
        card_mats_manager->selectd_card_mat ? card_mats_manager->selectd_card_mat->texture : nullptr;
    contents.is_forward = card_mats_manager->is_forward;
    contents.card_title = label_cardTitle->text;
    contents.category_title = like_category_title(static_cast<int>(Statics::target_card_category));
    contents.date = reading_date();
    contents.meaning = label_result->text;

    const Share_picture_manager pictures;
    const std::filesystem::path file = Share_picture_manager::picture_file(engine::utc_now());
    const engine::SavedPicture saved = pictures.write_picture(contents, file);
    engine::log(saved ? "shared picture: " + saved.file.string()
                      : saved.error);  // the whole path, for the log
    std::string notice = Share_picture_manager::saved_notice(saved, file);
    // `clip_error` is also in scope in the else branch. A successful copy adds a line to the
    // notice; a failed one goes to the log alone.
    if (std::string clip_error;
        engine::set_clipboard_text(Share_picture_manager::clipboard_text(contents), clip_error))
        notice += "\n글은 클립보드에 복사했어요";
    else
        engine::log("the reading's text is not on the system clipboard: " + clip_error);
    show_notice(notice);
}

// The date of the favourite on show, else today's.
std::string SceneManager_result::reading_date() const {
    // Both are checked because unliking clears the flag but leaves the index; the date then falls
    // back to today's.
    if (Statics::is_just_liked_this_card && Statics::just_liked_index) {
        One_like_infos like;
        like.saving_index = *Statics::just_liked_index;
        try {
            // An index that cannot be read throws invalid_argument, which is swallowed so that
            // today's date is used below.
            like.make_data_from_index();
            return like.cardseen_date_str;
        } catch (const std::invalid_argument&) {
        }
    }
    const engine::DateTime today = engine::to_local_time(engine::utc_now());
    // Month and day are not padded: month 3 and day 5 end in "3.5", not "03.05".
    return std::to_string(today.year) + "." + std::to_string(today.month) + "." + std::to_string(today.day);
}

void SceneManager_result::show_notice(const std::string& text) {
    label_notice->text = text;
    label_notice->object().set_active(true);
    // Each notice takes a new serial, which makes the hiding routines of earlier notices harmless.
    launch(hide_notice_later(++notice_serial_), "hide_notice_later");
}

// With notices at 0 and 2 seconds, the first routine wakes at 3 with serial 1, finds 2 and leaves
// the label alone; the second hides it at 5.
engine::Routine SceneManager_result::hide_notice_later(int serial) {
    co_await engine::wait(notice_seconds);
    if (serial == notice_serial_) label_notice->object().set_active(false);  // else a newer notice shows
}

// Reads the labels as shown, title first, with a line break between title and meaning; without a
// Read_aloud_manager the click does nothing.
void SceneManager_result::onClick_speak() {
    if (read_aloud) read_aloud->onClick_read_aloud(label_cardTitle->text + "\n" + label_result->text);
}
