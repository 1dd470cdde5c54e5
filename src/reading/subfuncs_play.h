// SubFuncs_play: every timed movement of the 22 card backs on the card play screen: making them,
// the deal into a stack, the lift and the scatter into a random 5-column grid (the shuffle), the
// gathering for a later shuffle, the fall of the cards not picked, and the animation that leaves
// the screen. SceneManager_play, on the same object, decides when each runs. Positions and
// rotations are local to the cards' container unless a comment says otherwise; sounds play on the
// AudioSource of this object.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "present/scene_obj_manager.h"

class SubFuncs_play : public engine::Component {
  public:
    static constexpr int deck_size = 22;
    using Cards = std::vector<engine::Object*>;

    Scene_obj_manager som;
    // Where card i lay when the latest scatter sent it off, so that a later shuffle gathers it back.
    std::array<engine::Vec3, deck_size> remember_original_pos{};

    // The grid slot k: row k / 5, column k % 5.
    [[nodiscard]] static engine::Vec3 grid_position(int slot);

    // card_count copies of the template under its parent, named "card_0" ...; the template is
    // destroyed.
    Cards make_back_cards(engine::Object* back_cardTemplate, int card_count);
    // The deal: one card every 0.1 s from beside the template's place to the stack at the marker.
    engine::Routine IEnum_first_card_anim(Cards backCard_obj, engine::Object* end_pos_obj,
                                          engine::AudioClipRef cardFlip_sound);
    // The first shuffle: the stack lifts, then the scatter.
    engine::Routine IEnum_goto_randomArea_first(Cards backCard_objs, engine::AudioClipRef cardFlip_sound);
    // Every later shuffle: the cards gather back where the last scatter took them from, then scatter.
    engine::Routine IEnum_goto_randomArea_second(Cards backCard_objs, engine::AudioClipRef cardFlip_sound,
                                                 engine::AudioClipRef cardMix_sound);
    // The scatter: card i to the slot of a random permutation, the last card first, one every 0.088 s.
    engine::Routine IEnum_make_card_goRandom(Cards backCard_objs, engine::AudioClipRef cardFlip_sound);
    // The picked card moves up to the container's parent, comes forward, grows and turns; the others
    // fly off to the sides.
    engine::Routine IEnum_make_all_card_fall(Cards backCard_objs, engine::Object* target_card,
                                             engine::Object* shuffleBtn, engine::AudioClipRef cardFlip_sound);
    engine::Routine IEnum_make_rotatied_well(double waitTime, engine::Object* targetObj,
                                             engine::Vec3 targetRotation);
    // After the rotation snap, the card settles on its slot with a small turn about its face
    // (lay_turn), as a hand lays cards: each shuffle leaves a spread of its own.
    engine::Routine IEnum_lay_on_grid(double waitTime, engine::Object* card, float degrees);
    // The turn, within ±max_lay_turn degrees, follows from which card lands on which slot, so that it
    // draws nothing from the shared random generator (seeded runs draw as they did).
    [[nodiscard]] static float lay_turn(int card, int slot);
    static constexpr float max_lay_turn = 6;
    static constexpr double lay_wait_s = 0.95;  // after the card was sent: the snap at 0.89 s comes first
    static constexpr double lay_s = 0.25;       // the length of the turn
    engine::Routine IEnum_makesound_after(double delay, engine::AudioClipRef cardFlip_sound);
    engine::Routine IEnum_enableBtn_after_time(engine::Object* btnObj, double time, bool is_enable);
    void make_card_collider_enable(const Cards& backCard_objs, bool is_enable) const;
    // (random in [-max, max], random in [-max, max], 0), x drawn first.
    [[nodiscard]] engine::Vec3 make_random_error_vec3(float max) const;
    // The 3D part tips away, the UI part slides down, then "3_select".
    engine::Routine IEnum_escape_to_select(engine::Object* obj_3ds, engine::Object* obj_uis);

  private:
    void play(const engine::AudioClipRef& clip) const;
};
