/*
 * Moves the cards with routines that start tweens and spins and then wait on timers, not on the
 * movements themselves, so a wait has to outlast whatever must be finished before the next step.
 * Both shuffles end in the same scatter, which stores in remember_original_pos where each card
 * lay; the later shuffle reads those places back, so it needs an earlier scatter. Snaps, settling
 * turns and sounds are launched beside the main routine and run on their own clocks. The deal, the
 * scatter and the fall therefore end while cards are still moving, and a caller has to allow for
 * that.
 */
#include "reading/subfuncs_play.h"

#include <algorithm>

#include "data/unique_random.h"
#include "platform/easing.h"
#include "platform/error.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "present/tween_works.h"

namespace {

using engine::Ease;
using engine::Vec3;

// The scatter snaps each card to this pose, and the settling turn then starts from it.
constexpr Vec3 face_down_pose{90, 180, 0};

}  // namespace

Vec3 SubFuncs_play::grid_position(int slot) {
    // Slot 7 is row 1, column 2 and gives (0, 26.5, 110); slot 21, the last of the deck, is row 4,
    // column 1 and gives (-10, -20, 110).
    const int row = slot / 5;
    const int column = slot % 5;
    return {10.0f * static_cast<float>(column) - 20.0f, 42.0f - 15.5f * static_cast<float>(row), 110.0f};
}

SubFuncs_play::Cards SubFuncs_play::make_back_cards(engine::Object* back_cardTemplate, int card_count) {
    if (!back_cardTemplate)
        throw engine::Error("SubFuncs_play.make_back_cards: the card template is missing");
    Cards cards;
    // A negative count would become a huge size here and make reserve throw.
    cards.reserve(static_cast<std::size_t>(card_count));
    for (int i = 0; i < card_count; ++i)
        cards.push_back(
            som.create_obj(back_cardTemplate, back_cardTemplate->parent(), "card_" + std::to_string(i)));
    // Only after the loop, since each copy needs the template and its parent; the caller's pointer
    // must not be used afterwards.
    engine::destroy(back_cardTemplate);
    return cards;
}

engine::Routine SubFuncs_play::IEnum_first_card_anim(Cards backCard_obj, engine::Object* end_pos_obj,
                                                     engine::AudioClipRef cardFlip_sound) {
    for (std::size_t n = 0; n < backCard_obj.size(); ++n) {
        engine::Object* card = backCard_obj[n];
        const float i = static_cast<float>(n);
        // The start is fanned out by 0.5 a card, so card 21 sets off 10.5 further along x than it
        // was created.
        som.set_local_x(card, card->local_position().x + 0.5f * i);
        const Vec3 e = end_pos_obj->local_position();
        const Vec3 j = make_random_error_vec3(0.088f);
        // Each card ends 0.05 further in x and y and 0.025 lower in z than the one before, so the
        // stack has thickness and no two cards share a depth; the random error touches x and y
        // only.
        Tween_works::Move_local_pos(card, {e.x + 0.05f * i + j.x, e.y + 0.05f * i + j.y, e.z - 0.025f * i},
                                    0.58f, Ease::out_sine);
        (void)Tween_works::rotate_local(card, end_pos_obj->local_euler(), 0.58f, Ease::out_sine);
        launch(IEnum_makesound_after(0.5, cardFlip_sound), "IEnum_makesound_after");
        co_await engine::wait(0.1);
    }
    co_await engine::next_frame();
}

engine::Routine SubFuncs_play::IEnum_goto_randomArea_first(Cards backCard_objs,
                                                           engine::AudioClipRef cardFlip_sound) {
    for (engine::Object* card : backCard_objs) {
        const Vec3 p = card->local_position();
        Tween_works::Move_local_y(card, p.x - 30, 0.48f, Ease::linear);  // y from x: the lift as laid out
        Tween_works::Move_local_z(card, p.z + 80, 0.48f, Ease::linear);
    }
    // Slightly longer than the 0.48 s lift, because the scatter records the positions it finds as
    // the places to gather back to.
    co_await engine::wait(0.5);
    co_await IEnum_make_card_goRandom(backCard_objs, cardFlip_sound);
}

engine::Routine SubFuncs_play::IEnum_goto_randomArea_second(Cards backCard_objs,
                                                            engine::AudioClipRef cardFlip_sound,
                                                            engine::AudioClipRef cardMix_sound) {
    play(cardMix_sound);
    for (std::size_t i = 0; i < backCard_objs.size(); ++i) {
        // A move still running from the last scatter would compete with the gathering for the
        // card's position.
        engine::tween::cancel(*backCard_objs[i]);
        Tween_works::Move_local_pos(backCard_objs[i], remember_original_pos.at(i), 0.288f, Ease::linear);
    }
    co_await engine::wait(0.29);
    co_await IEnum_make_card_goRandom(backCard_objs, cardFlip_sound);
    co_await engine::next_frame();
}

engine::Routine SubFuncs_play::IEnum_make_card_goRandom(Cards backCard_objs,
                                                        engine::AudioClipRef cardFlip_sound) {
    // The permutation, the grid and remember_original_pos are all sized for exactly this many
    // cards.
    if (backCard_objs.size() != deck_size)
        throw engine::Error("SubFuncs_play.IEnum_make_card_goRandom: the grid has 22 slots, got " +
                            std::to_string(backCard_objs.size()) + " cards");
    const std::vector<int> perm = Unique_random().getRandoms(deck_size, deck_size);
    for (int i = deck_size - 1; i >= 0; --i) {
        engine::Object* card = backCard_objs[static_cast<std::size_t>(i)];
        // Read before the move below starts, while the card is still at its place in the stack.
        remember_original_pos[static_cast<std::size_t>(i)] = card->local_position();
        Tween_works::Move_local_pos(card, grid_position(perm[static_cast<std::size_t>(i)]), 0.88f,
                                    Ease::in_bounce);
        engine::spin::rotate_by(*card, {0, 720, 0}, 0.88);
        // The times count from this card's send: flight and two full turns end at 0.88 s, the snap
        // comes at 0.89 s, the settling turn runs from 0.95 s to about 1.2 s. Launched, not
        // awaited, so the next card can leave after 0.088 s.
        launch(IEnum_make_rotatied_well(0.89, card, face_down_pose), "IEnum_make_rotatied_well");
        launch(IEnum_lay_on_grid(lay_wait_s, card, lay_turn(i, perm[static_cast<std::size_t>(i)])),
               "IEnum_lay_on_grid");
        launch(IEnum_makesound_after(0.088, cardFlip_sound), "IEnum_makesound_after");
        co_await engine::wait(0.088);
    }
    co_await engine::next_frame();
}

engine::Routine SubFuncs_play::IEnum_make_all_card_fall(Cards backCard_objs, engine::Object* target_card,
                                                        engine::Object* shuffleBtn,
                                                        engine::AudioClipRef cardFlip_sound) {
    if (auto* message = shuffleBtn->get_component<engine::UIButtonMessage>()) message->set_enabled(false);
    Tween_works::Move_local_y(shuffleBtn, -1000, 0.38f, Ease::out_sine);

    // From here the card's local position is relative to the container's parent, which the move
    // below relies on; the container must have a parent.
    target_card->set_parent(target_card->parent()->parent(), true);
    if (auto* turning = target_card->get_component<engine::TweenRotation>()) turning->set_enabled(true);
    Tween_works::Move_local_pos(target_card, {0, -1.88f, 38}, 0.75f, Ease::linear);
    engine::tween::scale(*target_card, {1.4f, 1.0f, 2.2f}, 0.75);

    for (engine::Object* card : backCard_objs) {
        if (card == target_card) continue;
        // One draw decides two things: a multiple of 3 gives the card a sound, and even or odd
        // picks the side. So 6 sounds and flies to +88, 9 sounds and flies to -88, 4 is silent and
        // flies to +88.
        const int a = engine::random_range(0, 100);
        if (a % 3 == 0) launch(IEnum_makesound_after(engine::random_range(0.0f, 0.29f), cardFlip_sound));
        const int y = engine::random_range(-200, 200);
        const int turns = engine::random_range(5, 10);
        Tween_works::Move_local_x(card, a % 2 == 0 ? 88.0f : -88.0f, 0.75f, Ease::in_sine);
        Tween_works::Move_local_y(card, static_cast<float>(y), 0.75f, Ease::in_sine);
        engine::spin::rotate_by(*card, {0, 360.0f * static_cast<float>(turns), 0}, 1.0);
    }
    co_await engine::next_frame();
}

engine::Routine SubFuncs_play::IEnum_make_rotatied_well(double waitTime, engine::Object* targetObj,
                                                        Vec3 targetRotation) {
    co_await engine::wait(waitTime);
    som.set_local_EulerAngles(targetObj, targetRotation);
}

float SubFuncs_play::lay_turn(int card, int slot) {
    // The remainder 0 to 8 becomes -4 to 4, which gives steps of 1.5 degrees: card 21 on slot 0
    // has 147 % 9 = 3, so -1 and -1.5 degrees. Card and slot must not be negative, or the
    // remainder could be too and the turn exceed the limit.
    return max_lay_turn * static_cast<float>((card * 7 + slot * 11) % 9 - 4) / 4;
}

engine::Routine SubFuncs_play::IEnum_lay_on_grid(double waitTime, engine::Object* card, float degrees) {
    co_await engine::wait(waitTime);
    // Turned frame by frame from the pose the snap left, about the card's own y (its face's normal);
    // not a spin or a tween, so that it neither counts as the scatter's turn nor stops with a gather.
    const engine::Quat from = card->local_rotation();
    const double began = engine::time();
    for (float done = 0; done < 1;) {
        co_await engine::next_frame();
        // Capped at 1, so the last frame sets exactly the full turn however late it comes. Each
        // frame is computed from the starting rotation, so no error adds up, but any other
        // rotation given to the card meanwhile is overwritten.
        done = static_cast<float>(std::min(1.0, (engine::time() - began) / lay_s));
        card->set_local_rotation(
            from * engine::Quat::angle_axis(degrees * engine::ease(Ease::out_sine, done), {0, 1, 0}));
    }
}

engine::Routine SubFuncs_play::IEnum_makesound_after(double delay, engine::AudioClipRef cardFlip_sound) {
    co_await engine::wait(delay);
    play(cardFlip_sound);
}

engine::Routine SubFuncs_play::IEnum_enableBtn_after_time(engine::Object* btnObj, double time,
                                                          bool is_enable) {
    co_await engine::wait(time);
    // Looked up after the wait, so it acts on the component the button has by then; a button
    // without one is left alone.
    if (auto* message = btnObj->get_component<engine::UIButtonMessage>()) message->set_enabled(is_enable);
}

void SubFuncs_play::make_card_collider_enable(const Cards& backCard_objs, bool is_enable) const {
    for (engine::Object* card : backCard_objs)
        if (auto* collider = card->get_component<engine::MeshCollider>();
            collider && collider->enabled() != is_enable)
            collider->set_enabled(is_enable);
}

Vec3 SubFuncs_play::make_random_error_vec3(float max) const {
    const float x = engine::random_range(-max, max);
    const float y = engine::random_range(-max, max);
    return {x, y, 0};
}

engine::Routine SubFuncs_play::IEnum_escape_to_select(engine::Object* obj_3ds, engine::Object* obj_uis) {
    (void)Tween_works::Rotate_local_x(obj_3ds, -58, 0.38f, Ease::linear);
    Tween_works::Move_local_y(obj_uis, -1088, 0.38f, Ease::linear);
    // Just outlasts the two 0.38 s movements, so the scene changes only once they have run their
    // length.
    co_await engine::wait(0.39);
    engine::unload_unused_assets();
    som.move_to_scene("3_select");
}

void SubFuncs_play::play(const engine::AudioClipRef& clip) const {
    // Without an AudioSource on this object, or with an empty clip, the call does nothing, so the
    // movements do not depend on sound.
    if (auto* source = get_component<engine::AudioSource>(); source && clip) source->play_one_shot(clip);
}
