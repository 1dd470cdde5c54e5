/*
 * Drives the UI's pointer, wheel and keyboard handling through a headless engine and checks what
 * reached the scene. Tests queue input with the push_ functions and step a frame to have the
 * engine act on it. Taps end up in a recorder component inside the "buttons" scene, whose list is
 * compared with the calls expected; scrolling and typing are read back from object positions and
 * text fields. UI points start at the screen centre with y up, while screen pixels start at the
 * top left corner with y down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine {
namespace {

// Writes down every handler call it gets, with the name of the tapped object.
class TapRecorder : public Component {
  public:
    std::vector<std::string> calls;
    void onClick_back(Object* button) { calls.push_back("back:" + button->name()); }
    void onClick_front(Object* button) { calls.push_back("front:" + button->name()); }
    // A handler may leave out the tapped object; its call is then recorded without a name.
    void onClick_front_again() { calls.push_back("front_again"); }
    void onClick_disabled() { calls.push_back("disabled"); }
    void onClick_row(Object* button) { calls.push_back("row:" + button->name()); }
    static void describe(TypeBuilder<TapRecorder>& t) {
        t.handler("onClick_back", &TapRecorder::onClick_back);
        t.handler("onClick_front", &TapRecorder::onClick_front);
        t.handler("onClick_front_again", &TapRecorder::onClick_front_again);
        t.handler("onClick_disabled", &TapRecorder::onClick_disabled);
        t.handler("onClick_row", &TapRecorder::onClick_row);
    }
};

using Calls = std::vector<std::string>;

// gtest builds a new fixture object for every test, so the scene is loaded afresh each time.
// engine_ is a member and therefore already exists when the constructor body runs.
class ButtonsTest : public ::testing::Test {
  protected:
    ButtonsTest() {
        // Has to come before the load, because objects in the scene carry a TapRecorder that is
        // built by this name.
        register_component<TapRecorder>("TapRecorder");
        engine_.load_scene_now("buttons");
    }

    // A press at a UI point, a move by `travel` screen pixels on the next frame, and the release there.
    void tap_at(Vec2 ui_point, Vec2 travel = {}) {
        // Press, move and release get a frame each, so the UI handles them in turn. `travel` is
        // added after the conversion, so its y points down the screen.
        const Vec2 at = ui_to_screen(ui_point);
        const Vec2 end{at.x + travel.x, at.y + travel.y};
        push_pointer_down(at);
        engine_.step_frame();
        push_pointer_move(end);
        engine_.step_frame();
        push_pointer_up(end);
        engine_.step_frame();
    }
    // Returns the component's own list, not a copy: clear() on it empties what the next case is
    // compared with.
    Calls& calls() { return find_object("recorder")->get_component<TapRecorder>()->calls; }
    // `path` has to name an object of the loaded scene, as the result is dereferenced at once.
    Object& at(const char* path) { return *find_object_by_path(path); }

    detail::HeadlessEngine engine_{{.assets_dir = TAROT_TEST_DIR "/engine/ui/fixtures"}};
};

TEST_F(ButtonsTest, ATapCallsTheHandlerOnTheTargetPassingTheTappedButton) {
    tap_at({-150, 0});
    EXPECT_EQ(calls(), (Calls{"back:back"}));
}

TEST_F(ButtonsTest, TheTopmostHitVolumeByDrawOrderTakesTheTapAndAllItsMessagesSend) {
    // This point lies on the back button too, so the missing "back:front" or "back:back" entry
    // matters as much as the two calls, which arrive in this order.
    tap_at({100, 0});
    EXPECT_EQ(calls(), (Calls{"front:front", "front_again"}));
}

TEST_F(ButtonsTest, APressThatTravelsMoreThanTenPixelsIsADragAndTapsNothing) {
    EXPECT_EQ(ui_drag_threshold(), 10);  // a desktop
    struct Case {
        Vec2 travel;
        bool taps;
    };
    // The distance is a straight line and the limit itself still taps: {6, 8} travels sqrt(36 +
    // 64) = 10 pixels and taps, {11, 0} does not.
    for (const Case c : {Case{{0, 0}, true}, Case{{10, 0}, true}, Case{{6, 8}, true}, Case{{11, 0}, false},
                         Case{{0, -30}, false}}) {
        calls().clear();
        tap_at({-150, 0}, c.travel);
        EXPECT_EQ(calls().size(), c.taps ? 1u : 0u) << c.travel.x << ", " << c.travel.y;
    }
}

TEST_F(ButtonsTest, OnATouchScreenAPressMayTravelFortyPixelsAndStillTap) {
    set_touch_screen(true);
    EXPECT_EQ(ui_drag_threshold(), 40);
    struct Case {
        Vec2 travel;
        bool taps;
    };
    // {24, 32} is exactly 40 pixels long and still taps. All three would be drags under the
    // desktop limit of 10.
    for (const Case c : {Case{{30, 0}, true}, Case{{24, 32}, true}, Case{{41, 0}, false}}) {
        calls().clear();
        tap_at({-150, 0}, c.travel);
        EXPECT_EQ(calls().size(), c.taps ? 1u : 0u) << c.travel.x << ", " << c.travel.y;
    }
    // The setting is not a member of the fixture, so it is put back by hand. The checks above are
    // EXPECTs, which do not leave the test, so a failing one does not skip this line.
    set_touch_screen(false);
}

TEST_F(ButtonsTest, APressThatWandersOffAndBackIsStillADrag) {
    const Vec2 start = ui_to_screen({-150, 0});
    push_pointer_down(start);
    engine_.step_frame();
    push_pointer_move({start.x + 40, start.y});
    engine_.step_frame();
    // Released where it began, the pointer is 0 pixels away again. The press stays a drag because
    // it was 40 pixels off in between.
    push_pointer_up(start);
    engine_.step_frame();
    EXPECT_TRUE(calls().empty());
}

// Ten pixels still count as a tap, so the empty list comes from press and release having different
// targets and not from a drag.
TEST_F(ButtonsTest, AReleaseOverAnotherHitVolumeTapsNeither) {
    tap_at({-5, 0}, {10, 0});  // from the back button onto the front one, within the drag threshold
    EXPECT_TRUE(calls().empty());
}

TEST_F(ButtonsTest, ADisabledButtonMessageSendsNothing) {
    tap_at({0, -400});
    EXPECT_TRUE(calls().empty());
}

TEST_F(ButtonsTest, AButtonMessageWithoutTargetCallsItsOwnObject) {
    tap_at({0, 400});
    // This object has a recorder of its own. Checking both lists shows that the call went there
    // and did not also reach the shared recorder.
    EXPECT_EQ(at("/ui/self_target").get_component<TapRecorder>()->calls, (Calls{"back:self_target"}));
    EXPECT_TRUE(calls().empty());
}

TEST_F(ButtonsTest, ASwitchedOffHitBoxIgnoresTapsAndLetsThemThroughToTheOneBelow) {
    at("/ui/front").get_component<BoxCollider>()->set_enabled(false);
    tap_at({100, 0});
    EXPECT_EQ(calls(), (Calls{"back:back"}));
}

TEST_F(ButtonsTest, AHitBoxScaledToZeroTakesNoTapsAndLetsThemThroughToTheOneBelow) {
    at("/ui/front").set_local_scale({0, 0, 0});
    tap_at({100, 0});
    tap_at({-300, 500});  // far from the point the zero-scale box shrinks to
    // A single entry: the first tap went through to the back button and the second one hit
    // nothing.
    EXPECT_EQ(calls(), (Calls{"back:back"}));
}

TEST_F(ButtonsTest, AnInactiveButtonIgnoresTaps) {
    at("/ui/front").set_active(false);
    // The back button lies under the same point and would take the tap if only the front one were
    // inactive.
    at("/ui/back").set_active(false);
    tap_at({100, 0});
    EXPECT_TRUE(calls().empty());
}

TEST_F(ButtonsTest, AClippingPanelHidesTheHitVolumesOutsideItsRectangle) {
    tap_at({0, -520});
    EXPECT_EQ(calls(), (Calls{"row:row"}));
    calls().clear();
    tap_at({0, -480});  // on the row, outside the clip rectangle
    EXPECT_TRUE(calls().empty());
}

TEST_F(ButtonsTest, ADragInsideAScrollViewMovesItsContentAndKeepsItOverTheClipRectangle) {
    struct Case {
        const char* name;
        float drag_up;    // screen pixels
        float content_y;  // local y of the content afterwards
    };
    // The content is 400 units tall in a clip rectangle of 200, so its y may run from 0 to 400 -
    // 200 = 200. A drag of 500 is held at 200 and one of -50 at 0. The drag of 150 moves the
    // content by the full 150: the threshold is not taken off.
    for (const Case c : {Case{"a drag within the list", 150, 150}, Case{"past the bottom end", 500, 200},
                         Case{"past the top end", -50, 0}}) {
        // The position carries over from case to case, so each one starts from the top again.
        at("/ui/list/content").set_local_position({0, 0, 0});
        calls().clear();
        // Screen y grows downwards, so an upward drag is a negative travel.
        tap_at({300, -200}, {0, -c.drag_up});
        EXPECT_NEAR(at("/ui/list/content").local_position().y, c.content_y, 1e-3f) << c.name;
        EXPECT_TRUE(calls().empty()) << c.name;
    }
}

TEST_F(ButtonsTest, APressInsideAScrollViewThatStaysWithinTheThresholdTapsAndScrollsNothing) {
    // Eight pixels are below the limit of 10, so the content must not follow them even by a
    // little.
    tap_at({300, -150}, {0, -8});
    EXPECT_EQ(at("/ui/list/content").local_position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(calls(), (Calls{"row:item_0"}));
}

TEST_F(ButtonsTest, TheWheelOverAScrollViewScrollsItsContentANotchAtATimeWithinTheClipRectangle) {
    struct Case {
        const char* name;
        Vec2 over;        // UI point under the pointer
        float notches;    // positive: away from the user
        float content_y;  // local y of the content afterwards
    };
    // A notch is worth 96 units, and fractions count in proportion: half a notch gives 48. Five
    // notches would be 480 and are held at 200; two the other way would be -192 and are held at 0.
    for (const Case c : {Case{"one notch towards the user", {300, -200}, -1, 96},
                         Case{"a precise half notch", {300, -150}, -0.5f, 48},
                         Case{"past the bottom end", {300, -200}, -5, 200},
                         Case{"away from the user at the top", {300, -200}, 2, 0},
                         Case{"over no scroll view", {-150, 0}, -1, 0}}) {
        at("/ui/list/content").set_local_position({0, 0, 0});
        calls().clear();
        // push_wheel carries no position, so the pointer has to be moved over the target first;
        // both are handled in the same frame.
        push_pointer_move(ui_to_screen(c.over));
        push_wheel(c.notches);
        engine_.step_frame();
        EXPECT_NEAR(at("/ui/list/content").local_position().y, c.content_y, 1e-3f) << c.name;
        EXPECT_TRUE(calls().empty()) << c.name;
    }
}

TEST_F(ButtonsTest, AScrollBarShowsTheVisibleShareAndThePlaceOfALongContentAndHidesWhenItFits) {
    // The content is 400 units tall over a clip rectangle of 200 from y -100 down to -300.
    Object& bar = at("/ui/list_bar");
    struct Case {
        const char* name;
        float content_y;
        float bar_y;
    };
    // Half of the content shows, so the bar takes half of the 200 units: 100. Its middle then runs
    // from -150 to -250 while the content goes from 0 to 200, half a unit for each unit scrolled;
    // at 100 it stands at -150 - 50 = -200.
    for (const Case c :
         {Case{"at the top", 0, -150}, Case{"half way", 100, -200}, Case{"at the end", 200, -250}}) {
        at("/ui/list/content").set_local_position({0, c.content_y, 0});
        // The bar follows the content when a frame is stepped, not when the position is set.
        engine_.step_frame();
        ASSERT_TRUE(bar.active_self()) << c.name;
        EXPECT_NEAR(bar.get_component<UITexture>()->height, 100, 1e-3f)
            << c.name << ": half the content shows";
        EXPECT_NEAR(bar.local_position().y, c.bar_y, 1e-3f) << c.name;
        EXPECT_EQ(bar.local_position().x, 360) << c.name;
    }
    // Inactive rows no longer count towards the content's height, which brings it down to what the
    // clip rectangle holds.
    for (const char* item : {"/ui/list/content/item_2", "/ui/list/content/item_3"})
        at(item).set_active(false);
    at("/ui/list/content").set_local_position({0, 0, 0});
    engine_.step_frame();
    EXPECT_FALSE(bar.active_self()) << "two rows fit";
}

TEST_F(ButtonsTest, ATapFocusesATextInputWhichTakesTypingUntilAPressElsewhere) {
    auto* input = at("/ui/field").get_component<UIInput>();
    push_text("lost");  // not focused yet
    engine_.step_frame();
    tap_at({-250, 500});
    ASSERT_TRUE(input->focused());
    push_text("한글");
    push_text("♥");
    engine_.step_frame();
    // One press takes away one whole character: the heart goes, though it is three bytes long in
    // UTF-8. The second frame, before the key is released, must not remove another.
    push_key(Key::backspace, true);
    engine_.step_frame();
    push_key(Key::backspace, false);
    engine_.step_frame();
    EXPECT_EQ(input->value, "ab한글");
    EXPECT_EQ(at("/ui/field/text").get_component<UILabel>()->text, "ab한글");

    // The press alone ends the focus; no release is sent.
    push_pointer_down(ui_to_screen({300, -600}));
    engine_.step_frame();
    EXPECT_FALSE(input->focused());
    push_text("x");
    engine_.step_frame();
    EXPECT_EQ(input->value, "ab한글");
}

TEST_F(ButtonsTest, ATextInputTakesUpToItsCharacterLimit) {
    auto* input = at("/ui/field").get_component<UIInput>();
    input->character_limit = 5;
    tap_at({-250, 500});
    // The limit counts characters and not bytes: "ab면접 " is 5 characters but 9 bytes of UTF-8.
    push_text("면접 잘");  // "ab" + 4 characters: the last one is dropped
    engine_.step_frame();
    EXPECT_EQ(input->value, "ab면접 ");
    push_text("x");
    engine_.step_frame();
    EXPECT_EQ(input->value, "ab면접 ");
}

TEST_F(ButtonsTest, EnterEndsTheFocusOfATextInput) {
    auto* input = at("/ui/field").get_component<UIInput>();
    tap_at({-250, 500});
    push_key(Key::enter, true);
    engine_.step_frame();
    EXPECT_FALSE(input->focused());
}

TEST_F(ButtonsTest, TheRunnerFindsTapPointsAndTextsOfUIObjects) {
    Vec2 point;
    ASSERT_TRUE(ui_tap_point(at("/ui/front"), point));
    // The UI point (100, 0) in screen pixels: on a 720 by 1280 screen that is 360 + 100 and 640.
    EXPECT_EQ(point, (Vec2{460, 640}));
    EXPECT_FALSE(ui_tap_point(at("/recorder"), point));

    std::string text;
    ASSERT_TRUE(ui_label_text(at("/ui/field"), text));
    EXPECT_EQ(text, "ab");
    EXPECT_FALSE(ui_label_text(at("/ui/front"), text));
}

}  // namespace
}  // namespace engine
