/*
 * Checks a component that moves and scales an object by a factor t taken from the screen's
 * height-to-width ratio: 0 at 16:9 and 1 at 1125x2436. Each test starts a headless engine of a
 * given size with the scene "fhd", steps frames and reads the objects back by name. Those objects
 * differ in their settings, so the same frames show a single, a delayed, a repeated or no
 * correction. Later tests resize the running screen or ask for a corrected x directly.
 */
#include "present/fhd_corrector_xs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "present/register.h"

namespace {

using engine::Object;
using engine::Vec3;

class FhdCorrectorTest : public ::testing::Test {
  protected:
    // Can be called repeatedly within a test: each call replaces the engine and its scene, so
    // references from obj() do not survive it. No frame has run on return, so no correction has
    // been applied yet.
    void start(int width, int height) {
        register_present_components();
        engine_.emplace(engine::detail::HeadlessEngine::Options{
            .width = width, .height = height, .assets_dir = TAROT_TEST_DIR "/present/fixtures"});
        engine_->load_scene_now("fhd");
    }
    Object& obj(const char* name) { return *engine::find_object(name); }
    // x after n applications that each go the fraction t of the remaining way from 0 towards 100.
    static float after(int n, double t) { return static_cast<float>(100 * (1 - std::pow(1 - t, n))); }

    std::optional<engine::detail::HeadlessEngine> engine_;
};

struct RatioCase {
    int width, height;
    // t = (height/width − 16/9) / (2436/1125 − 16/9). For 1080x2160 that is 0.2222 / 0.3876 =
    // 0.5734.
    double t;  // the expected factor
};

TEST_F(FhdCorrectorTest, TallerScreensMoveAndScaleTheObjectInProportionToTheExtraHeight) {
    // The last size is taller than the one where t is 1, so its factor of 1.1468 shows that the
    // correction goes past its target instead of stopping there.
    for (const RatioCase c :
         {RatioCase{1080, 2160, 0.5734}, RatioCase{1125, 2436, 1.0}, RatioCase{1080, 2400, 1.1468}}) {
        start(c.width, c.height);
        engine_->step_frame();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Object& o = obj("both_off");
        // The object starts at the origin with scale 1 and heads for x 100, y 200 and scale 2 by
        // 3; z keeps its position and scale.
        EXPECT_NEAR(o.local_position().x, 100 * c.t, 0.01);
        EXPECT_NEAR(o.local_position().y, 200 * c.t, 0.02);
        EXPECT_EQ(o.local_position().z, 0);
        EXPECT_NEAR(o.local_scale().x, 1 + c.t, 1e-4);
        EXPECT_NEAR(o.local_scale().y, 1 + 2 * c.t, 2e-4);
        EXPECT_EQ(o.local_scale().z, 1);
    }
}

TEST_F(FhdCorrectorTest, ScreensOfSixteenByNineOrWiderStayAsLaidOut) {
    // 1080x1800 is upright yet wider than 16:9. Without a cut-off its factor would be about −0.29
    // and would pull x to about −29.
    for (const RatioCase c : {RatioCase{1536, 2048, 0}, RatioCase{1920, 1080, 0}, RatioCase{1080, 1800, 0}}) {
        start(c.width, c.height);
        engine_->step_frames(3);
        EXPECT_EQ(obj("both_off").local_position(), (Vec3{0, 0, 0})) << c.width << "x" << c.height;
        EXPECT_EQ(obj("both_off").local_scale(), (Vec3{1, 1, 1}));
    }
}

TEST_F(FhdCorrectorTest, FullHdPassesTheTestButMovesNothingVisibly) {
    start(1080, 1920);
    engine_->step_frame();
    const Vec3 p = obj("both_off").local_position();
    // A tolerance, not equality: at exactly 16:9 the factor may keep a tiny floating-point
    // remainder.
    EXPECT_LT(std::abs(p.x), 1e-4);
    EXPECT_LT(std::abs(p.y), 1e-4);
}

TEST_F(FhdCorrectorTest, ApplyOnceCorrectsExactlyOnceOneFrameAfterTheStart) {
    start(1080, 2160);
    engine_->step_frame();
    EXPECT_EQ(obj("once").local_position().x, 0);
    engine_->step_frame();
    EXPECT_NEAR(obj("once").local_position().x, after(1, 0.57339), 0.01);
    // Long enough for several quarter-second repeats, had this object any.
    engine_->step_seconds(1);
    EXPECT_NEAR(obj("once").local_position().x, after(1, 0.57339), 0.01);
}

TEST_F(FhdCorrectorTest, WithoutFlagsTheCorrectionIsAppliedOnceInTheFirstFrame) {
    start(1080, 2160);
    engine_->step_frame();
    const float first = obj("both_off").local_position().x;
    EXPECT_NEAR(first, after(1, 0.57339), 0.01);
    engine_->step_seconds(1);
    // Exact equality holds because nothing may write the position again after the first frame.
    EXPECT_EQ(obj("both_off").local_position().x, first);
}

TEST_F(FhdCorrectorTest, RepeatingAppliesTwiceInTheFirstFrameThenEveryQuarterSecondCompounding) {
    start(1080, 2160);
    engine_->step_frame();
    EXPECT_NEAR(obj("repeating").local_position().x, after(2, 0.57339), 0.01);
    // Fifteen frames in all, one short of the next application; the sixteenth comes fifteen steps
    // of 1/60 s after the first.
    engine_->step_frames(14);
    EXPECT_NEAR(obj("repeating").local_position().x, after(2, 0.57339), 0.01);
    engine_->step_frame();  // 0.25 s after the start
    EXPECT_NEAR(obj("repeating").local_position().x, after(3, 0.57339), 0.01);
}

TEST_F(FhdCorrectorTest, NothingChangesWithoutPositionOrScaleOrWhenDisabledBeforeTheStart) {
    // A tall screen, where an active correction would be plainly visible.
    start(1080, 2400);
    engine_->step_seconds(1);
    EXPECT_EQ(obj("unused").local_position(), (Vec3{5, 6, 7}));
    EXPECT_EQ(obj("unused").local_scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(obj("disabled").local_position(), (Vec3{0, 0, 0}));
}

// A live resize (a window made taller or shorter) places the object anew from its placement before
// the first correction, as a start on the new screen would have; what something else moved since is
// left alone; a disabled corrector, and a repeating one between its own applications, do nothing.
TEST_F(FhdCorrectorTest, AResizePlacesTheObjectAsTheNewScreenWouldFromTheStart) {
    // The order matters: going back to 1080x1920 after t = 1 must return x from 100 to 0, which
    // works only from the original placement. Compounding from the current position would leave it
    // at 100.
    const struct {
        int width, height;
        double t;
    } sizes[] = {{1080, 2160, 0.57339}, {1125, 2436, 1.0}, {1080, 1920, 0}, {1080, 2400, 1.1468}};
    start(1080, 1920);
    engine_->step_frame();
    Object& moved = obj("once");
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::set_screen_size(size.width, size.height);
        engine_->step_frame();
        const Object& o = obj("both_off");
        EXPECT_NEAR(o.local_position().x, 100 * size.t, 0.01);
        EXPECT_NEAR(o.local_position().y, 200 * size.t, 0.02);
        EXPECT_EQ(o.local_position().z, 0);
        EXPECT_NEAR(o.local_scale().x, 1 + size.t, 1e-4);
        EXPECT_NEAR(o.local_scale().y, 1 + 2 * size.t, 2e-4);
        EXPECT_EQ(obj("disabled").local_position(), (Vec3{0, 0, 0}));
    }
    moved.set_local_position({-7, 3, 0});  // a tween, say, takes the position over
    // At this size t is 1, so a corrector that still held the object would put x at 100.
    engine::set_screen_size(1125, 2436);
    engine_->step_frame();
    EXPECT_EQ(moved.local_position(), (Vec3{-7, 3, 0}));
}

TEST_F(FhdCorrectorTest, AScreenThatPlacesTheObjectItselfGetsTheCorrectedXOfItsLayout) {
    start(1125, 2436);
    engine_->step_frame();
    Object& o = obj("disabled");
    o.set_local_position({0, 608, 4});
    // With t = 1, an x of 0 is carried all the way to 100, while y and z come from the current
    // position. The call works on a disabled corrector and both sets and returns the position.
    const Vec3 placed = o.get_component<FHD_corrector_xs>()->place_x_from(0);
    EXPECT_NEAR(placed.x, 100, 0.01);
    EXPECT_EQ(placed.y, 608);
    EXPECT_EQ(placed.z, 4);
    EXPECT_EQ(o.local_position(), placed);
}

}  // namespace
