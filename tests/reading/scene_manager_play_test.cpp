// The card play screen "4_cardPlay" from the shipped scene file: the deal, the shuffles and their
// timing, the grid, the pick, the hand-over to the result screen, escape in every state and the
// database check. Times are frames at 60 Hz; a wait lasts whole frames, so a measured span may
// exceed its nominal length by one frame per wait in its chain.
#include "reading/scene_manager_play.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>

#include "platform/random.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "reading/reading_screen.h"
#include "reading/subfuncs_play.h"
#include "support/math_expect.h"

namespace reading_test {
namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;

constexpr const char* shuffle_button = "/ui/uis/shuffle/btnShuffle";
constexpr const char* result_button = "/ui/uis/btn_result";
// The rotation in which cards rest, both in the stack and on the grid; the tests compare against
// it as a rotation, not as Euler angles.
const Quat face_down_pose = Quat::from_euler({90, 180, 0});

// The grid slot a card lies on, or -1.
int slot_of(const Object& card) {
    // The comparison is exact, so a card still in flight, even a hair from its slot, gives -1. It
    // relies on a finished move leaving the card precisely at the grid position.
    for (int k = 0; k < SubFuncs_play::deck_size; ++k)
        if (card.local_position() == SubFuncs_play::grid_position(k)) return k;
    return -1;
}
bool on_a_slot(const Object& card) { return slot_of(card) >= 0; }

class PlayScreen : public ReadingScreen {
  protected:
    // Looked up anew at each call, because several tests open the scene more than once and a kept
    // reference would point into the previous one.
    SceneManager_play& play() { return *at("/0_SceneManager").get_component<SceneManager_play>(); }
    std::vector<Object*>& cards() { return play().backCards; }
    // The end of a shuffle is read from the button's message component; deal() waits for its
    // collider instead, which is what lets the first tap through.
    bool shuffle_ready() { return at(shuffle_button).get_component<engine::UIButtonMessage>()->enabled(); }

    // Opens the screen and steps until the shuffle button can be tapped.
    void deal() {
        open("4_cardPlay");
        ASSERT_TRUE(
            step_until([&] { return at(shuffle_button).get_component<engine::BoxCollider>()->enabled(); }));
        step(4);  // the database check
    }
    // Taps the shuffle button and steps until it and the cards can be tapped again.
    void shuffle() {
        d().tap(shuffle_button);
        // step_until tests its condition before the first step, so this relies on the tap having
        // already switched the button off; otherwise the wait would end at once.
        ASSERT_TRUE(step_until([&] { return shuffle_ready(); }));
    }
    // The frame in which each card was sent by the scatter that the next shuffle tap starts.
    std::vector<std::int64_t> shuffle_and_record_sends() {
        // Indexed by card, with -1 for a card not yet seen moving. The cards go in reverse order,
        // so sent[21] is the earliest frame and sent[0] the latest.
        std::vector<std::int64_t> sent(SubFuncs_play::deck_size, -1);
        d().tap(shuffle_button);
        // The predicate does the recording as a side effect: it runs once per frame, and the test
        // for a negative entry keeps the first frame in which a card spins.
        step_until([&] {
            for (std::size_t i = 0; i < sent.size(); ++i)
                if (sent[i] < 0 && engine::spin::is_spinning(*cards()[i])) sent[i] = engine::frame_count();
            return shuffle_ready();
        });
        return sent;
    }
    // The tap goes through the camera to the card's current centre, so it hits whatever lies in
    // front at that point, as a user's finger would.
    void tap_card(int i) { tap_world(*cards()[static_cast<std::size_t>(i)]); }
};

TEST_F(PlayScreen, TheDealSendsACardEveryTenthOfASecondIntoTheStackAtTheMarker) {
    open("4_cardPlay");
    const Vec3 template_position{-5, 55, 40};
    step(1);  // the start: 22 cards made, card 0 sent
    ASSERT_EQ(cards().size(), 22u);
    for (std::size_t i = 0; i < cards().size(); ++i) {
        EXPECT_EQ(cards()[i]->name(), "card_" + std::to_string(i));
        EXPECT_EQ(cards()[i]->tag(), "card");
    }
    EXPECT_EQ(engine::find_object("card_back"), nullptr) << "the template is destroyed once copied";
    EXPECT_EQ(cards()[21]->local_position(), template_position) << "card 21 waits at the template's place";
    step(21 * 6 - 1);
    EXPECT_EQ(cards()[21]->local_position(), template_position);
    step(1);
    EXPECT_FLOAT_EQ(cards()[21]->local_position().x, template_position.x + 0.5f * 21)
        << "its turn: it jumps aside";

    const std::int64_t started = 1;
    ASSERT_TRUE(step_until([&] { return at(shuffle_button).local_position().y != -888; }));
    expect_span(engine::frame_count() - 1 - started, 2.2, 22);

    step(36);  // the last card lands 0.58 s after it was sent
    const Vec3 marker{0, 5, 60};
    for (std::size_t n = 0; n < cards().size(); ++n) {
        const float i = static_cast<float>(n);
        const Vec3 p = cards()[n]->local_position();
        EXPECT_NEAR(p.x, marker.x + 0.05f * i, 0.0881f);
        EXPECT_NEAR(p.y, marker.y + 0.05f * i, 0.0881f);
        EXPECT_FLOAT_EQ(p.z, marker.z - 0.025f * i);
        test_support::expect_same_rotation(cards()[n]->local_rotation(), face_down_pose);
    }
    std::size_t flips = 0;
    for (const engine::PlayedClip& c : engine::played_clips())
        flips += c.clip_path == "sounds/card_flip.ogg" ? 1 : 0;
    EXPECT_EQ(flips, 22u) << "one flip per card, half a second after it was sent";
}

TEST_F(PlayScreen, TheShuffleButtonRisesAfterTheDealAndTheCachedDatabaseIsChecked) {
    deal();
    EXPECT_EQ(at(shuffle_button).local_position().y, -288);
    const auto checked = logged("44");
    ASSERT_TRUE(checked) << "the number of records is logged";
    // The nominal 2.83 s are 169.8 frames, and 24 waits, the deal's 22 and two more, let the span
    // reach 194.8.
    expect_span(*checked - 1, 2.2 + 0.58 + 0.05, 24);
    EXPECT_EQ(play().tarot_datasets.size(), 44u);
    EXPECT_EQ(engine::active_scene_name(), "4_cardPlay");
}

TEST_F(PlayScreen, ACachedTextThatDoesNotParseSendsTheScreenToTheDownloadScreenAfterTheDeal) {
    // The third text names the same card twice: a duplicate record has to count as a failed parse,
    // just like a text with no records.
    for (const char* text : {"", "no card names in here", "바보(정방향)\t\"a\"\n바보(정방향)\t\"b\""}) {
        cache_database(text);
        open("4_cardPlay");
        const std::int64_t opened = engine::frame_count();
        // The loop opens the scene three times, so the log search starts here and cannot find the
        // request of an earlier round.
        const std::size_t mark = d().log().size();
        ASSERT_TRUE(step_until([&] { return engine::active_scene_name() == "2_download"; }, 400)) << text;
        expect_span(*scene_request("2_download", mark) - opened - 1, 2.2 + 0.58 + 0.05, 24);
    }
}

TEST_F(PlayScreen, AScatterSendsACardEvery88MillisecondsFromTheLastAndEachLandsOnItsSlot) {
    deal();
    const std::vector<std::int64_t> sent = shuffle_and_record_sends();
    const std::int64_t began = sent[21];
    for (std::size_t i = 0; i + 1 < sent.size(); ++i)
        EXPECT_GT(sent[i], sent[i + 1]) << "the last card goes first";
    // 21 gaps lie between the first card and the last: 21 x 0.088 = 1.848 s, or about 111 frames,
    // plus up to one frame per gap.
    expect_span(sent[0] - began, 21 * 0.088, 21);
    // The button comes back 0.5 s after the scatter has ended.
    const std::int64_t ended = engine::frame_count() - 30;
    expect_span(ended - began, 22 * 0.088 + 1.0 / 60, 23);
    // A card flies for 0.88 s, but only about 0.6 s pass between the last send and the button's
    // return: one 0.088 s wait, one frame and the 0.5 s pause.
    ASSERT_TRUE(engine::tween::is_tweening(*cards()[0])) << "the last card is still on its way";
    step_until([&] { return !engine::tween::is_tweening(*cards()[0]); });
    // Measured from the first send: 1.848 s until card 0 goes and 0.88 s for its flight, about 164
    // frames.
    expect_span(engine::frame_count() - began, 21 * 0.088 + 0.88, 22);
    EXPECT_TRUE(on_a_slot(*cards()[0]));
}

TEST_F(PlayScreen, AfterEveryShuffleEachSlotHoldsOneCardThatRestsInThePose089SecondsAfterItWasSent) {
    deal();
    for (int round = 1; round <= 4; ++round) {
        // A new seed for each round gives different shuffles that are still the same in every run
        // of the test.
        engine::seed_random(static_cast<std::uint64_t>(round) * 977);
        const std::vector<std::int64_t> sent = shuffle_and_record_sends();
        // 0.89 s is 54 frames: by then each card's rotation has been set to the pose.
        std::map<std::int64_t, std::vector<std::size_t>> due;
        for (std::size_t i = 0; i < sent.size(); ++i) due[sent[i] + 54].push_back(i);
        // The map is ordered by frame, so its last key is the frame in which the card sent last is
        // due.
        const std::int64_t last = due.rbegin()->first;
        ASSERT_TRUE(step_until([&] {
            if (auto it = due.find(engine::frame_count()); it != due.end())
                for (std::size_t i : it->second) {
                    SCOPED_TRACE("round " + std::to_string(round) + ", card " + std::to_string(i));
                    test_support::expect_same_rotation(cards()[i]->local_rotation(), face_down_pose);
                }
            return engine::frame_count() >= last;
        }));
        // A set drops repeats, and cards off the grid collapse into the -1 erased below. So 22
        // entries left from 22 cards mean that no slot is shared and none is empty.
        std::set<int> slots;
        for (Object* card : cards()) slots.insert(slot_of(*card));
        slots.erase(-1);
        EXPECT_EQ(slots.size(), 22u) << "round " << round;
    }
}

// The corners of a card's face on the screen, in pixels.
std::vector<engine::Vec2> corners_on_screen(const Object& card) {
    // The order matters to callers: corners 1 and 2 are the two ends of one long edge.
    // transform_point applies the card's position, rotation and scale, so a grown or turned card
    // gives its real outline.
    std::vector<engine::Vec2> out;
    for (const Vec3 c :
         {Vec3{-0.5f, 0, -0.85f}, Vec3{0.5f, 0, -0.85f}, Vec3{0.5f, 0, 0.85f}, Vec3{-0.5f, 0, 0.85f}})
        out.push_back(engine::main_camera()->world_to_screen(card.transform_point(c)));
    return out;
}

TEST_F(PlayScreen, TheGridIsWholeOnScreenAt916AndOnTallerScreens) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1080, 2400}}) {
        // Replaces the driver, so it has to come before deal(), which loads the scene into the new
        // one.
        use_screen(width, height);
        deal();
        shuffle();
        // shuffle() returns while the last card is still flying, with about 0.3 s to go; a full
        // second leaves ample room.
        step(60);  // the last card lands
        for (Object* card : cards())
            for (const engine::Vec2 p : corners_on_screen(*card)) {
                EXPECT_GE(p.x, 0) << width << "x" << height << " " << card->name();
                EXPECT_LE(p.x, static_cast<float>(width));
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.y, static_cast<float>(height));
            }
    }
}

TEST_F(PlayScreen, ALaterShuffleGathersTheCardsBackToTheLiftedStackFirst) {
    deal();
    shuffle();
    const auto lifted = at("/0_SceneManager").get_component<SubFuncs_play>()->remember_original_pos;
    for (std::size_t i = 0; i < cards().size(); ++i) {
        EXPECT_FLOAT_EQ(lifted[i].y, lifted[i].x - 30) << "the lift takes the new y from the stack's x";
        EXPECT_FLOAT_EQ(lifted[i].z, 60 - 0.025f * static_cast<float>(i) + 80);
    }
    d().tap(shuffle_button);
    EXPECT_LT(at(shuffle_button).get_component<engine::UISprite>()->color.a, 0.21f);
    step(18);  // 0.288 s of gathering
    for (std::size_t i = 0; i < cards().size(); ++i) EXPECT_EQ(cards()[i]->local_position(), lifted[i]) << i;
    ASSERT_TRUE(step_until([&] { return shuffle_ready(); }));
    EXPECT_FLOAT_EQ(at(shuffle_button).get_component<engine::UISprite>()->color.a, 0.48f);
}

TEST_F(PlayScreen, TheFirstPressShrinksTheShuffleButtonLowerDownAndDimsItUntilTheCardsAreTappable) {
    deal();
    Object& button = at(shuffle_button);
    const auto alpha = [&] { return button.get_component<engine::UISprite>()->color.a; };
    d().tap(shuffle_button);
    const std::int64_t tapped = engine::frame_count();
    EXPECT_FALSE(button.get_component<engine::UIButtonMessage>()->enabled());
    EXPECT_FLOAT_EQ(alpha(), 0.2f);
    const auto* box = button.get_component<engine::BoxCollider>();
    EXPECT_EQ(box->center, (Vec3{0, 0, 0}));
    EXPECT_EQ(box->size, (Vec3{300, 80, 1})) << "the smaller button's hit box";
    // Both tweens ease in and out over 0.5 s (30 frames): a quarter of the time is 14.6 % of the way.
    step(8);
    const float progress = engine::ease(engine::Ease::in_out_sine, 8.0f / 30);
    EXPECT_NEAR(button.local_position().y, -288 + (-618 + 288) * progress, 0.01f);
    EXPECT_NEAR(button.parent()->local_scale().x, 1 + (0.68f - 1) * progress, 1e-4f);
    d().step_to(tapped + 30);
    EXPECT_EQ(button.local_position().y, -618);
    EXPECT_EQ(button.parent()->local_scale(), (Vec3{0.68f, 0.68f, 0.68f}));
    EXPECT_FLOAT_EQ(alpha(), 0.2f) << "dimmed while the cards scatter";
    ASSERT_TRUE(step_until([&] { return shuffle_ready(); }));
    EXPECT_FLOAT_EQ(alpha(), 0.48f);
    for (Object* card : cards()) EXPECT_TRUE(card->get_component<engine::MeshCollider>()->enabled());
    EXPECT_TRUE(play().is_finished_firstShuffle);
}

TEST_F(PlayScreen, OnlyTheShufflesAfterTheFirstPlayTheMixSoundOnceAsTheyStart) {
    const auto mixes = [] {
        std::vector<double> times;
        for (const engine::PlayedClip& c : engine::played_clips())
            if (c.clip_path == "sounds/shuffle_mix.ogg") times.push_back(c.time);
        return times;
    };
    deal();
    shuffle();
    EXPECT_TRUE(mixes().empty()) << "the first shuffle lifts the stack without it";
    for (std::size_t round = 1; round <= 2; ++round) {
        d().tap(shuffle_button);
        ASSERT_EQ(mixes().size(), round);
        EXPECT_DOUBLE_EQ(mixes().back(), engine::time()) << "in the frame of the tap";
        ASSERT_TRUE(step_until([&] { return shuffle_ready(); }));
        EXPECT_EQ(mixes().size(), round) << "once a shuffle";
    }
    for (const engine::PlayedClip& c : engine::played_clips()) EXPECT_EQ(c.object_path, "/0_SceneManager");
}

TEST_F(PlayScreen, TheRKeyReloadsTheScreenForANewDealWhateverItIsDoing) {
    for (const char* state : {"before the first shuffle", "moving to the result"}) {
        SCOPED_TRACE(state);
        use_screen(720, 1280);  // a fresh engine and log for each state
        deal();
        if (std::string_view(state) == "moving to the result") {
            shuffle();
            tap_card(4);
            step(61);
            d().tap(result_button);
            step(20);
        }
        constexpr const char* reloaded = "scene \"4_cardPlay\" loaded (was \"4_cardPlay\")";
        press(engine::Key::r, 30);  // held for half a second
        EXPECT_TRUE(logged(reloaded));
        EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "4_cardPlay");
        EXPECT_EQ(play().mode, SceneManager_play::MODE::SHUFFLING);
        EXPECT_FALSE(play().is_finished_firstShuffle);
        EXPECT_EQ(cards().size(), 22u) << "a new deal";
        EXPECT_EQ(at(shuffle_button).local_position().y, -888);
        step(200);  // past the moment the result would have opened
        EXPECT_EQ(count(reloaded), 1u) << "one hold, one reload";
        EXPECT_FALSE(scene_request("5_result"));
    }
}

// The turn about its face (the card's local y) that leads from the face-down pose to the card's
// rotation, in degrees; it must be such a turn.
float lay_of(const Object& card) {
    const Quat turn = face_down_pose.inverse() * card.local_rotation();
    EXPECT_LT(std::abs(turn.x) + std::abs(turn.z), 1e-3f) << card.name() << ": a turn about the face only";
    return 2 * std::atan2(turn.y, turn.w) * 180 / std::numbers::pi_v<float>;
}

TEST_F(PlayScreen, AShuffleLaysEachCardWithASmallTurnAboutItsFaceSoThatEachSpreadIsItsOwn) {
    deal();
    std::vector<std::map<int, float>> spreads;  // slot -> turn of the card on it
    for (int round = 0; round < 2; ++round) {
        shuffle();
        step(60);  // the last card lands and settles
        std::map<int, float> spread;
        for (const Object* card : cards()) {
            const float turn = lay_of(*card);
            EXPECT_LE(std::abs(turn), SubFuncs_play::max_lay_turn + 0.01f) << card->name();
            spread[slot_of(*card)] = turn;
        }
        EXPECT_EQ(spread.size(), 22u) << "each slot holds one card";
        spreads.push_back(spread);
    }
    int moved = 0;
    for (const auto& [slot, turn] : spreads[0]) moved += std::abs(turn - spreads[1].at(slot)) > 0.5f ? 1 : 0;
    EXPECT_GE(moved, 10) << "the second shuffle leaves the cards lying otherwise";
}

TEST_F(PlayScreen, TheLayTurnIsWithinSixDegreesAndDrawsNothingFromTheSharedGenerator) {
    std::set<float> turns;
    for (int card = 0; card < SubFuncs_play::deck_size; ++card)
        for (int slot = 0; slot < SubFuncs_play::deck_size; ++slot) {
            const float t = SubFuncs_play::lay_turn(card, slot);
            EXPECT_LE(std::abs(t), SubFuncs_play::max_lay_turn);
            turns.insert(t);
        }
    EXPECT_GE(turns.size(), 5u) << "a spread of turns, not one";
    engine::seed_random(4);
    const int first = engine::random_range(0, 1000000);
    engine::seed_random(4);
    (void)SubFuncs_play::lay_turn(3, 7);
    EXPECT_EQ(engine::random_range(0, 1000000), first);
}

// The world depth (z, away from the camera) of a card's face corners.
std::pair<float, float> depth_of(const Object& card) {
    float near = 1e9f, far = -1e9f;
    for (const Vec3 c :
         {Vec3{-0.5f, 0, -0.85f}, Vec3{0.5f, 0, -0.85f}, Vec3{0.5f, 0, 0.85f}, Vec3{-0.5f, 0, 0.85f}}) {
        const float z = card.transform_point(c).z;
        near = std::min(near, z);
        far = std::max(far, z);
    }
    return {near, far};
}

TEST_F(PlayScreen, DuringTheDealAFlyingCardStaysInFrontOfEveryCardThatHasLanded) {
    open("4_cardPlay");
    std::set<const Object*> sent;
    std::size_t checked = 0;
    for (int frame = 0; frame < 170; ++frame) {
        step();
        float landed_near = 1e9f;  // the nearest corner of the cards at rest in the stack
        for (const Object* card : cards()) {
            if (engine::tween::is_tweening(*card))
                sent.insert(card);
            else if (sent.contains(card))
                landed_near = std::min(landed_near, depth_of(*card).first);
        }
        for (const Object* card : cards()) {
            if (!engine::tween::is_tweening(*card) || landed_near > 1e8f) continue;
            ++checked;
            EXPECT_LT(depth_of(*card).second, landed_near + 1e-4f)
                << "frame " << frame << ": " << card->name() << " reaches behind a card of the stack";
        }
    }
    EXPECT_GT(checked, 100u) << "cards in flight over a stack, frame after frame";
}

TEST_F(PlayScreen, TheShuffleButtonsLabelStaysLightWhileTheButtonIsFadedAndALineSaysWhatToDo) {
    open("4_cardPlay");
    Object& line = at("/ui/uis/label_next_step");
    const auto& label = *at("/ui/uis/shuffle/btnShuffle/label").get_component<engine::UILabel>();
    const engine::Color laid_out = label.color;
    step(60);
    EXPECT_FALSE(line.active_self()) << "not during the deal";
    ASSERT_TRUE(
        step_until([&] { return at(shuffle_button).get_component<engine::BoxCollider>()->enabled(); }));
    EXPECT_TRUE(line.active_self());
    EXPECT_EQ(line.get_component<engine::UILabel>()->text, "섞은 뒤 한 장을 골라 주세요");
    step(4);
    d().tap(shuffle_button);
    EXPECT_EQ(label.color.a, 0.5f) << "dimmed with the button while it is off";
    ASSERT_TRUE(step_until([&] { return shuffle_ready(); }));
    EXPECT_EQ(label.color, SceneManager_play::faded_label_color) << "light on the faded gold";
    EXPECT_NE(label.color, laid_out);
    EXPECT_EQ(at(shuffle_button).get_component<engine::UIPanel>(), nullptr)
        << "the label does not fade with it";
    EXPECT_TRUE(line.active_self());
    tap_card(5);
    EXPECT_FALSE(line.active_self()) << "a card is picked: the line has said its part";
}

TEST_F(PlayScreen, WithTheSoundOffTheDealAndTheShufflesPlayNoSound) {
    engine::set_sound_effects_on(false);
    deal();
    shuffle();
    shuffle();
    EXPECT_TRUE(engine::played_clips().empty());
    engine::set_sound_effects_on(true);
}

TEST_F(PlayScreen, NoCardCanBePickedDuringTheDealOrAShuffle) {
    open("4_cardPlay");
    // 100 frames fall inside the deal's 132, and card 3, sent after 0.3 s, already lies in the
    // stack.
    step(100);
    tap_card(3);
    step(60);
    EXPECT_EQ(play().selected_card, nullptr) << "the cards' colliders are off until the first scatter ends";
    ASSERT_TRUE(
        step_until([&] { return at(shuffle_button).get_component<engine::BoxCollider>()->enabled(); }));
    d().tap(shuffle_button);
    // The scatter and the half second after it take about 147 frames, so this tap still comes
    // during the shuffle.
    step(120);
    tap_card(3);
    EXPECT_EQ(play().selected_card, nullptr);
}

TEST_F(PlayScreen, APickedCardComesForwardGrowsAndTurnsWhileTheOthersFlyOff) {
    deal();
    shuffle();
    Object* picked = cards()[7];
    // Measures one long edge between two projected corners, so it catches both the larger scale
    // and the shorter distance to the camera.
    const auto height_on_screen = [](const Object& card) {
        const std::vector<engine::Vec2> c = corners_on_screen(card);
        return std::abs(c[2].y - c[1].y);
    };
    // Has to be taken before the tap, while the card still lies at its grid place and size.
    const float grid_height = height_on_screen(*picked);
    tap_card(7);
    EXPECT_EQ(play().selected_card, picked);
    EXPECT_EQ(picked->parent(), &at("/3ds/cards_root")) << "one level up, out of the container";
    EXPECT_TRUE(picked->get_component<engine::TweenRotation>()->enabled());
    EXPECT_FALSE(at(result_button).get_component<engine::UIButtonMessage>()->enabled());
    // 0.75 s are 45 frames; one more makes sure the move has ended. The card's local position is
    // now relative to cards_root, its new parent.
    step(46);  // 0.75 s
    test_support::expect_near(picked->local_position(), {0, -1.88f, 38});
    EXPECT_GT(height_on_screen(*picked), 1.5f * grid_height) << "it comes forward and grows";
    EXPECT_EQ(picked->local_scale(), (Vec3{1.4f, 1.0f, 2.2f}));
    for (Object* card : cards())
        if (card != picked) {
            // The others leave to either side, so only the distance from the middle is fixed, not
            // the sign.
            EXPECT_EQ(std::abs(card->local_position().x), 88) << card->name();
        }
    EXPECT_EQ(at(shuffle_button).local_position().y, -1000);
    EXPECT_FALSE(at(result_button).get_component<engine::UIButtonMessage>()->enabled()) << "not before 1 s";
    // 46 + 15 = 61 frames, just past the full second after which the result button starts to work.
    step(15);
    EXPECT_TRUE(at(result_button).get_component<engine::UIButtonMessage>()->enabled());
    EXPECT_EQ(at(result_button).local_position().y, -288);
    // This includes the picked card, so no later tap can start a second pick.
    for (Object* card : cards()) EXPECT_FALSE(card->get_component<engine::MeshCollider>()->enabled());
}

TEST_F(PlayScreen, TwoQuickTapsOnTwoCardsPickOnlyTheFirst) {
    deal();
    shuffle();
    // Both points are fixed before the first tap, because card 12 starts to fly off once card 2 is
    // picked.
    const engine::Vec2 first = engine::main_camera()->world_to_screen(cards()[2]->position());
    const engine::Vec2 second = engine::main_camera()->world_to_screen(cards()[12]->position());
    // Down and up are queued together and handled in one step, which puts the second tap a single
    // frame after the first.
    engine::push_pointer_down(first);
    engine::push_pointer_up(first);
    step();
    engine::push_pointer_down(second);
    engine::push_pointer_up(second);
    step(60);
    EXPECT_EQ(play().selected_card, cards()[2]);
    // Picking moves a card up to cards_root, so a card still in the container was not picked.
    EXPECT_EQ(cards()[12]->parent(), &at("/3ds/cards_root/cards"));
}

TEST_F(PlayScreen, TheResultButtonHandsThePoseOverAndTheResultOpensAbout206SecondsAfterTheTap) {
    deal();
    shuffle();
    Object* picked = cards()[15];
    tap_card(15);
    // The result button only reacts once a second has passed since the pick.
    step(61);
    d().tap(result_button);
    const std::int64_t tapped = engine::frame_count();  // the release frame is the tap's
    // In world space, because the result screen receives a world position. The hand-over brings
    // the card from local z 38 to 28.
    const Vec3 forward = at("/3ds/cards_root").transform_point({0, -1.88f, 28});
    EXPECT_EQ(play().mode, SceneManager_play::MODE::MOVING_TO_RESULT);
    Vec3 position, scale;
    Quat rotation;
    // Loading the result screen ends the life of the picked card, so the scene's name is checked
    // before the pointer is used. The variables then keep the pose of the last frame before the
    // load.
    ASSERT_TRUE(step_until(
        [&] {
            if (engine::active_scene_name() == "5_result") return true;
            position = picked->position(), rotation = picked->rotation(), scale = picked->local_scale();
            return false;
        },
        200));
    // 0.58 + 0.88 + 0.6 = 2.06 s, or 123.6 frames, with one frame of slack for each of the three
    // waits.
    expect_span(engine::frame_count() - tapped, 0.58 + 0.88 + 0.6, 3);
    EXPECT_EQ(Statics::selected_card_pos, position);
    // Different Euler triples can describe one rotation, so the angles handed over are turned into
    // a quaternion first.
    test_support::expect_same_rotation(Quat::from_euler(Statics::selected_card_Eangle), rotation);
    test_support::expect_same_rotation(rotation, face_down_pose);
    EXPECT_EQ(Statics::selected_card_lscale, (Vec3{1.4f, 1.0f, 2.2f}));
    test_support::expect_near(position, forward, 1e-3f);
}

TEST_F(PlayScreen, TheCheckingLabelRisesWhileTheCardTurnsAndLeavesBeforeTheResultOpens) {
    deal();
    shuffle();
    tap_card(15);
    step(61);
    const Object& label = at("/ui/uis/label_checking");
    EXPECT_EQ(label.local_position().y, -888) << "out of view until the result is asked for";
    d().tap(result_button);
    // The label's height in every frame of the screen from the tap on: frame k is k frames later.
    std::vector<float> y;  // the predicate sees the tap's frame first
    ASSERT_TRUE(step_until(
        [&] {
            if (engine::active_scene_name() != "4_cardPlay") return true;
            y.push_back(at("/ui/uis/label_checking").local_position().y);
            return false;
        },
        200));
    // Up to -288 in 0.58 s (34.8 frames), linear.
    EXPECT_NEAR(y[17], -888 + 600 * 17 / 34.8f, 0.01f);
    EXPECT_EQ(y[35], -288);
    // It stays there while the card turns (0.58 + 0.88 s from the tap), then goes on to -750 in
    // 0.58 s, linear, and is there in the screen's last frame.
    const auto leaves = static_cast<std::int64_t>(
        std::find_if(y.begin() + 35, y.end(), [](float v) { return v != -288; }) - y.begin());
    expect_span(leaves - 1, 0.58 + 0.88, 2);
    EXPECT_NEAR(y[static_cast<std::size_t>(leaves) + 16], -288 - 462 * 17 / 34.8f, 0.01f);
    const auto arrives = static_cast<std::int64_t>(std::find(y.begin(), y.end(), -750.0f) - y.begin());
    expect_span(arrives - (leaves - 1), 0.58, 1);
    EXPECT_EQ(y.back(), -750);
    EXPECT_EQ(engine::active_scene_name(), "5_result");
}

// The fall's draws, in the order the fall makes them: for each card but the picked one, in array
// order, a in [0, 100), a sound's delay in [0, 0.29] when a is a multiple of 3, the height y in
// [-200, 200) and the turns n in [5, 10).
struct FallDraw {
    int a;
    std::optional<float> delay;
    int y, turns;
};
std::vector<FallDraw> fall_draws(std::uint64_t seed, int picked) {
    engine::seed_random(seed);
    std::vector<FallDraw> draws(SubFuncs_play::deck_size);
    for (int i = 0; i < SubFuncs_play::deck_size; ++i) {
        if (i == picked) continue;
        FallDraw& d = draws[static_cast<std::size_t>(i)];
        d.a = engine::random_range(0, 100);
        if (d.a % 3 == 0) d.delay = engine::random_range(0.0f, 0.29f);
        d.y = engine::random_range(-200, 200);
        d.turns = engine::random_range(5, 10);
    }
    return draws;
}

// The signed angle (degrees, -180 to 180) by which `to` is `from` turned about its own y axis.
float turn_about_own_y(Quat from, Quat to) {
    const Quat step = from.inverse() * to;
    float degrees = 2 * std::atan2(step.y, step.w) * 180 / std::numbers::pi_v<float>;
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

TEST_F(PlayScreen, TheUnpickedCardsFlySidewaysToARandomHeightTurningFiveToNineTimesAsTheSeedDraws) {
    for (const auto& [seed, picked] : {std::pair<std::uint64_t, int>{4242, 0}, {77, 21}, {9001, 10}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", card " + std::to_string(picked) + " picked");
        use_screen(720, 1280);
        deal();
        shuffle();
        step(60);  // every card at rest on its slot
        const std::vector<FallDraw> draws = fall_draws(seed, picked);
        const std::size_t sounds_before = engine::played_clips().size();
        // A slow clock, so that a frame turns a card by far less than half a turn and the turns can
        // be counted frame by frame; the spins, tweens and delays all run on the scaled clock.
        engine::set_time_scale(0.05f);
        engine::seed_random(seed);
        const engine::Vec2 point = engine::main_camera()->world_to_screen(cards()[picked]->position());
        engine::push_pointer_down(point);
        step();  // the pick, in the frame the pointer goes down
        const double tapped = engine::time();
        engine::push_pointer_up(point);
        ASSERT_EQ(play().selected_card, cards()[static_cast<std::size_t>(picked)]);
        std::vector<float> turned(cards().size(), 0);
        std::vector<Quat> last(cards().size());
        for (std::size_t i = 0; i < cards().size(); ++i) last[i] = cards()[i]->local_rotation();
        ASSERT_TRUE(step_until(
            [&] {
                bool spinning = false;
                for (std::size_t i = 0; i < cards().size(); ++i) {
                    if (static_cast<int>(i) == picked) continue;
                    turned[i] += turn_about_own_y(last[i], cards()[i]->local_rotation());
                    last[i] = cards()[i]->local_rotation();
                    spinning = spinning || engine::spin::is_spinning(*cards()[i]);
                }
                return !spinning;
            },
            2000));
        std::vector<double> expected_delays, sound_delays;
        for (std::size_t i = 0; i < cards().size(); ++i) {
            if (static_cast<int>(i) == picked) continue;
            const FallDraw& d = draws[i];
            SCOPED_TRACE(cards()[i]->name());
            EXPECT_EQ(cards()[i]->local_position().x, d.a % 2 == 0 ? 88 : -88);
            EXPECT_EQ(cards()[i]->local_position().y, d.y);
            EXPECT_NEAR(turned[i], 360.0f * static_cast<float>(d.turns), 0.5f);
            EXPECT_GE(d.turns, 5);
            EXPECT_LE(d.turns, 9);
            if (d.delay) expected_delays.push_back(*d.delay);
        }
        for (std::size_t n = sounds_before; n < engine::played_clips().size(); ++n)
            sound_delays.push_back(engine::played_clips()[n].time - tapped);
        ASSERT_EQ(sound_delays.size(), expected_delays.size()) << "a flip for each a that is a multiple of 3";
        std::sort(expected_delays.begin(), expected_delays.end());
        std::sort(sound_delays.begin(), sound_delays.end());
        for (std::size_t n = 0; n < sound_delays.size(); ++n) {
            EXPECT_GE(sound_delays[n], expected_delays[n] - 1e-9);
            EXPECT_LT(sound_delays[n], expected_delays[n] + 0.05 / 60 + 1e-9) << "within one slow frame";
        }
    }
}

TEST_F(PlayScreen, TheResultButtonStartsHiddenAndDoesNothingBeforeACardIsPicked) {
    deal();
    Object& button = at(result_button);
    EXPECT_EQ(button.local_position().y, -888);
    EXPECT_FALSE(button.get_component<engine::UIButtonMessage>()->enabled());
    // Sent straight to the handler, past the disabled button, so the handler itself has to refuse
    // while no card is picked.
    button.send_message("onClick_showResult", &button);
    // A hand-over takes about 124 frames, so 200 would be enough to see a wrongly started one
    // finish.
    step(200);
    EXPECT_EQ(play().mode, SceneManager_play::MODE::SHUFFLING);
    EXPECT_EQ(engine::active_scene_name(), "4_cardPlay");
    EXPECT_FALSE(scene_request("5_result"));
}

// The fair draw's line opens its explanation with the commitment over the cards; a press on it picks
// no card behind it, and once it is closed the cards answer again.
TEST_F(PlayScreen, TheFairDrawLineOpensTheCommitmentsExplanationAndItsPressesReachNoCard) {
    deal();
    shuffle();
    engine::Object& popup = at("/ui/uis/fair_draw/popup");
    EXPECT_FALSE(popup.active_self());
    d().tap("/ui/uis/btn_fair_draw");
    ASSERT_TRUE(popup.active_self());
    EXPECT_EQ(at("/ui/uis/fair_draw/popup/label_commitment")
                  .get_component<engine::UILabel>()
                  ->text.rfind("확인 코드 ", 0),
              0u);
    tap_card(4);  // on the explanation's dim, over the card
    EXPECT_EQ(play().selected_card, nullptr);
    d().tap("/ui/uis/fair_draw/popup/btn_close");
    EXPECT_FALSE(popup.active_self());
    tap_card(4);
    EXPECT_EQ(play().selected_card, cards()[4]);
}

TEST_F(PlayScreen, AnEscapePressedAndReleasedBetweenTwoFramesLeavesToo) {
    deal();
    d().key(engine::Key::escape, true);
    d().key(engine::Key::escape, false);
    step();
    EXPECT_EQ(play().mode, SceneManager_play::MODE::ESCAPING);
}

class EscapeInEveryState : public PlayScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscapeInEveryState, TheScreenTipsAwayAndAsksForTheMenuOnce) {
    const std::string state = GetParam();
    if (state == "dealing") {
        open("4_cardPlay");
        step(40);
    } else {
        deal();
        if (state == "shuffling") {
            d().tap(shuffle_button);
            step(50);
        } else if (state != "before the first shuffle") {
            shuffle();
            tap_card(4);
            step(70);
            if (state == "moving to the result") {
                d().tap(result_button);
                step(20);
            }
        }
    }
    const std::int64_t pressed = engine::frame_count() + 1;
    const std::size_t mark = d().log().size();
    press(engine::Key::escape, 5);  // held for 5 frames: one escape
    EXPECT_EQ(play().mode, SceneManager_play::MODE::ESCAPING);
    at("/0_SceneManager").send_message("onclick_escape");  // the close button meanwhile: nothing more
    EXPECT_EQ(count("onclick_escape"), 1u);
    // The screen's last frame shows it tipped and slid away; the menu replaces it.
    Vec3 tipped;
    float slid = 0;
    ASSERT_TRUE(step_until(
        [&] {
            if (engine::active_scene_name() != "4_cardPlay") return true;
            tipped = at("/3ds").local_euler();
            slid = at("/ui/uis").local_position().y;
            return false;
        },
        40))
        << state;
    EXPECT_EQ(tipped, (Vec3{-58, 0, 0}));
    EXPECT_EQ(slid, -1088);
    EXPECT_EQ(engine::active_scene_name(), "3_select");
    ASSERT_TRUE(scene_request("3_select", mark)) << state;
    expect_span(*scene_request("3_select", mark) - pressed, 0.39, 1);
    step(150);  // past the moment the move to the result would have come
    EXPECT_FALSE(scene_request("5_result", mark)) << state;
    EXPECT_EQ(count("scene \"3_select\""), 1u) << "asked for once";
    EXPECT_EQ(engine::active_scene_name(), "3_select");
}

INSTANTIATE_TEST_SUITE_P(States, EscapeInEveryState,
                         ::testing::Values("dealing", "before the first shuffle", "shuffling", "picked",
                                           "moving to the result"));

}  // namespace
}  // namespace reading_test
