// SceneManager_result: the controller of the result screen "5_result". When its object is created it
// decides everything the screen shows: the card (a random draw, or the favourite named in
// Statics.just_liked_index when the screen was opened from the favourites history), the pose it
// starts from (the card picked on the play screen), the meaning for Statics.target_card_category
// under its category, the title (made smaller when it would not fit its one line) and the seed the
// card was drawn from (docs/fair-draw.md; a favourite's kept seed), shown in the explanation that a
// small line opens. When the scene starts the card spins for about 5 s and settles facing the camera,
// the meaning rises in its framed panel and the banner is hidden. The heart button stores or removes
// the favourite; the share button beside it writes the reading as a picture and copies its text; the
// speaker button reads the title and the meaning aloud. While the reading is stored its note shows under the
// meaning, editable, saved when the input loses focus or the screen is left (data/like_notes_manager.h). The
// close button or Escape go back to "3_select". SubFuncs_result, Card_mats_manager and Read_aloud_manager sit
// on the same object, with the AudioSource that plays the spin and the reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/card_mats_manager.h"
#include "data/fair_draw.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "present/read_aloud_manager.h"
#include "present/scene_obj_manager.h"
#include "reading/subfuncs_result.h"

class SceneManager_result : public engine::Component {
  public:
    enum class MODE : std::int32_t { NORMAL = 0, ESCAPING = 1 };

    static constexpr std::string_view no_meaning_text = "데이터 없음 !";

    MODE mode = MODE::NORMAL;
    engine::Object* card_obj = nullptr;  // the card assembly that spins; its TweenRotation is the idle motion
    engine::Object* selected_card_back = nullptr;
    engine::Object* selected_card_front = nullptr;  // its renderer's first material becomes the drawn face
    engine::Object* directLight_obj = nullptr;
    engine::AudioClipRef clip_cardSpin;
    engine::Object* result_scroll_obj = nullptr;
    engine::UILabel* label_result = nullptr;  // the meaning; its object has the box collider to drag it by
    engine::UILabel* label_cardTitle = nullptr;
    engine::Object* obj_3ds = nullptr;
    engine::Object* obj_uis = nullptr;
    engine::Object* bg_dimd_obj = nullptr;
    engine::Object* scrollBar = nullptr;
    engine::Object* btnX = nullptr;
    engine::Object* btn_like = nullptr;         // its UILabel shows "♥" (stored) or "♡"
    engine::Object* btn_share = nullptr;        // beside the heart: the reading as a picture
    engine::UILabel* label_notice = nullptr;    // a short notice, hidden after a few seconds
    engine::UIInput* input_note = nullptr;      // the favourite's note, shown while it is stored
    engine::Object* note_hint = nullptr;        // shown while the note is empty
    engine::Object* btn_speak = nullptr;        // reads the title and the meaning aloud; a second tap stops
    engine::UILabel* label_seed = nullptr;      // the seed of the reading on show, in its explanation
    engine::Object* btn_fair_draw = nullptr;    // the line that opens that explanation; hidden without a seed
    engine::UILabel* label_category = nullptr;  // the reading's category, heading the meaning
    SubFuncs_result* subFuncs = nullptr;        // run time
    Card_mats_manager* card_mats_manager = nullptr;  // run time
    Read_aloud_manager* read_aloud = nullptr;        // run time
    std::optional<Draw_seed> seed_on_show;           // run time: the draw's, or the favourite's kept one
    Scene_obj_manager som;
    std::string card_means;

    static void describe(engine::TypeBuilder<SceneManager_result>& t);

    void created() override;
    // The reveal.
    engine::Routine start() override;
    // After a resize the close button follows the screen; R held reloads (not while typing), Escape
    // leaves; the note is saved when its input loses focus.
    void update() override;
    // Leaving the screen in any way saves the note.
    void destroyed() override;

    void onclick_escape();
    // Stores the reading as a favourite, or removes the one on show.
    void onClick_like_this(engine::Object* in_btnLike);
    // Writes the reading as a picture (present/share_picture_manager.h), puts its text on the
    // clipboard and says in the notice where the picture went, or why it could not be written.
    void onClick_share();
    void onClick_speak();

  private:
    float btnX_layout_x_ = 0;  // the close button's local x in the scene, before any correction
    void choose_card();
    void place_card_at_picked_pose() const;
    void show_face() const;
    void look_up_meaning();
    void show_texts() const;
    void leave();
    void show_note();
    void save_note();
    void show_notice(const std::string& text);
    engine::Routine hide_notice_later(int serial);
    [[nodiscard]] std::string reading_date() const;

    int notice_serial_ = 0;
    bool note_was_focused_ = false;
    std::string saved_note_;  // the note as last read or saved: unchanged, no write
};
