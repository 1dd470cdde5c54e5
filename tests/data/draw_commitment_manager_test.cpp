/*
 * Loads the same fixture scene twice and checks that each load puts a new seed into
 * Statics::draw_seed, with the first one's commitment shown in the label.
 */
#include "data/draw_commitment_manager.h"

#include <gtest/gtest.h>

#include "data/register.h"
#include "data/statics.h"
#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/random.h"

namespace {

TEST(DrawCommitment, EachPlayScreenMakesASeedAndShowsItsCommitment) {
    register_data_components();
    engine::detail::HeadlessEngine engine({.assets_dir = TAROT_TEST_DIR "/data/fixtures"});
    engine::seed_random(31);
    const Draw_seed expected = Draw_seed::fresh();
    // Seeding again rewinds the generator, so the scene must draw the very seed computed above.
    engine::seed_random(31);
    engine.load_scene_now("commitment");
    ASSERT_TRUE(Statics::draw_seed);
    EXPECT_EQ(*Statics::draw_seed, expected);
    const auto* label = engine::find_object("commitment")->get_component<engine::UILabel>();
    EXPECT_EQ(label->text, "확인 코드 " + expected.commitment());

    engine.load_scene_now("commitment");
    EXPECT_NE(*Statics::draw_seed, expected) << "a new screen, a new seed";
    // The seed is static and would otherwise carry over into later tests of this process.
    Statics::draw_seed.reset();
}

}  // namespace
