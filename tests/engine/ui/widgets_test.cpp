/*
 * Checks where widgets lie, how they are coloured and in which order they are drawn, without
 * drawing them. The "layout" scene supplies most of the objects, and ui_draw_list gives the
 * result: one item per visible widget with its corners, colour, clip rectangle and either texture
 * or label. Each call builds the list from the present state of the scene, so a test can change an
 * object and ask again without stepping a frame. The last tests cover enum values that scene files
 * give by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_file.h"
#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/math_expect.h"

namespace engine {
namespace {

using test_support::expect_near;

class WidgetsTest : public ::testing::Test {
  protected:
    WidgetsTest() { engine_.load_scene_now("layout"); }
    Object& at(const char* path) { return *find_object_by_path(path); }

    detail::HeadlessEngine engine_{{.assets_dir = TAROT_TEST_DIR "/engine/ui/fixtures"}};
};

// The screen is 1280 units high whatever its size, and the width follows from its shape. At 1920
// by 1080 a unit is 1080 / 1280 = 0.84375 pixels, so x = 360 lands at 960 + 303.75 = 1263.75.
TEST_F(WidgetsTest, UIUnitsMapToTheScreenByItsHeight) {
    struct Case {
        int width, height;
        Vec2 ui, screen;
    };
    for (const Case c :
         {Case{720, 1280, {0, 0}, {360, 640}}, Case{720, 1280, {-360, 640}, {0, 0}},
          Case{1080, 1920, {100, 100}, {690, 810}}, Case{1125, 2436, {0, -640}, {562.5f, 2436}},
          Case{1920, 1080, {360, 0}, {1263.75f, 540}}}) {
        set_screen_size(c.width, c.height);
        expect_near(ui_to_screen(c.ui), c.screen, 1e-3f);
        // The way back has to give the same point, as pointer positions arrive in pixels and
        // widgets are laid out in units.
        expect_near(screen_to_ui(c.screen), c.ui, 1e-3f);
    }
}

TEST_F(WidgetsTest, ThePivotPlacesTheRectangleAroundTheObjectsPosition) {
    const auto corners = at("/ui/top_left").get_component<UITexture>()->ui_corners();
    // With a top left pivot the object's position is that corner: from (-360, 640) the rectangle
    // goes 100 to the right and 50 down. The values are in the order x_min, y_min, x_max, y_max.
    EXPECT_EQ(ui_bounds(corners), (UIRect{-360, 590, -260, 640}));
}

TEST_F(WidgetsTest, CornersFollowTheObjectsRotationAndScale) {
    const auto corners = at("/ui/turned").get_component<UITexture>()->ui_corners();
    const UIRect r = ui_bounds(corners);
    // The bounds are those of the turned and scaled corners, 40 by 20 units around (100, 100).
    // Rotation brings rounding, hence the margin.
    EXPECT_NEAR(r.x_min, 80, 1e-3f);
    EXPECT_NEAR(r.x_max, 120, 1e-3f);
    EXPECT_NEAR(r.y_min, 90, 1e-3f);
    EXPECT_NEAR(r.y_max, 110, 1e-3f);
}

TEST_F(WidgetsTest, PanelAlphasMultiplyDownTheTree) {
    // Between 0.5 for the widget directly under the outer panel and 0.2 for the one under the
    // inner panel lies a factor of 0.4.
    EXPECT_NEAR(at("/ui/panel/inner/pic").get_component<UIWidget>()->final_color().a, 0.2f, 1e-6f);
    EXPECT_NEAR(at("/ui/panel/deep").get_component<UIWidget>()->final_color().a, 0.5f, 1e-6f);
    // Panels fade only the alpha; the colour channels stay as they are.
    EXPECT_EQ(at("/ui/panel/inner/pic").get_component<UIWidget>()->final_color().r, 1);
}

TEST_F(WidgetsTest, TheDrawListHoldsWhatShowsBackToFrontByPanelDepthThenDepthThenHierarchy) {
    std::vector<std::string> order;
    for (const UIDrawItem& item : ui_draw_list()) order.push_back(item.widget->object().name());
    // The front-most widget comes last. The test of the draw items below relies on this order when
    // it takes the last item as "pic" and the third as "title".
    EXPECT_EQ(order, (std::vector<std::string>{"turned", "top_left", "title", "deep", "pic"}));
}

// A dialog that waits at scale 0 to open (its panel scaled, or one axis of it) shows nothing; it is
// drawn again, texture and all, once it grows.
TEST_F(WidgetsTest, WidgetsScaledToNothingAreLeftOutOfTheDrawListUntilTheyGrow) {
    const auto drawn = [] {
        std::vector<std::string> names;
        for (const UIDrawItem& item : ui_draw_list()) names.push_back(item.widget->object().name());
        return names;
    };
    const std::vector<std::string> all = drawn();
    Object& panel = at("/ui/panel");
    // One axis at 0 is enough to leave no area, so x alone and y alone are tried besides all
    // three. Only the two widgets under the panel may go missing.
    for (const Vec3 scale : {Vec3{0, 0, 0}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
        panel.set_local_scale(scale);
        EXPECT_EQ(drawn(), (std::vector<std::string>{"turned", "top_left", "title"}))
            << scale.x << ", " << scale.y << ", " << scale.z;
    }
    // A hundredth of the size is tiny but not nothing, so the full list has to come back in its
    // old order.
    panel.set_local_scale({0.01f, 0.01f, 1});
    EXPECT_EQ(drawn(), all);
}

TEST_F(WidgetsTest, DrawItemsCarryTheirCornersColourTextureAndText) {
    const auto items = ui_draw_list();
    const UIDrawItem& pic = items.back();
    EXPECT_NEAR(pic.color.a, 0.2f, 1e-6f);
    EXPECT_EQ(pic.label, nullptr);
    EXPECT_EQ(pic.texture, nullptr);  // a plain rectangle of its colour
    EXPECT_FALSE(pic.clip.has_value());

    const UIDrawItem& title = items[2];
    ASSERT_NE(title.label, nullptr);
    EXPECT_EQ(title.label->text, "안녕");
    const UIRect r = ui_bounds(title.corners);
    EXPECT_GT(r.x_max - r.x_min, 0);
    // The corners come from the label's measured text, so the drawn rectangle is as wide as size()
    // says.
    EXPECT_NEAR(r.x_max - r.x_min, title.label->size().x, 1e-3f);
}

TEST_F(WidgetsTest, AClippingPanelGivesItsWidgetsItsRectangleInUIUnits) {
    Object* scroll = create_object("scroll", &at("/ui"));
    scroll->set_local_position({0, -300, 0});
    auto* panel = scroll->add_component<UIPanel>();
    panel->clipping = true;
    panel->clip_size = {400, 200, 0};
    Object* text = create_object("text", scroll);
    text->add_component<UITexture>();
    const auto items = ui_draw_list();
    // Found by its object, since its place in the list depends on the other widgets of the scene.
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const auto& i) { return &i.widget->object() == text; });
    ASSERT_NE(it, items.end());
    ASSERT_TRUE(it->clip.has_value());
    // The clip rectangle is centred on the panel at (0, -300): 200 to either side gives x from
    // -200 to 200, and 100 up and down gives y from -400 to -200.
    EXPECT_EQ(*it->clip, (UIRect{-200, -400, 200, -200}));
}

TEST_F(WidgetsTest, ToolkitEnumsReadByNameFromSceneFiles) {
    const auto* wobble = at("/ui/wobble").get_component<TweenRotation>();
    EXPECT_EQ(wobble->style, TweenStyle::ping_pong);
    EXPECT_EQ(wobble->ease, Ease::in_out_sine);
    EXPECT_EQ(at("/ui/top_left").get_component<UITexture>()->pivot, Pivot::top_left);
}

TEST_F(WidgetsTest, AnUnknownEnumNameIsAnErrorNamingFileObjectAndField) {
    try {
        engine_.load_scene_now("bad_style");
        // FAIL leaves the test here. An exception of another type is not caught below and makes
        // the test fail as well.
        FAIL() << "the scene loaded";
    } catch (const detail::SceneFileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("bad_style.json"), std::string::npos) << what;
        // The object's path and the rejected value are searched for with their quotation marks, so
        // a bare "/ui" or "pingpong" elsewhere in the message is not enough.
        EXPECT_NE(what.find("\"/ui\""), std::string::npos) << what;
        EXPECT_NE(what.find("style"), std::string::npos) << what;
        EXPECT_NE(what.find("\"pingpong\""), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace engine
