// SceneManager_play: the controller of the card play screen "4_cardPlay". When the scene starts 22
// card backs are dealt into a stack and the cached card database is checked (a text that does not
// parse sends the app to "2_download"); the shuffle button scatters the cards into a grid as often
// as the user likes; a tap on a card picks it, and the result button hands the picked card's pose to
// "5_result" through Statics. The close button or Escape go back to "3_select". The movements are
// SubFuncs_play's, on the same object. Once the shuffle button has risen, a line says what to do
// (shuffle, then pick one) until a card is picked; the button's label stays readable while the
// button is faded.
//
// The picked card only gives the pose the result card starts from: the result screen draws the face.
#pragma once

#include <cstdint>
#include <vector>

#include "data/tarot_dataset.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "present/scene_obj_manager.h"
#include "reading/subfuncs_play.h"

class SceneManager_play : public engine::Component {
  public:
    enum class MODE : std::int32_t { SHUFFLING = 0, MOVING_TO_RESULT = 1, ESCAPING = 2 };

    MODE mode = MODE::SHUFFLING;
    engine::AudioClipRef card_flip_sound;
    engine::AudioClipRef card_mix_sound;
    engine::Object* intro_backCard_template = nullptr;  // copied 22 times, then destroyed
    engine::Object* intro_card_end_posObj = nullptr;  // where the dealt stack lies (same parent as the cards)
    engine::Object* btnShuffle = nullptr;
    engine::Object* btn_result = nullptr;
    engine::Object* obj_3ds = nullptr;
    engine::Object* obj_uis = nullptr;
    engine::Object* label_checkingResult_obj = nullptr;
    engine::Object* btnX = nullptr;
    engine::UILabel* label_shuffle = nullptr;   // the shuffle button's label
    engine::Object* label_next_step = nullptr;  // "섞은 뒤 한 장을 골라 주세요"
    engine::Object* selected_card = nullptr;    // run time: the tapped card
    SubFuncs_play* subFuncs = nullptr;          // run time
    std::vector<engine::Object*> backCards;     // run time: "card_0" ... "card_21"
    std::vector<Tarot_dataset> tarot_datasets;  // run time: the cached database as parsed at the start
    bool is_finished_firstShuffle = false;
    Scene_obj_manager som;

    static constexpr engine::Color faded_label_color{1, 1, 1, 1};  // white: about 4.8:1 on the faded gold

    static void describe(engine::TypeBuilder<SceneManager_play>& t);

    void created() override;
    // The deal, the shuffle button's entry, then the database check.
    engine::Routine start() override;
    // After a resize the close button follows the screen; R held reloads (not while typing), Escape
    // leaves, and a press on an enabled card collider picks that card.
    void update() override;

    engine::Routine onClick_shuffle();
    // Does nothing before a card is picked or once the screen is leaving.
    engine::Routine onClick_showResult(engine::Object* btnObj);
    void onclick_escape();

  private:
    // The shuffle button's sprite at `alpha`; while it is faded its label turns light, so that it
    // reads on the dark screen through the faded gold (and dims with it while the button is off).
    void set_shuffle_button_alpha(float alpha) const;
    float btnX_layout_x_ = 0;  // the close button's local x in the scene, before any correction
    void pick(engine::Object* card);
    void check_cached_database();
    void leave_to(const char* scene);

    engine::Color shuffle_label_color_;  // the label's colour as laid out, on the full gold
};
