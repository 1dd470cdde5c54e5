// The menu "3_select" from the shipped scene file, headless in this process: the carousel with its
// arrows and swipes, the focus and the go / no-go question, the countdown and what it hands to the
// card play screen through Statics, the escape key level by level, the arrow keys, the quit dialog,
// the notice and settings panels, the labelled top bar and its favourites button, and the close
// button's place kept across visits.
#include "menu/scene_manager_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "data/statics.h"
#include "menu/subfuncs_select.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "present/fhd_corrector_xs.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"

namespace {

using engine::Key;
using engine::Vec2;
using engine::Vec3;
using MODE = SceneManager_select::MODE;
using Category = Statics::CARD_CATEGORY;

// The fixture drives the menu through the driver's taps, swipes and keys and reads the results
// from the SceneManager_select component, the scene's objects, the log and Statics. Time runs in
// frames of 1/60 s, so a wait is checked as a range of a few frames. Statics is what one scene
// leaves for the next: the constructor sets it to the values of a first visit, and tests of later
// visits fill it themselves or let the menu do so. Whatever has to be in the store or in Statics
// when the menu starts is set before open().
constexpr const char* card_btn = "/ui/uis/card_select_btn";
constexpr const char* btn_go = "/ui/uis/ask_anchor/go_next_ask/btn_Go";
constexpr const char* btn_no_go = "/ui/uis/ask_anchor/go_next_ask/btn_noGo";
constexpr const char* play_request = "load_scene(\"4_cardPlay\")";
const char* const titles[] = {"사랑(커플)", "사랑(싱글)", "직업/돈", "오늘의 운세", "이달의 운세"};
const char* const faces[] = {"love_couple", "love_single", "wealth", "day", "month"};

class MenuScreen : public ::testing::Test {
  protected:
    MenuScreen() {
        test_support::register_app_components();
        // Members are built before this body runs, so statics_ already exists when these values
        // are overwritten.
        Statics::last_selected_index = 0;
        Statics::last_btnX_pos = {0, 0, 0};
        Statics::target_card_category = Category::LOVE_COUPLE;
        Statics::is_just_liked_this_card = false;
        Statics::just_liked_index.reset();
    }

    // Opens the menu on a screen of the size given and runs its entry (0.5 s) and the 0.28 s to the
    // recording of the close button.
    void open(int width = 720, int height = 1280) {
        // emplace ends a driver left from an earlier call first, so a test may open the menu
        // several times, as the loops over screen sizes do.
        driver_.emplace(data_.path(), width, height);
        driver_->load("3_select");
        driver_->step_seconds(0.6);
    }
    test_support::SceneDriver& d() { return *driver_; }
    static SceneManager_select& menu() {
        return *test_support::SceneDriver::at("/0_SceneManager").get_component<SceneManager_select>();
    }
    static engine::Object& at(const char* path) { return test_support::SceneDriver::at(path); }
    static std::string shown_text() { return menu().label_menu_info->text; }
    // The face on show is known by the name of the card renderer's first material.
    static std::string shown_face() { return menu().menu_card_renderer->materials.at(0)->name; }
    // The index the text and the face on show belong to; -1 when they disagree or match none.
    static int shown_index() {
        const SceneManager_select& m = menu();
        for (int i = 0; i < 5; ++i) {
            const Card_select_item_manager& item = *m.card_menu_items.at(i);
            // Text and face are compared together, so a step that changed only one of them gives
            // -1 and not a plausible index.
            if (shown_text() == item.title_kr + "\r\n\r\n" + item.content_kr && shown_face() == faces[i])
                return i;
        }
        return -1;
    }
    static float alpha_of_glow() {
        return menu().focusing_obj->get_component<engine::MeshRenderer>()->materials[0]->color.a;
    }
    // A horizontal swipe of dx pixels over the empty bottom of the screen.
    void swipe_by(float dx) {
        // The start lies half the distance to one side, which centres the swipe: a dx of -72 runs
        // from 36 pixels right of the middle to 36 left of it. Dividing by the pixels per unit
        // keeps dx in pixels on every screen size.
        const Vec2 from = engine::ui_to_screen({-dx / 2 / engine::ui_pixels_per_unit(), -560});
        d().swipe(from, {from.x + dx, from.y});
    }
    void focus() {
        // Works only from the carousel at rest; the 0.6 s let the card, the texts and the question
        // reach their places.
        d().tap(card_btn);
        d().step_seconds(0.6);
    }

    const test_support::ScopedStatics statics_;  // put back afterwards, whatever the screens wrote
    test_support::ScopedDataDir data_;
    std::optional<test_support::SceneDriver> driver_;
};

// [SECTION] the carousel

TEST_F(MenuScreen, ItOpensOnTheFirstCategoryWithItsTitleDescriptionAndFace) {
    open();
    EXPECT_EQ(menu().mode, MODE::SELECT_CARD);
    EXPECT_EQ(shown_index(), 0);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the title and a blank line.
    EXPECT_EQ(shown_text().rfind(std::string(titles[0]) + "\r\n\r\n", 0), 0u);
    EXPECT_FLOAT_EQ(menu().menu_card_obj()->local_position().y, 21.08f);
    EXPECT_FLOAT_EQ(menu().menu_card_obj()->local_position().z, 28.8f);
    EXPECT_EQ(menu().uis_root_obj->local_scale(), (Vec3{1, 1, 1}));
}

TEST_F(MenuScreen, TheItemsAreTheFiveCategoriesInOrderEachWithATwoOrThreeSentenceText) {
    open();
    ASSERT_EQ(menu().card_menu_items.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Card_select_item_manager& item = *menu().card_menu_items[i];
        // The enum value has to equal the item's index, since the index and the category are both
        // handed on at the end of the countdown.
        EXPECT_EQ(static_cast<int>(item.card_category), i);
        EXPECT_EQ(item.title_kr, titles[i]);
        // Counting bytes works for Korean text, because no byte of a multi-byte UTF-8 character
        // equals '.'.
        const auto sentences = std::count(item.content_kr.begin(), item.content_kr.end(), '.');
        EXPECT_TRUE(sentences == 2 || sentences == 3) << item.content_kr;
    }
}

TEST_F(MenuScreen, TheArrowsStepThroughTheCategoriesAndWrapAroundBothWays) {
    open();
    for (const int expected : {1, 2, 3, 4, 0}) {
        d().tap("/ui/uis/btnRight");
        EXPECT_EQ(shown_index(), expected);
    }
    // Six steps from index 0: one full round backwards and then a second wrap from 0 to 4.
    for (const int expected : {4, 3, 2, 1, 0, 4}) {
        d().tap("/ui/uis/btnLeft");
        EXPECT_EQ(shown_index(), expected);
    }
}

// dx is in pixels, negative to the left; shown is the index after all swipes so far, since the
// cases run on one menu without a reset.
struct SwipeCase {
    float dx;
    int shown;
};

TEST_F(MenuScreen, OnA1080PixelWideScreenASwipeStepsFrom72PixelsAndTheDirectionIsTheFingers) {
    open(1080, 2340);
    // 71 pixels either way change nothing, while 72 step once. Longer swipes also step just once:
    // 300 goes from 1 to 0, and -400 wraps from 4 to 0.
    for (const SwipeCase c : {SwipeCase{-71, 0}, SwipeCase{71, 0}, SwipeCase{-72, 1}, SwipeCase{-72, 2},
                              SwipeCase{72, 1}, SwipeCase{300, 0}, SwipeCase{72, 4}, SwipeCase{-400, 0}}) {
        swipe_by(c.dx);
        EXPECT_EQ(shown_index(), c.shown) << "after a swipe of " << c.dx << " pixels";
    }
}

TEST_F(MenuScreen, ASwipeThatStartsOnTheMenuCardIsADragThatStepsAndDoesNotFocus) {
    open(1080, 2340);
    const Vec2 on_card = test_support::SceneDriver::point_of(card_btn);
    d().swipe(on_card, {on_card.x - 72, on_card.y});
    EXPECT_EQ(shown_index(), 1);
    // One pixel short of a step, yet still not a tap: the index stays and the card is not focused.
    d().swipe(on_card, {on_card.x - 71, on_card.y});
    EXPECT_EQ(shown_index(), 1);
    EXPECT_EQ(menu().mode, MODE::SELECT_CARD);
    EXPECT_EQ(d().count("focus card!!"), 0u);
}

TEST_F(MenuScreen, SwipesDoNothingWhileTheFavouritesPanelIsOpen) {
    open();
    // The root is switched on directly, so the swipes are refused because of its active state and
    // not because of anything its button does.
    at("/ui/like_history_manager/root").set_active(true);
    swipe_by(-200);
    EXPECT_EQ(shown_index(), 0);
    at("/ui/like_history_manager/root").set_active(false);
    swipe_by(-200);
    EXPECT_EQ(shown_index(), 1);
}

// [SECTION] focus

TEST_F(MenuScreen, ATapOnTheCardFocusesItAndBringsTheQuestionIn) {
    open();
    focus();
    const SceneManager_select& m = menu();
    EXPECT_EQ(m.mode, MODE::FOCUS_CARD);
    EXPECT_EQ(d().count("focus card!!"), 1u);
    // From its rest at y 21.08 and z 28.8 the card moves by 1.2 in y and 7 in z.
    EXPECT_FLOAT_EQ(m.menu_card_obj()->local_position().y, 19.88f);
    EXPECT_FLOAT_EQ(m.menu_card_obj()->local_position().z, 21.8f);
    EXPECT_EQ(m.btnLeft->local_position().x, -588);
    EXPECT_EQ(m.btnRight->local_position().x, 588);
    EXPECT_EQ(m.label_menu_info->object().local_position().y, -700);
    EXPECT_FLOAT_EQ(m.go_next_ask_objs->local_position().y, 12.8f);
    EXPECT_FLOAT_EQ(alpha_of_glow(), 1);
    // The arrow's own looping animation has to be off, or it would go on writing the position and
    // pull the arrow back from -588.
    EXPECT_FALSE(m.btnLeft->get_component<engine::TweenPosition>()->enabled());
}

TEST_F(MenuScreen, WhileACardIsFocusedArrowsAndSwipesAreRefused) {
    open();
    focus();
    // The handlers are called directly because the arrows have moved away from where a tap would
    // find them; the refusal has to come from the handlers.
    menu().onClick_right();
    menu().onClick_left();
    swipe_by(-300);
    EXPECT_EQ(shown_index(), 0);
}

TEST_F(MenuScreen, TheNoGoAnswerUnfocusesAndTheCardTakesNoTapFor038Seconds) {
    open();
    focus();
    d().tap(btn_no_go);
    EXPECT_EQ(menu().mode, MODE::SELECT_CARD);
    EXPECT_EQ(d().count("unfocus card!!"), 1u);
    d().step_seconds(0.25);  // 0.28 s after the answer
    d().tap(card_btn);
    EXPECT_EQ(menu().mode, MODE::SELECT_CARD) << "the card took a tap within 0.38 s";
    d().step_seconds(0.7);  // the text's return starts 0.38 s after the answer and takes 0.58 s
    const SceneManager_select& m = menu();
    // At least 0.28 + 0.7 = 0.98 s have passed since the answer, just over the 0.38 + 0.58 = 0.96
    // s that the slowest return needs.
    EXPECT_FLOAT_EQ(m.menu_card_obj()->local_position().y, 21.08f);
    EXPECT_FLOAT_EQ(m.menu_card_obj()->local_position().z, 28.8f);
    EXPECT_FLOAT_EQ(m.go_next_ask_objs->local_position().y, -400);
    EXPECT_FLOAT_EQ(m.label_menu_info->object().local_position().y, -168);
    EXPECT_FLOAT_EQ(alpha_of_glow(), 0);
    EXPECT_TRUE(m.btnLeft->get_component<engine::TweenPosition>()->enabled());
    // The arrow swings between two places once its animation is on again, so only a range can be
    // checked.
    const float x = m.btnLeft->local_position().x;
    EXPECT_TRUE(x <= -228 && x >= -238) << "the arrow's own animation goes on at " << x;
    d().tap(card_btn);
    EXPECT_EQ(menu().mode, MODE::FOCUS_CARD);
}

// [SECTION] go and the countdown

TEST_F(MenuScreen, GoCountsDownThreeTwoOneAndHandsTheChoiceToTheCardPlayScreen) {
    // Left over as if from an earlier visit, to show that going on from the menu clears the
    // favourite.
    Statics::is_just_liked_this_card = true;
    Statics::just_liked_index = "131964246000000000@3@별@True";
    open();
    d().tap("/ui/uis/btnRight");
    d().tap("/ui/uis/btnRight");
    focus();
    d().tap(btn_go);
    const std::int64_t go = engine::frame_count();
    // Both the countdown object and its label are checked, because the label could hold the right
    // text while hidden.
    const auto shows = [&](const char* text) {
        return at("/ui/uis/countdown").active_self() &&
               menu().labelCounting_obj->get_component<engine::UILabel>()->text == text;
    };
    EXPECT_TRUE(shows("3"));
    d().tap(btn_go);  // a second tap on go is ignored
    // Each number stays for 2 s, 120 frames, so the checks stand one frame before and one after
    // the first change, and just after the second.
    d().step_to(go + 119);
    EXPECT_TRUE(shows("3"));
    d().step_to(go + 121);
    EXPECT_TRUE(shows("2"));
    d().step_to(go + 241);
    EXPECT_TRUE(shows("1"));
    EXPECT_EQ(Statics::target_card_category, Category::LOVE_COUPLE) << "nothing is written before the end";
    const std::int64_t written = d().frame_of("WEALTH");
    // Three numbers of 120 frames make 360, with a small margin for the frame in which the tap was
    // taken.
    EXPECT_GE(written - go, 359);
    EXPECT_LE(written - go, 362);
    EXPECT_EQ(Statics::target_card_category, Category::WEALTH);
    EXPECT_EQ(Statics::last_selected_index, 2);
    EXPECT_FALSE(Statics::is_just_liked_this_card);
    EXPECT_EQ(Statics::just_liked_index, std::optional<std::string>(""));
    // The menu's last frame, before the card play screen replaces it.
    Vec3 uis_scale;
    float card_y = 0, copyright_y = 0;
    // The values are read before each step, so when the scene changes they still hold the menu's
    // last frame; afterwards menu() would have no object to find. The limit of 60 frames keeps the
    // loop from running on if the change never comes.
    for (int i = 0; i < 60 && engine::active_scene_name() == "3_select"; ++i) {
        uis_scale = menu().uis_root_obj->local_scale();
        card_y = menu().menu_card_obj()->local_position().y;
        copyright_y = at("/ui/top/btnCopyright").local_position().y;
        d().step();
    }
    EXPECT_EQ(engine::active_scene_name(), "4_cardPlay");
    const std::int64_t request = d().frame_of(play_request);
    // 0.39 x 60 = 23.4, so the first frame at or past the wait is the 24th.
    EXPECT_GE(request - written, 24);  // 0.39 s
    EXPECT_LE(request - written, 25);
    // One request and one written category show that the second tap on go did not start a second
    // countdown.
    EXPECT_EQ(d().count(play_request), 1u);
    EXPECT_EQ(d().count("WEALTH"), 1u);
    EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "3_select");
    // The leaving animation has finished by then: the widgets are scaled away, the card has risen
    // from 19.88 to 48 and the notice button stands at 700.
    EXPECT_EQ(uis_scale, (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(card_y, 48);
    EXPECT_EQ(copyright_y, 700);
}

TEST_F(MenuScreen, EscapeDuringTheCountdownUnfocusesAndTheCardOnShowAtTheEndIsTheOneChosen) {
    open();
    focus();
    d().tap(btn_go);
    d().step_seconds(1);
    d().key(Key::escape, true);
    d().step();
    d().key(Key::escape, false);
    d().step();
    EXPECT_EQ(menu().mode, MODE::SELECT_CARD);
    // Escape gives the carousel back but does not stop the countdown, so the index still matters:
    // from 0 this wraps to 4, and MONTH is what gets written.
    d().tap("/ui/uis/btnLeft");
    EXPECT_EQ(shown_index(), 4);
    (void)d().frame_of(play_request);
    EXPECT_EQ(Statics::target_card_category, Category::MONTH);
    EXPECT_EQ(Statics::last_selected_index, 4);
}

// [SECTION] escape, the quit dialog and the notice panel

TEST_F(MenuScreen, EscapeOpensTheQuitDialogWhichANoClosesAndAYesQuits) {
    open();
    d().key(Key::escape, true);
    d().step();
    d().key(Key::escape, false);
    d().step_seconds(0.4);
    EXPECT_EQ(menu().exit_obj->local_scale(), (Vec3{1, 1, 1}));
    d().key(Key::escape, true);  // the dialog is shown: nothing happens
    d().step();
    d().key(Key::escape, false);
    d().step();
    // Without a running tween the second press has neither closed the dialog nor started its
    // opening again.
    EXPECT_FALSE(engine::tween::is_tweening(*menu().exit_obj));
    d().tap("/ui/exit_dialog/btn_no");
    d().step_seconds(0.4);
    EXPECT_EQ(menu().exit_obj->local_scale(), (Vec3{0, 0, 0}));
    d().tap("/ui/top/btnX");
    d().step_seconds(0.4);
    EXPECT_EQ(menu().exit_obj->local_scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(d().count("quit"), 0u);
    d().tap("/ui/exit_dialog/btn_yes");  // the scripted runs show that the run then ends
    EXPECT_EQ(d().count("quit"), 1u);
}

TEST_F(MenuScreen, TheQuitDialogTakesNoTapsWhileItIsHidden) {
    open();
    // The hidden dialog is still in the scene at scale zero; the tap has to reach the card and not
    // one of the dialog's buttons.
    d().tap(card_btn);
    EXPECT_EQ(menu().mode, MODE::FOCUS_CARD);
    EXPECT_EQ(d().count("quit"), 0u);
}

TEST_F(MenuScreen, TheNoticeButtonOpensTheNoticePanelAndItsCloseButtonClosesIt) {
    open();
    d().tap("/ui/top/btnCopyright");
    EXPECT_TRUE(at("/ui/notice").active_self());
    d().tap("/ui/notice/btn_close");
    EXPECT_FALSE(at("/ui/notice").active_self());
}

TEST_F(MenuScreen, TheGearButtonOpensTheSettingsPanelWhichItsCloseButtonOrEscapeCloses) {
    open();
    d().tap("/ui/top/btnCopyright/btn_settings");
    EXPECT_TRUE(at("/ui/settings").active_self());
    // The gear is a child of the notice button, so this also shows that the tap did not reach the
    // parent.
    EXPECT_FALSE(at("/ui/notice").active_self()) << "a panel of its own";
    d().tap("/ui/settings/btn_close");
    EXPECT_FALSE(at("/ui/settings").active_self());
    d().tap("/ui/top/btnCopyright/btn_settings");
    d().key(Key::escape, true);
    d().step();
    d().key(Key::escape, false);
    // 30 frames are 0.5 s, longer than the 0.3 s after which a held key would open the quit
    // dialog.
    d().step(30);
    EXPECT_FALSE(at("/ui/settings").active_self());
    EXPECT_EQ(menu().exit_obj->local_scale(), (Vec3{0, 0, 0})) << "a short press closes only the panel";
}

// The screen rectangle of an object's hit box, in pixels.
engine::UIRect hit_box_on_screen(const engine::Object& o) {
    const auto* box = o.get_component<engine::BoxCollider>();
    const engine::Mat4 to_ui = engine::ui_transform(o);
    std::array<Vec2, 4> corners;
    std::size_t k = 0;
    for (const float sx : {-0.5f, 0.5f})
        for (const float sy : {-0.5f, 0.5f}) {
            // Each corner is the centre plus or minus half the size, so a box 100 wide gives
            // offsets of -50 and 50. The corners are transformed one by one and then enclosed,
            // which also holds for scaled parents. The object must have a BoxCollider, as the
            // pointer is used unchecked.
            const Vec3 p = to_ui.transform_point(box->center + Vec3{sx * box->size.x, sy * box->size.y, 0});
            corners[k++] = engine::ui_to_screen({p.x, p.y});
        }
    return engine::ui_bounds(corners);
}

// In UI units, unlike the pixels of hit_box_on_screen, so results of the two must not be compared
// with each other.
engine::UIRect widget_rect(const engine::Object& o) {
    return engine::ui_bounds(o.get_component<engine::UIWidget>()->ui_corners());
}

TEST_F(MenuScreen, TheTopBarButtonsAreLabelledThumbSizedAndEachOpensItsOwnThing) {
    engine::store().set_string("like_json", R"({"like_arraylist":["131964246000000000@3@별@True"]})");
    struct Button {
        const char* path;
        const char* icon;  // the child that draws the icon
        const char* label;
    };
    // Listed from left to right, because the overlap check below compares each button with the one
    // before it.
    const Button buttons[] = {{"/ui/top/btn_like_history", "icon", "즐겨찾기"},
                              {"/ui/top/btnCopyright", "icon", "알림"},
                              {"/ui/top/btnCopyright/btn_library", "over", "카드 사전"},
                              {"/ui/top/btnCopyright/btn_settings", "icon", "설정"}};
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        open(width, height);
        // The same share of the height on every screen: on 1080 x 2340 it is 44 x 2340 / 960 =
        // 107.25 pixels.
        const float thumb_px = 44.0f * static_cast<float>(height) / 960;  // 44 px on 540 x 960
        std::optional<engine::UIRect> previous;
        for (const Button& b : buttons) {
            const engine::Object& button = at(b.path);
            const engine::Object& label = *button.find_child("label");
            EXPECT_EQ(label.get_component<engine::UILabel>()->text, b.label);
            EXPECT_LT(widget_rect(label).y_max, widget_rect(*button.find_child(b.icon)).y_min + 1)
                << b.path << ": the label sits under the icon";
            const engine::UIRect box = hit_box_on_screen(button);
            EXPECT_GE(box.x_max - box.x_min, thumb_px) << b.path;
            EXPECT_GE(box.y_max - box.y_min, thumb_px) << b.path;
            EXPECT_GE(box.x_min, 0) << b.path << ": whole on the screen";
            EXPECT_GE(box.y_min, 0) << b.path;
            if (previous)
                EXPECT_LE(previous->x_max, box.x_min + 0.5f) << b.path << ": clear of the one before";
            previous = box;
        }
        d().tap("/ui/top/btn_like_history");
        EXPECT_TRUE(at("/ui/like_history_manager/root").active_self());
        // Each panel is closed before the next button is tapped, since an open one would lie in
        // the way.
        at("/ui/like_history_manager").send_message("onClick_unshow");
        d().tap("/ui/top/btnCopyright");
        EXPECT_TRUE(at("/ui/notice").active_self());
        menu().onClick_unshow_copyrights();
        d().tap("/ui/top/btnCopyright/btn_settings");
        EXPECT_TRUE(at("/ui/settings").active_self());
        menu().onClick_unshow_settings();
        // Last in the round because it leaves the menu; the next round opens it afresh with a new
        // driver.
        d().tap("/ui/top/btnCopyright/btn_library");
        EXPECT_GE(d().frame_of("load_scene(\"6_library\")"), 0);
    }
}

TEST_F(MenuScreen, TheOfflineNoticeShowsOnlyWhenTheStartWentOnWithoutTheCardServer) {
    open();
    EXPECT_FALSE(at("/ui/top/offline_notice").active_self());
    Statics::is_reading_offline = true;
    // Opened again, because the flag is set before the menu starts, as the intro does it.
    open();
    EXPECT_TRUE(at("/ui/top/offline_notice").active_self());
    EXPECT_EQ(at("/ui/top/offline_notice/label").get_component<engine::UILabel>()->text, "오프라인");
    Statics::is_reading_offline = false;
}

TEST_F(MenuScreen, TheArrowKeysStepTheCarouselWhileNothingCoversIt) {
    open();
    // One frame down and one up, so two presses of the same key in a row count as two.
    const auto press = [&](Key k) {
        d().key(k, true);
        d().step();
        d().key(k, false);
        d().step();
    };
    press(Key::right);
    EXPECT_EQ(shown_index(), 1);
    press(Key::left);
    // From 1 the first press goes to 0 and the second wraps to 4, the index that has to stay
    // through all the checks below.
    press(Key::left);
    EXPECT_EQ(shown_index(), 4) << "wrapping as the arrows do";
    for (const char* cover : {"/ui/notice", "/ui/settings"}) {
        at(cover).set_active(true);
        press(Key::right);
        EXPECT_EQ(shown_index(), 4) << cover;
        at(cover).set_active(false);
    }
    // The quit dialog is shown by its scale and not by being active, so it is opened through its
    // handler and given 0.4 s to grow.
    menu().onClick_escape();
    d().step_seconds(0.4);
    press(Key::right);
    EXPECT_EQ(shown_index(), 4) << "the quit dialog";
    menu().onClick_escape_no();
    d().step_seconds(0.4);
    focus();
    press(Key::right);
    EXPECT_EQ(shown_index(), 4) << "a focused card";
}

TEST_F(MenuScreen, EscapeHeldClosesTheNoticePanelAndOnlyAfter03SecondsOpensTheQuitDialog) {
    open();
    d().tap("/ui/top/btnCopyright");
    // The key is never released: the first frame closes the panel, and the hold alone has to bring
    // the dialog.
    d().key(Key::escape, true);
    d().step();
    const std::int64_t closed = engine::frame_count();
    EXPECT_FALSE(at("/ui/notice").active_self());
    while (!engine::tween::is_tweening(*menu().exit_obj) && engine::frame_count() < closed + 60) d().step();
    // 0.3 s are 18 frames, and up to two more are allowed.
    EXPECT_GE(engine::frame_count() - closed, 18) << "the quit dialog came before the 0.3 s wait";
    EXPECT_LE(engine::frame_count() - closed, 20);
}

TEST_F(MenuScreen, EscapeHeldUnfocusesTheCardAndOnlyAfter018SecondsOpensTheQuitDialog) {
    open();
    focus();
    d().key(Key::escape, true);
    d().step();
    const std::int64_t unfocused = engine::frame_count();
    EXPECT_EQ(menu().mode, MODE::SELECT_CARD);
    while (!engine::tween::is_tweening(*menu().exit_obj) && engine::frame_count() < unfocused + 60)
        d().step();
    // 0.18 x 60 = 10.8, so the dialog can start at the 11th frame at the earliest.
    EXPECT_GE(engine::frame_count() - unfocused, 11);
    EXPECT_LE(engine::frame_count() - unfocused, 13);
}

// Stands in for the favourites panel's component: counts the close requests and closes its root.
class PanelStandIn : public engine::Component {
  public:
    int closes = 0;
    void onClick_unshow() {
        ++closes;
        test_support::SceneDriver::at("/ui/like_history_manager/root").set_active(false);
    }
    static void describe(engine::TypeBuilder<PanelStandIn>& t) {
        // Registered under the name that is sent as a message, so the menu's close request reaches
        // this component without knowing its type.
        t.handler("onClick_unshow", &PanelStandIn::onClick_unshow);
    }
};

TEST_F(MenuScreen, EscapeHeldClosesAnOpenFavouritesPanelAndOnlyAfter03SecondsOpensTheQuitDialog) {
    engine::register_component<PanelStandIn>("PanelStandIn");
    open();
    auto* panel = at("/ui/like_history_manager").add_component<PanelStandIn>();
    at("/ui/like_history_manager/root").set_active(true);
    d().key(Key::escape, true);
    d().step();
    const std::int64_t closed = engine::frame_count();
    EXPECT_EQ(panel->closes, 1);
    while (!engine::tween::is_tweening(*menu().exit_obj) && engine::frame_count() < closed + 60) d().step();
    EXPECT_GE(engine::frame_count() - closed, 18);
    EXPECT_LE(engine::frame_count() - closed, 20);
    // The key has been down all along, yet the panel was asked to close just once.
    EXPECT_EQ(panel->closes, 1);
}

TEST_F(MenuScreen, TheRKeyHeldForHalfASecondReloadsTheMenuOnceAndAPressDoesNot) {
    open();
    d().key(Key::r, true);
    d().step();
    d().key(Key::r, false);
    // A whole second after the release, so a reload that was merely delayed would be seen too.
    d().step(60);
    EXPECT_EQ(d().count("load_scene(\"3_select\")"), 0u) << "a press of one frame";
    d().key(Key::r, true);
    // Half a second is 30 frames: after 29 nothing has happened, and the next one reloads.
    d().step(29);
    EXPECT_EQ(d().count("load_scene(\"3_select\")"), 0u) << "held a frame short";
    d().step();
    EXPECT_EQ(d().count("load_scene(\"3_select\")"), 1u) << "held for half a second";
    // Two more seconds with the key down would be enough for four further reloads if the new menu
    // began counting the same hold again.
    d().step(120);
    d().key(Key::r, false);
    d().step();
    EXPECT_EQ(d().count("load_scene(\"3_select\")"), 1u)
        << "once per hold, though the menu reloaded under it";
    EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "3_select");
}

// [SECTION] favourites and the top buttons

// The window made taller (540 x 960 to 540 x 1170) while the menu shows: each top-bar button is
// whole on the screen and a press where it now shows reaches it.
TEST_F(MenuScreen, AfterAResizeToATallShapeEachTopBarButtonAnswersWhereItShows) {
    engine::store().set_string("like_json", R"({"like_arraylist":["131964246000000000@3@별@True"]})");
    open(540, 960);
    engine::set_screen_size(540, 1170);
    // A few frames for the top bar to be placed anew for the changed shape.
    d().step(3);
    const auto inside = [](const char* path) {
        // The point a tap would be sent to; it has to lie more than 20 pixels inside the 540 x
        // 1170 window.
        const engine::Vec2 p = test_support::SceneDriver::point_of(path);
        EXPECT_TRUE(p.x > 20 && p.x < 520 && p.y > 20 && p.y < 1150)
            << path << " answers at " << p.x << ", " << p.y;
    };
    inside("/ui/top/btnCopyright");
    d().tap("/ui/top/btnCopyright");
    EXPECT_TRUE(menu().copyRight_objs->active_self()) << "the notice panel";
    // The notice panel has to be gone before the next button is tried, as it would cover the top
    // bar.
    menu().onClick_unshow_copyrights();
    inside("/ui/top/btn_like_history");
    d().tap("/ui/top/btn_like_history");
    EXPECT_TRUE(at("/ui/like_history_manager/root").active_self()) << "the favourites panel";
    at("/ui/like_history_manager").send_message("onClick_unshow");
    d().step();
    inside("/ui/top/btnX");
    d().tap("/ui/top/btnX");
    d().step(30);
    EXPECT_EQ(menu().exit_obj->local_scale(), (Vec3{1, 1, 1})) << "the quit dialog";
}

TEST_F(MenuScreen, WithFavouritesTheHistoryButtonShowsAndTheNoticeButtonStandsBesideIt) {
    engine::store().set_string("like_json", R"({"like_arraylist":["131964246000000000@3@별@True"]})");
    open();
    // ASSERT, because the size is read through it on the next line.
    ASSERT_TRUE(menu().like_cards_infos);
    EXPECT_EQ(menu().like_cards_infos->size(), 1u);
    EXPECT_TRUE(at("/ui/top/btn_like_history").active_self());
    const float gap = at("/0_SceneManager").get_component<SubFuncs_select>()->copyright_btn_gap;
    EXPECT_EQ(gap, 96) << "room for the labelled buttons";
    EXPECT_FLOAT_EQ(at("/ui/top/btnCopyright").local_position().x,
                    at("/ui/top/btn_like_history").local_position().x + gap);
    EXPECT_FLOAT_EQ(at("/ui/top/btn_like_history").local_position().y, 600);
    EXPECT_FLOAT_EQ(at("/ui/top/btnCopyright").local_position().y, 595.8f);
}

TEST_F(MenuScreen, BracketsInsideTheTextsOfFavouritesDoNotCountAsNesting) {
    // The name holds 100 opening brackets, an escaped quote and 100 opening braces. A scan for
    // nesting that took the escaped quote for the end of the string would count the braces after
    // it as 100 levels.
    const std::string name = std::string(100, '[') + "\\\"" + std::string(100, '{');
    engine::store().set_string("like_json",
                               R"({"like_arraylist":["131964246000000000@3@)" + name + R"(@True"]})");
    open();
    EXPECT_TRUE(at("/ui/top/btn_like_history").active_self());
}

TEST_F(MenuScreen, WithoutFavouritesTheNoticeButtonKeepsItsOwnPlace) {
    open();
    EXPECT_FALSE(menu().like_cards_infos);
    EXPECT_FALSE(at("/ui/top/btn_like_history").active_self());
    EXPECT_EQ(at("/ui/top/btnCopyright").local_position().x, -296);
}

TEST_F(MenuScreen, StoredFavouritesThatDoNotDecodeOpenTheMenuWithoutTheHistoryButtonAndStayStored) {
    // 30000 levels of nesting, used once as the whole text and once as the value of the list, so
    // depth is tried both at the top and inside the expected key.
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    for (const std::string& text :
         {std::string("{\"like_arraylist\":[\"131964246"), std::string("not json at all"),
          std::string(R"({"like_arraylist":["garbage","1@x@별@True",7]})"),
          std::string(R"({"like_arraylist":["garbage","x@2@별@True"]})"), deep,
          "{\"like_arraylist\":" + deep + "}"}) {
        SCOPED_TRACE(text.substr(0, 60));
        engine::store().set_string("like_json", text);
        open();
        EXPECT_FALSE(at("/ui/top/btn_like_history").active_self());
        EXPECT_EQ(shown_index(), 0);
        // The text that could not be read is left as it was, not replaced by an empty list.
        EXPECT_EQ(engine::store().get_string("like_json", "nothing"), text);
        driver_.reset();
    }
}

TEST_F(MenuScreen, OnTheFirstVisitTheCloseButtonIsCorrectedForTheScreenAndItsPlaceIsRecorded) {
    open(1080, 2340);
    const Vec3 first = at("/ui/top/btnX").local_position();
    EXPECT_NEAR(first.x, 236, 0.5) << "the ratio correction moves it in on a 9:19.5 screen";
    EXPECT_FLOAT_EQ(first.y, 608);
    // The place is recorded after the correction, so a later visit can take it without correcting
    // again.
    EXPECT_EQ(Statics::last_btnX_pos, first);
}

TEST_F(MenuScreen, OnLaterVisitsTheCloseButtonIsPlacedAtTheRecordedPlaceAtOnce) {
    // A place other than zero marks a later visit. Its y differs from the button's own 608 on
    // purpose: only x is taken over, so (250, 700) gives (250, 608).
    Statics::last_btnX_pos = {250, 700, 0};
    // open() is not used here, because the place has to be right straight after the load, before
    // any frame has run.
    driver_.emplace(data_.path(), 1080, 2340);
    driver_->load("3_select");
    EXPECT_EQ(at("/ui/top/btnX").local_position(), (Vec3{250, 608, 0}));
    // The corrector has to be off, or it would shift the x that was already corrected on the first
    // visit.
    EXPECT_FALSE(at("/ui/top/btnX").get_component<FHD_corrector_xs>()->enabled());
    d().step_seconds(0.6);
    EXPECT_EQ(at("/ui/top/btnX").local_position(), (Vec3{250, 608, 0}));
}

TEST_F(MenuScreen, TheCarouselPositionIsKeptWhenTheMenuOpensAgain) {
    open();
    // One step left from 0 wraps to 4, an index that a menu starting from its default would not
    // show.
    d().tap("/ui/uis/btnLeft");
    focus();
    d().tap(btn_go);
    (void)d().frame_of(play_request);
    EXPECT_EQ(Statics::last_selected_index, 4);
    // Loaded on the same driver, so what the first visit wrote to Statics is still there, as in a
    // running app.
    d().load("3_select");
    d().step_seconds(0.6);
    EXPECT_EQ(shown_index(), 4);
    EXPECT_EQ(menu().current_select_index, 4);
}

}  // namespace
