// Input events apply at the start of the next frame, in order, and the per-frame flags last one frame.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/host/engine.h"
#include "engine/input/input_internal.h"
#include "support/scoped_data_dir.h"

namespace {

class InputTest : public ::testing::Test {
  protected:
    test_support::ScopedDataDir data_;
    // Built after data_ because its initialiser reads data_.path(); destruction runs the other way
    // round, so the engine ends while data_ still exists.
    engine::detail::HeadlessEngine engine_{{.data_dir = data_.path()}};
};

TEST_F(InputTest, APointerPressIsSeenFromTheNextFrameAndFlaggedForOneFrame) {
    engine::push_pointer_down({100, 200});
    EXPECT_FALSE(engine::pointer_held()) << "not before the frame";
    engine_.step_frame();
    EXPECT_TRUE(engine::pointer_held());
    EXPECT_TRUE(engine::pointer_pressed_this_frame());
    EXPECT_EQ(engine::pointer_position(), (engine::Vec2{100, 200}));
    // A move while the pointer is held changes the position only; the pressed flag raised by the
    // frame before is gone after this step.
    engine::push_pointer_move({110, 200});
    engine_.step_frame();
    EXPECT_FALSE(engine::pointer_pressed_this_frame());
    EXPECT_EQ(engine::pointer_position(), (engine::Vec2{110, 200}));
    engine::push_pointer_up({120, 200});
    engine_.step_frame();
    EXPECT_FALSE(engine::pointer_held());
    EXPECT_TRUE(engine::pointer_released_this_frame());
    // A frame without events is enough to clear the released flag; no further event has to arrive.
    engine_.step_frame();
    EXPECT_FALSE(engine::pointer_released_this_frame());
}

TEST_F(InputTest, EventsOfOneFrameApplyInOrder) {
    engine::push_key(engine::Key::escape, true);
    engine::push_key(engine::Key::escape, false);
    engine::push_key(engine::Key::r, true);
    engine_.step_frame();
    // Both flags stand in the same frame because the press and the release are applied one after
    // the other and neither undoes the flag of the other.
    EXPECT_TRUE(engine::key_pressed_this_frame(engine::Key::escape));
    EXPECT_TRUE(engine::key_released_this_frame(engine::Key::escape));
    EXPECT_TRUE(engine::key_held(engine::Key::r));
    // No event arrives in these five frames, so the held state has to carry over by itself while
    // the pressed flag drops.
    engine_.step_frames(5);
    EXPECT_TRUE(engine::key_held(engine::Key::r)) << "held until released";
    EXPECT_FALSE(engine::key_pressed_this_frame(engine::Key::r));
}

TEST_F(InputTest, AKeyPressedAndReleasedBetweenTwoFramesCountsAsHeldInTheNextFrameOnly) {
    engine::push_key(engine::Key::escape, true);
    engine::push_key(engine::Key::escape, false);
    engine_.step_frame();
    EXPECT_TRUE(engine::key_held(engine::Key::escape)) << "a quick tap is not lost";
    EXPECT_TRUE(engine::key_pressed_this_frame(engine::Key::escape));
    engine_.step_frame();
    EXPECT_FALSE(engine::key_held(engine::Key::escape));
    EXPECT_FALSE(engine::key_pressed_this_frame(engine::Key::escape));
}

// key_held_for: once per hold, in the frame it reaches its length (frames of 1/60 s; the frame the
// key goes down in counts as the first), and never for a hold that went to a text input.
TEST_F(InputTest, AShortcutHoldIsReachedOnceInTheFrameItLastsItsLength) {
    // Half a second is 30 frames of 1/60 s, and the press frame is number 1, so the hold is
    // reached in frame 30. A release after 29 frames comes one frame too early, and one after 30
    // just lets it count.
    const struct {
        const char* name;
        int frames_held;       // frames from the press to the release (0: not released)
        int typing_from;       // frame of the hold from which a text input has the focus (-1: never)
        int reached_in_frame;  // -1: never
    } cases[] = {
        {"a press of one frame", 1, -1, -1},     {"a hold a frame short", 29, -1, -1},
        {"a hold of half a second", 30, -1, 30}, {"a long hold, once", 0, -1, 30},
        {"typing from the start", 0, 1, -1},     {"typing that begins during the hold", 0, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases with frames_held 0 never release the key, so without this reset the next case
        // would start in the middle of an old hold.
        engine::detail::reset_input();
        engine::push_key(engine::Key::r, true);
        std::vector<int> reached;
        // 90 frames are three times the asked length, so a hold that was reported again every half
        // second would show up as 60 and 90 too.
        for (int frame = 1; frame <= 90; ++frame) {
            // Pushed before the step of frame frames_held + 1, so the key is down in exactly
            // frames_held frames: with 1, the press applies in frame 1 and the release in frame 2.
            if (c.frames_held > 0 && frame == c.frames_held + 1) engine::push_key(engine::Key::r, false);
            engine_.step_frame();
            // Told after the step and before the query, in every frame from typing_from on. With
            // 10, the hold has lasted 10 of its 30 frames when typing claims it, and it must not
            // be reached later.
            if (c.typing_from > 0 && frame >= c.typing_from) engine::detail::keys_went_to_text_input();
            if (engine::key_held_for(engine::Key::r, 0.5)) reached.push_back(frame);
        }
        // Comparing the whole list checks the frame and the number of reports at once.
        EXPECT_EQ(reached,
                  c.reached_in_frame < 0 ? std::vector<int>{} : std::vector<int>{c.reached_in_frame});
    }
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    engine::push_text("tarot_");
    engine::push_text("infos.tsv");
    engine_.step_frame();
    EXPECT_EQ(engine::text_typed_this_frame(), "tarot_infos.tsv");
    engine_.step_frame();
    EXPECT_EQ(engine::text_typed_this_frame(), "");
}

TEST_F(InputTest, WheelNotchesOfOneFrameAddUpAndLastOneFrame) {
    engine::push_wheel(-1);
    // -1, -0.5 and their sum -1.5 are exact in binary floating point, so the test can compare with
    // EXPECT_EQ.
    engine::push_wheel(-0.5f);
    EXPECT_EQ(engine::wheel_this_frame(), 0) << "not before the frame";
    engine_.step_frame();
    EXPECT_EQ(engine::wheel_this_frame(), -1.5f);
    engine_.step_frame();
    EXPECT_EQ(engine::wheel_this_frame(), 0);
}

TEST(KeyNames, AreReadInAnyLetterCase) {
    engine::Key k{};
    ASSERT_TRUE(engine::key_from_name("escape", k));
    EXPECT_EQ(k, engine::Key::escape);
    ASSERT_TRUE(engine::key_from_name("R", k));
    EXPECT_EQ(engine::key_name(k), "R");
    // Only the letter case is ignored; a shortened name is refused.
    EXPECT_FALSE(engine::key_from_name("Esc", k));
}

}  // namespace
