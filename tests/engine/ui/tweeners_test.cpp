/*
 * Checks the tween components by stepping a headless engine a fixed number of frames and reading
 * back the value they drive. The numbers rest on 60 frames making one second and on a tween
 * lasting one second unless its duration is set. A tween moves only while it is enabled:
 * play_forward enables it, and one that plays once disables itself at the end. Calls such as
 * finish and reset_to_beginning change the driven value at once, without a frame.
 */
#include <gtest/gtest.h>

#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine {
namespace {

// Progress is added up frame by frame in floating point, so values on the way are compared with
// this margin; start and end values are compared exactly.
constexpr float tolerance = 1e-4f;

class TweenersTest : public ::testing::Test {
  protected:
    // A position tween from x = 0 to x = 60 over one second: x is 1 per frame of progress.
    TweenPosition& mover(TweenStyle style) {
        auto* t = obj_->add_component<TweenPosition>();
        t->to = {60, 0, 0};
        t->style = style;
        // A new tween is enabled and would begin by itself in the next frame; switched off, it
        // waits for play_forward.
        t->set_enabled(false);
        return *t;
    }
    float x() const { return obj_->local_position().x; }

    detail::HeadlessEngine engine_{{}};
    // Declared after engine_ on purpose: members are initialised in this order, and the object can
    // only be created once the engine exists.
    Object* obj_ = create_object("tweened");
};

TEST_F(TweenersTest, OncePlaysForwardToTheEndAndDisablesItself) {
    TweenPosition& t = mover(TweenStyle::once);
    t.play_forward();
    EXPECT_TRUE(t.enabled());
    EXPECT_EQ(x(), 0);  // the start value at once
    // The first frame after play_forward already counts, so 30 frames give x = 30.
    engine_.step_frames(30);
    EXPECT_NEAR(x(), 30, tolerance);
    engine_.step_frames(30);
    EXPECT_EQ(x(), 60);
    EXPECT_FALSE(t.enabled());
    engine_.step_frames(5);
    EXPECT_EQ(x(), 60);
}

TEST_F(TweenersTest, LoopStartsOverAtTheEnd) {
    TweenPosition& t = mover(TweenStyle::loop);
    t.play_forward();
    // 60 frames reach the end, and the other 30 are played from the start again.
    engine_.step_frames(90);
    EXPECT_NEAR(x(), 30, tolerance);
    EXPECT_TRUE(t.enabled());
}

TEST_F(TweenersTest, PingPongTurnsBackAtEachEnd) {
    TweenPosition& t = mover(TweenStyle::ping_pong);
    t.play_forward();
    // Forward for 60 frames, then 15 back: 60 - 15 = 45. The next 60 frames go 45 down to 0 and 15
    // up again.
    engine_.step_frames(75);
    EXPECT_NEAR(x(), 45, tolerance);
    engine_.step_frames(60);
    EXPECT_NEAR(x(), 15, tolerance);
    EXPECT_TRUE(t.enabled());
}

TEST_F(TweenersTest, PlayingForwardAgainGoesOnFromWhereItIsUnlessResetFirst) {
    TweenPosition& t = mover(TweenStyle::once);
    t.play_forward();
    engine_.step_frames(60);
    t.play_forward();  // already at the end: it stays there and stops
    engine_.step_frame();
    EXPECT_EQ(x(), 60);
    EXPECT_FALSE(t.enabled());

    t.reset_to_beginning();
    EXPECT_EQ(x(), 0);
    t.play_forward();
    engine_.step_frames(15);
    EXPECT_NEAR(x(), 15, tolerance);
}

// A loop has no end of its own, yet finish takes it to its `to` value and stops it.
TEST_F(TweenersTest, FinishJumpsToTheEndAndDisables) {
    TweenPosition& t = mover(TweenStyle::loop);
    t.play_forward();
    engine_.step_frames(10);
    t.finish();
    EXPECT_EQ(x(), 60);
    EXPECT_FALSE(t.enabled());
}

TEST_F(TweenersTest, ADisabledTweenKeepsItsProgressAndGoesOnWhenEnabledAgain) {
    TweenPosition& t = mover(TweenStyle::once);
    t.play_forward();
    engine_.step_frames(20);
    t.set_enabled(false);
    engine_.step_frames(20);
    // The 20 frames while disabled are not made up for later: the 10 that follow lead to 30, not
    // to 50.
    EXPECT_NEAR(x(), 20, tolerance);
    t.set_enabled(true);
    engine_.step_frames(10);
    EXPECT_NEAR(x(), 30, tolerance);
}

TEST_F(TweenersTest, ATweenEnabledFromTheStartBeginsInItsFirstFrame) {
    auto* t = obj_->add_component<TweenScale>();
    t->from = {0, 0, 0};
    t->to = {2, 2, 2};
    engine_.step_frame();
    // Unlike after play_forward, the first frame only applies the start value. The next 30 are
    // half of the second, half way from 0 to 2; had the first one counted, the scale would be
    // about 1.03.
    EXPECT_EQ(obj_->local_scale(), (Vec3{0, 0, 0}));
    engine_.step_frames(30);
    EXPECT_NEAR(obj_->local_scale().x, 1, tolerance);
}

TEST_F(TweenersTest, ScaledTimeSlowsOnlyTweensThatDoNotIgnoreIt) {
    TweenPosition& slow = mover(TweenStyle::once);
    slow.ignore_time_scale = false;
    // A second object is needed because both tweens set a position and would overwrite each other
    // on one object.
    Object* other = create_object("other");
    auto* steady = other->add_component<TweenPosition>();
    steady->to = {60, 0, 0};
    set_time_scale(0.5f);
    slow.play_forward();
    steady->play_forward();
    engine_.step_frames(30);
    // 30 frames at half speed are worth 15, while the tween that ignores the scale, as it does by
    // default, gets all 30.
    EXPECT_NEAR(x(), 15, tolerance);
    EXPECT_NEAR(other->local_position().x, 30, tolerance);
    // The time scale is not part of the fixture, so it goes back to 1 by hand.
    set_time_scale(1);
}

TEST_F(TweenersTest, AStoppedClockHoldsOnlyTweensThatDoNotIgnoreIt) {
    TweenPosition& held = mover(TweenStyle::once);
    held.ignore_time_scale = false;
    Object* other = create_object("other");
    auto* steady = other->add_component<TweenPosition>();
    steady->to = {60, 0, 0};
    set_time_scale(0);
    held.play_forward();
    steady->play_forward();
    engine_.step_frames(30);
    EXPECT_EQ(x(), 0);
    EXPECT_NEAR(other->local_position().x, 30, tolerance);
    set_time_scale(1);
}

TEST_F(TweenersTest, TheEasingShapesTheProgress) {
    TweenPosition& t = mover(TweenStyle::once);
    t.ease = Ease::in_quad;
    t.play_forward();
    engine_.step_frames(30);
    // Half of the time squared is a quarter of the way: 0.5 * 0.5 * 60 = 15.
    EXPECT_NEAR(x(), 15, tolerance);
}

TEST_F(TweenersTest, AlphaDrivesThePanelElseTheWidgetElseTheRenderersOwnMaterial) {
    auto* widget = obj_->add_component<UIWidget>();
    auto* alpha = obj_->add_component<TweenAlpha>();
    alpha->from = 1;
    alpha->to = 0;
    alpha->finish();
    EXPECT_EQ(widget->color.a, 0);

    // The panel is added after the tween has already driven the widget, so the tween has to look
    // for its target again and prefer the panel.
    auto* panel = obj_->add_component<UIPanel>();
    alpha->reset_to_beginning();
    alpha->finish();
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_EQ(widget->color.a, 0);  // untouched since

    const MaterialRef shared = make_material("shared", nullptr, {1, 1, 1, 1});
    Object* card = create_object("card");
    Object* twin = create_object("twin");
    card->add_component<MeshRenderer>()->materials = {shared};
    twin->add_component<MeshRenderer>()->materials = {shared};
    auto* fade = card->add_component<TweenAlpha>();
    fade->to = 0.25f;
    fade->finish();
    // The renderer has to end up with a material of its own here, because writing to the shared
    // one would fade the twin as well.
    EXPECT_EQ(card->get_component<MeshRenderer>()->materials[0]->color.a, 0.25f);
    EXPECT_EQ(fade->value(), 0.25f);
    EXPECT_EQ(shared->color.a, 1);  // the twin keeps its colour
}

TEST_F(TweenersTest, ColourDrivesTheWidgetColour) {
    auto* widget = obj_->add_component<UIWidget>();
    auto* colour = obj_->add_component<TweenColor>();
    colour->from = {1, 1, 1, 1};
    colour->to = {0, 0.5f, 1, 0};
    colour->play_forward();
    engine_.step_frames(30);
    // Half way, green is between 1 and 0.5 and alpha between 1 and 0; every channel has its own
    // range.
    EXPECT_NEAR(widget->color.g, 0.75f, tolerance);
    EXPECT_NEAR(widget->color.a, 0.5f, tolerance);
    EXPECT_EQ(colour->value(), widget->color);
}

TEST_F(TweenersTest, RotationTurnsThroughTheEulerAnglesAsGiven) {
    auto* turn = obj_->add_component<TweenRotation>();
    turn->to = {0, 360, 0};
    turn->style = TweenStyle::loop;
    turn->duration = 2;
    // 90 counted frames are 1.5 of the 2 seconds: 0.75 * 360 = 270 degrees. Turning between
    // orientations by the shortest way would not move at all, since 0 and 360 degrees are the same
    // one.
    engine_.step_frames(91);  // the first frame only starts it
    EXPECT_NEAR(obj_->local_euler().y, 270, 1e-3f);
}

}  // namespace
}  // namespace engine
