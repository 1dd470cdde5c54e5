// Input events apply at the start of the next frame, in order, and the per-frame flags last one frame.
#include "platform/input.h"

#include <gtest/gtest.h>

#include "engine/host/engine.h"
#include "support/scoped_data_dir.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    test_support::ScopedDataDir data_;
    engine::detail::HeadlessEngine engine_{{.data_dir = data_.path()}};
};

TEST_F(InputTest, APointerPressIsSeenFromTheNextFrameAndFlaggedForOneFrame) {
    engine::push_pointer_down({100, 200});
    EXPECT_FALSE(engine::pointer_held()) << "not before the frame";
    engine_.step_frame();
    EXPECT_TRUE(engine::pointer_held());
    EXPECT_TRUE(engine::pointer_pressed_this_frame());
    EXPECT_EQ(engine::pointer_position(), (engine::Vec2{100, 200}));
    engine::push_pointer_move({110, 200});
    engine_.step_frame();
    EXPECT_FALSE(engine::pointer_pressed_this_frame());
    EXPECT_EQ(engine::pointer_position(), (engine::Vec2{110, 200}));
    engine::push_pointer_up({120, 200});
    engine_.step_frame();
    EXPECT_FALSE(engine::pointer_held());
    EXPECT_TRUE(engine::pointer_released_this_frame());
    engine_.step_frame();
    EXPECT_FALSE(engine::pointer_released_this_frame());
}

TEST_F(InputTest, EventsOfOneFrameApplyInOrder) {
    engine::push_key(engine::Key::escape, true);
    engine::push_key(engine::Key::escape, false);
    engine::push_key(engine::Key::r, true);
    engine_.step_frame();
    EXPECT_TRUE(engine::key_pressed_this_frame(engine::Key::escape));
    EXPECT_TRUE(engine::key_released_this_frame(engine::Key::escape));
    EXPECT_FALSE(engine::key_held(engine::Key::escape));
    EXPECT_TRUE(engine::key_held(engine::Key::r));
    engine_.step_frames(5);
    EXPECT_TRUE(engine::key_held(engine::Key::r)) << "held until released";
    EXPECT_FALSE(engine::key_pressed_this_frame(engine::Key::r));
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
    EXPECT_FALSE(engine::key_from_name("Esc", k));
}

}  // namespace
