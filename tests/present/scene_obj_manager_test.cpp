/*
 * Exercises the scene and object helper against a real headless engine and a fixture scene named
 * "objects", whose objects the tests address by path. The helper is held const, so what its calls
 * change is found in the engine: scene tree, components, store, loaded assets and tweens. A test
 * calls it, steps frames where the effect needs time, then reads the engine's own state back. Many
 * tests also fix what happens on a missing object or a wrong type, since some calls throw, some
 * return nothing and some do nothing.
 */
#include "present/scene_obj_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/engine.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "support/scoped_data_dir.h"

namespace {

using engine::Object;
using engine::Vec3;

// Answers the click-sound message; counts how often it was asked.
class SoundRecorder : public engine::Component {
  public:
    int plays = 0;
    void play_audio_if_exist() { ++plays; }
    static void describe(engine::TypeBuilder<SoundRecorder>& t) {
        // Binds the message's text to the method, so the sender needs no knowledge of this type.
        t.handler("play_audio_if_exist", &SoundRecorder::play_audio_if_exist);
    }
};

class SceneObjManagerTest : public ::testing::Test {
  protected:
    SceneObjManagerTest() {
        engine::register_component<SoundRecorder>("SoundRecorder");
        engine_.load_scene_now("objects");
        // Set after the scene is loaded, so log_ starts without the lines of the loading; the
        // tests that expect an empty log rely on this.
        engine::set_log_sink([this](std::string_view line) { log_.emplace_back(line); });
    }
    // Runs before the members are destroyed. log_ is destroyed before engine_, so a line logged
    // while the engine shuts down would otherwise be added to a dead vector.
    ~SceneObjManagerTest() override { engine::set_log_sink(nullptr); }

    Object* at(const char* path) { return engine::find_object_by_path(path); }
    std::string names(const std::vector<Object*>& objs) {
        std::string out;
        for (const Object* o : objs) out += (out.empty() ? "" : " ") + o->path();
        return out;
    }

    // Declared before engine_, so it is made first and outlives the engine.
    test_support::ScopedDataDir data_;
    engine::detail::HeadlessEngine engine_{{.assets_dir = TAROT_TEST_DIR "/present/fixtures"}};
    std::vector<std::string> log_;
    const Scene_obj_manager som{};
};

// [SECTION] scenes and the store
TEST_F(SceneObjManagerTest, ThePreviousSceneIsTheOneActiveWhenTheLatestChangeWasRequested) {
    // The direct load in the constructor leaves no previous scene.
    EXPECT_EQ(som.get_previous_sceneName(), std::nullopt);
    engine_.load_scene_now("4_cardPlay");
    som.move_to_scene("5_result");
    EXPECT_EQ(som.get_currentScene(), "4_cardPlay");  // applied at the end of the frame
    engine_.step_frame();
    EXPECT_EQ(som.get_currentScene(), "5_result");
    EXPECT_EQ(som.get_previous_sceneName(), "4_cardPlay");

    engine_.load_scene_now("3_select");
    // The previous scene is the one active at the request, even if it is the same one, and not the
    // last scene with a different name.
    som.move_to_scene("3_select");  // the menu reloading itself
    engine_.step_frame();
    EXPECT_EQ(som.get_previous_sceneName(), "3_select");
    EXPECT_NE(engine::find_object("marker_3_select"), nullptr);
}

TEST_F(SceneObjManagerTest, ASceneChangeUnloadsUnusedAssetsUnlessToldNotTo) {
    (void)engine::load_texture("resources/pics/dot.png");  // loaded and held by nothing
    ASSERT_EQ(engine::loaded_asset_count(), 1u);
    // Neither the unused texture nor the scene on screen changes here, yet the previous scene's
    // name is already set before any frame runs.
    som.move_to_scene_without_unload("3_select");
    EXPECT_EQ(engine::loaded_asset_count(), 1u);
    EXPECT_EQ(som.get_previous_sceneName(), "objects");
    // The unloading happens within the call, while the scene itself changes at the end of the
    // frame.
    som.move_to_scene("5_result");
    EXPECT_EQ(engine::loaded_asset_count(), 0u);
    engine_.step_frame();
    EXPECT_EQ(som.get_currentScene(), "5_result");  // the last request of the frame wins
}

TEST_F(SceneObjManagerTest, StoredBooleansAreTheUpperCaseTexts) {
    // An absent key gives the default back, whichever it is.
    EXPECT_TRUE(som.get_stored_bool("flag", true));
    EXPECT_FALSE(som.get_stored_bool("flag", false));
    for (const char* text : {"true", "True", "FALSE", "yes"}) {
        // A stored text other than "TRUE" reads as false and beats the default: "True" with the
        // default true still gives false.
        engine::store().set_string("flag", text);
        EXPECT_FALSE(som.get_stored_bool("flag", true)) << text;
    }
    som.save_stored_bool("flag", true);
    EXPECT_EQ(engine::store().get_string("flag", ""), "TRUE");
    EXPECT_TRUE(som.get_stored_bool("flag", false));
    som.save_stored_bool("flag", false);
    EXPECT_EQ(engine::store().get_string("flag", ""), "FALSE");
}

TEST_F(SceneObjManagerTest, PlusStoredIntAddsToTheDefaultOfAnAbsentKey) {
    // The key is absent, so 5 + 1 = 6 is stored.
    som.plus_stored_int("count", 5, 1);
    EXPECT_EQ(engine::store().get_int("count", 0), 6);
    // Now 6 is stored and the default no longer counts: 6 - 10 = -4, where the default would have
    // given -5.
    som.plus_stored_int("count", 5, -10);
    EXPECT_EQ(engine::store().get_int("count", 0), -4);
}

// [SECTION] creating and destroying
TEST_F(SceneObjManagerTest, CopyObjCopiesBesideTheOriginalAndNothingKeepsTheEnginesName) {
    Object* t = at("/holder/template");
    // The name "nothing" is a keyword here: the copy keeps the name the engine gives it, with
    // "(Clone)" at the end.
    Object* kept = som.copy_obj(t, "nothing");
    Object* named = som.copy_obj(t, "card_0");
    EXPECT_EQ(kept->name(), "template(Clone)");
    EXPECT_EQ(named->name(), "card_0");
    for (Object* c : {kept, named}) {
        EXPECT_EQ(c->parent(), at("/holder"));
        EXPECT_EQ(c->local_position(), t->local_position());
        EXPECT_EQ(c->local_scale(), t->local_scale());
        EXPECT_EQ(c->tag(), "card");
    }
}

TEST_F(SceneObjManagerTest, CreateObjPutsTheCopyUnderTheGivenParentWithTheTemplatesLocalPlacement) {
    Object* t = at("/holder/template");
    // Local position and scale are carried over unchanged, so under a parent placed elsewhere the
    // copy stands elsewhere in the world.
    Object* c = som.create_obj(t, at("/tree"), "card_7");
    EXPECT_EQ(c->path(), "/tree/card_7");
    EXPECT_EQ(c->local_position(), t->local_position());
    EXPECT_EQ(c->local_scale(), t->local_scale());
    // Without a parent the copy goes beside the template.
    EXPECT_EQ(som.create_obj(t, nullptr, "nothing")->parent(), at("/holder"));
}

TEST_F(SceneObjManagerTest, CreatObjFromTemplateAlwaysNamesTheCopyAndTakesTheWorldPoseOfThePositionObject) {
    Object* spot = at("/holder/spot");
    // Unlike in copy_obj and create_obj, "nothing" is taken as an ordinary name here.
    Object* c = som.creat_obj_from_template(at("/holder/template"), at("/tree"), "nothing", spot);
    EXPECT_EQ(c->name(), "nothing");
    EXPECT_EQ(c->parent(), at("/tree"));
    // World positions are compared with a tolerance, because the pose is converted into the space
    // of another parent and rounding may creep in.
    const Vec3 p = c->position(), q = spot->position();
    EXPECT_NEAR(p.x, q.x, 1e-4f);
    EXPECT_NEAR(p.y, q.y, 1e-4f);
    EXPECT_NEAR(p.z, q.z, 1e-4f);
    // The scale is compared as a local value, unlike the position, and must match exactly.
    EXPECT_EQ(c->local_scale(), spot->local_scale());
    EXPECT_NEAR(c->euler().y, 45, 1e-3f);
}

TEST_F(SceneObjManagerTest, TemplatesComeFromTheResourceFolder) {
    // With no parent and no position object the copy lands at the root of the scene and keeps the
    // template's own local position.
    Object* c = som.creat_obj_from_ResourceFolder("cards/back", nullptr, "back_0", nullptr);
    EXPECT_EQ(c->path(), "/back_0");
    EXPECT_EQ(c->local_position(), (Vec3{1, 2, 3}));
    // A missing template throws, whereas a missing image gives nullptr in the next test.
    EXPECT_THROW(som.creat_obj_from_ResourceFolder("cards/missing", nullptr, "x", nullptr), engine::Error);

    // The second argument names a template to leave out: without "back" only "front" remains of
    // the two, and a name that matches none leaves both.
    const auto all = som.resource_loadALL("cards", "back");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "front");
    EXPECT_EQ(som.resource_loadALL("cards", "none").size(), 2u);
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(som.resource_loadALL("nowhere", "").empty());
    EXPECT_THROW((void)som.resource_loadALL("mixed", ""), engine::Error);  // holds an image
}

TEST_F(SceneObjManagerTest, ImagesComeFromTheResourceFolderOrNothing) {
    const engine::TextureRef dot = som.get_img_in_ResourcesFolder("pics/dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width, 2);
    // The extension may be given or left off; both forms lead to the same texture reference.
    EXPECT_EQ(som.get_img_in_ResourcesFolder("pics/dot.png"), dot);
    EXPECT_EQ(som.get_img_in_ResourcesFolder("pics/none"), nullptr);
    EXPECT_EQ(som.get_img_in_ResourcesFolder("cards/back.json"), nullptr);  // not an image
    EXPECT_EQ(som.get_img_in_ResourcesFolder("../scenes/objects.json"), nullptr);
}

TEST_F(SceneObjManagerTest, DestroyingByNameTellsWhetherThereWasOne) {
    EXPECT_FALSE(som.destroy_obj_byName_ifExist("no_such_object"));
    EXPECT_TRUE(som.destroy_obj_byName_ifExist("lonely"));
    // The object was found by name below another parent, and it is gone right after the call, with
    // no frame in between.
    EXPECT_EQ(at("/only_parent/lonely"), nullptr);
}

TEST_F(SceneObjManagerTest, DestroyingArraysAndTags) {
    som.destroy_objs(std::nullopt);  // a missing array does nothing
    som.destroy_objs(Scene_obj_manager::Objects{at("/twins/x"), at("/twins/y")});
    EXPECT_EQ(at("/twins")->child_count(), 1u);
    // The valid object stands before the null one, so this shows that the whole array is checked
    // before the first object is destroyed.
    EXPECT_THROW(som.destroy_objs(Scene_obj_manager::Objects{at("/tree"), nullptr}), engine::Error);
    EXPECT_NE(at("/tree"), nullptr);  // nothing destroyed by the failed call

    som.destroy_objs_by_tag("card");
    // The template and the spot both stood here, so one call removes all objects with the tag.
    EXPECT_EQ(at("/holder")->child_count(), 0u);
}

TEST_F(SceneObjManagerTest, DestroyInactiveChildObjRemovesEveryInactiveObjectWithWhatIsUnderIt) {
    som.destroy_inactive_childObj(at("/tree"));
    EXPECT_EQ(at("/tree/off"), nullptr);
    // An inactive object below an active one is removed as well, so the walk must go on through
    // active objects.
    EXPECT_EQ(at("/tree/on/off_below"), nullptr);
    EXPECT_NE(at("/tree/on/kept"), nullptr);
    EXPECT_NE(at("/tree/first/middle/target"), nullptr);
}

// [SECTION] finding
TEST_F(SceneObjManagerTest, FindDeepChildPrefersADeepMatchInTheFirstChildAndNeverReturnsTheParent) {
    // The tag tells which "target" was found: the search goes down through the first child before
    // it looks at the next one, so a deep match there wins over a shallower one further on.
    EXPECT_EQ(som.FindDeepChild(at("/tree"), "target")->tag(), "deep");
    EXPECT_EQ(som.FindDeepChild(at("/tree"), "under_off")->name(), "under_off");  // inactive ones count
    // The search starts at the children; the given object's own name does not count.
    EXPECT_EQ(som.FindDeepChild(at("/tree"), "tree"), nullptr);
    EXPECT_EQ(som.FindDeepChild(at("/tree"), "missing"), nullptr);
}

TEST_F(SceneObjManagerTest, GetOnlyOneChildObjTakesASingleChildWhateverItsName) {
    // With a single child the name is not compared: "lonely" comes back although "other" was asked
    // for.
    EXPECT_EQ(som.get_onlyOne_childObj(at("/only_parent"), "other")->name(), "lonely");
    EXPECT_TRUE(log_.empty());
    // With several children the name decides, and a match logs nothing.
    EXPECT_EQ(som.get_onlyOne_childObj(at("/twins"), "y"), at("/twins/y"));
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(som.get_onlyOne_childObj(at("/twins"), "z"), nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"can not find any child !!!"}));
    log_.clear();
    // An object without children logs two lines, first about the count and then about the failed
    // search; the case above, with children but no match, logs only the second.
    EXPECT_EQ(som.get_onlyOne_childObj(at("/twins/y"), "z"), nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"child cound 안 맞아 ", "can not find any child !!!"}));
    EXPECT_EQ(som.get_parentObj(at("/twins/y")), at("/twins"));
    EXPECT_EQ(som.get_parentObj(at("/twins")), nullptr);
}

TEST_F(SceneObjManagerTest, FindObjectsByNameFindsEveryActiveOneAndLeavesTheirNames) {
    // No match gives nullopt and not an empty list, so a caller must test the result before using
    // it.
    EXPECT_EQ(som.findObjects_byName("nobody"), std::nullopt);
    const auto dups = som.findObjects_byName("dup");
    ASSERT_TRUE(dups.has_value());
    EXPECT_EQ(dups->size(), 4u);
    for (const Object* o : *dups) EXPECT_EQ(o->name(), "dup");
}

// [SECTION] placing
TEST_F(SceneObjManagerTest, PlacingChangesOnlyTheNamedValues) {
    Object* o =
        at("/holder/template");  // local (1, 2, 3), scale 0.5, rotation (90, 180, 0), parent at x 10 scaled 2
    // The next three calls build on each other: x, y, z become 4, 5, 6, then x goes to 5, then the
    // added vector raises y to 6.
    som.set_local_xyz(o, 4, 5, 6);
    som.make_minus_localX(o, 1);
    som.compensate_vector(o, {0, 1, 0});
    EXPECT_EQ(o->local_position(), (Vec3{5, 6, 6}));
    // Sets the world height and not the local one, hence the check on position() and the
    // tolerance.
    som.set_y(o, 0);
    EXPECT_NEAR(o->position().y, 0, 1e-5f);
    // Also a world value: the parent's x 10 plus its scale 2 times the local x 5 gives 20.
    EXPECT_EQ(som.get_posX(o), 20);
    som.set_grobal_rotation_y(o, 45);
    // Only the y angle changes, from 180 to 45; the check reads the local angles.
    EXPECT_EQ(o->local_euler(), (Vec3{90, 45, 0}));
    som.set_localScale_y(o, 7);
    EXPECT_EQ(o->local_scale(), (Vec3{0.5f, 7, 0.5f}));
    som.set_localScale(o, 3);
    EXPECT_EQ(o->local_scale(), (Vec3{3, 3, 3}));

    Object* spot = at("/holder/spot");
    som.make_transform_same(o, spot);
    // Both objects share the parent /holder, so equal local values also mean the same place in the
    // world.
    EXPECT_EQ(spot->local_position(), o->local_position());
    EXPECT_EQ(spot->local_scale(), o->local_scale());
    EXPECT_EQ(spot->local_euler(), o->local_euler());
    EXPECT_THROW(som.set_local_x(nullptr, 1), engine::Error);
}

// Each per-axis setter sets its own axis of its own vector, keeping the other two; without an
// object it throws, naming itself.
TEST_F(SceneObjManagerTest, EachPerAxisSetterSetsOnlyItsOwnAxis) {
    using Som = Scene_obj_manager;
    // Each row pairs a setter with the getter of the vector it changes and the vector expected
    // after setting 9. The name serves both the failure message and the expected error text, so it
    // must match the setter in its row.
    const struct {
        const char* name;
        void (Som::*set)(Object*, float) const;
        Vec3 (Object::*read)() const;
        Vec3 expected;
    } cases[] = {
        {"set_local_x", &Som::set_local_x, &Object::local_position, {9, 2, 3}},
        {"set_local_y", &Som::set_local_y, &Object::local_position, {1, 9, 3}},
        {"set_local_z", &Som::set_local_z, &Object::local_position, {1, 2, 9}},
        {"set_grobal_rotation_y", &Som::set_grobal_rotation_y, &Object::local_euler, {90, 9, 0}},
        {"set_localScale_x", &Som::set_localScale_x, &Object::local_scale, {9, 0.5f, 0.5f}},
        {"set_localScale_y", &Som::set_localScale_y, &Object::local_scale, {0.5f, 9, 0.5f}},
        {"set_localScale_z", &Som::set_localScale_z, &Object::local_scale, {0.5f, 0.5f, 9}},
    };
    Object* o = at("/holder/template");
    for (const auto& c : cases) {
        // All three vectors are reset for each row because the object is shared: without this,
        // set_local_y would meet the 9 left by set_local_x and give (9, 9, 3) where (1, 9, 3) is
        // expected.
        o->set_local_position({1, 2, 3});
        o->set_local_euler({90, 180, 0});
        o->set_local_scale({0.5f, 0.5f, 0.5f});
        (som.*c.set)(o, 9);
        EXPECT_EQ((o->*c.read)(), c.expected) << c.name;
        try {
            (som.*c.set)(nullptr, 9);
            // Does not leave the test, so the remaining setters are still tried.
            ADD_FAILURE() << c.name << " took a missing object";
        } catch (const engine::Error& e) {
            EXPECT_EQ(e.what(), "Scene_obj_manager." + std::string(c.name) +
                                    ": the argument \"obj\" is missing (nullptr)");
        }
    }
}

// [SECTION] activation and buttons
TEST_F(SceneObjManagerTest, ButtonMessagesSwitchTogetherOrNotAtAll) {
    Object* a = at("/ui/btn_a");
    Object* b = at("/ui/btn_b");
    som.make_btnMessage_OnOff({a, b}, false);
    EXPECT_FALSE(a->get_component<engine::UIButtonMessage>()->enabled());
    EXPECT_FALSE(b->get_component<engine::UIButtonMessage>()->enabled());
    // The plain object has no button message. The good one comes first in the list, so finding it
    // unchanged shows that all are looked up before any is switched.
    EXPECT_THROW(som.make_btnMessage_OnOff({a, at("/ui/plain")}, true), engine::Error);
    EXPECT_FALSE(a->get_component<engine::UIButtonMessage>()->enabled());  // the failed call changed nothing

    // Switches the objects' own active flags, where the calls above switched only their message
    // components.
    som.set_allObj_onOff({a, b}, false);
    EXPECT_FALSE(a->active_self());
    som.set_onoff_obj_accordingly(a, true);
    EXPECT_TRUE(a->active_self());
}

TEST_F(SceneObjManagerTest, TheClickSoundMessageReachesEveryComponentThatAnswersIt) {
    som.make_btnClick_sound(at("/recorder"));
    // One play for each recorder: the message does not stop at the first component that answers,
    // and none receives it twice.
    for (auto* r : at("/recorder")->get_components<SoundRecorder>()) EXPECT_EQ(r->plays, 1);
    som.make_btnClick_sound(at("/ui/plain"));  // nobody answers: nothing happens
}

// [SECTION] the toolkit's tweens
TEST_F(SceneObjManagerTest, AlphaOnAnObjectAddsTheTweenAndPlaysItInScaledTime) {
    Object* target = at("/ui/plain");
    som.play_tween_alpha(target, 1.f, 0.f, 0.38f);
    auto* tween = target->get_component<engine::TweenAlpha>();
    // The object had no alpha tween before; this form of the call adds one when needed.
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->ignore_time_scale);
    // The starting alpha is applied at once, before any frame has run.
    EXPECT_EQ(target->get_component<engine::UIWidget>()->color.a, 1);
    engine_.step_seconds(0.38);
    EXPECT_EQ(target->get_component<engine::UIWidget>()->color.a, 0);
    som.play_tween_alpha(target, 0.f, 1.f, 0.6f);  // the same component, reset and played again
    EXPECT_EQ(target->get_components<engine::TweenAlpha>().size(), 1u);
    engine_.step_seconds(0.3);
    // 0.3 s of 0.6 s is half way from 0 to 1. The tolerance covers the summing of frame times.
    EXPECT_NEAR(target->get_component<engine::UIWidget>()->color.a, 0.5f, 1e-3f);
}

TEST_F(SceneObjManagerTest, AlphaOnAWidgetOrPanelStartsFromItsPresentAlphaAndNeedsATween) {
    auto* widget = at("/ui/btn_a")->get_component<engine::UIWidget>();
    // This form takes the target alpha and the duration; the start is read from the widget.
    som.play_tween_alpha(widget, 1.f, 1.f);
    engine_.step_seconds(0.5);
    EXPECT_NEAR(widget->color.a, 0.7f, 1e-3f);  // from 0.4 half way to 1

    auto* panel = at("/ui/panel")->get_component<engine::UIPanel>();
    som.play_tween_alpha(panel, 0.f, 0.7f);
    engine_.step_seconds(0.7);
    EXPECT_EQ(panel->alpha, 0);
    // The widget form does not add a tween: this object has a widget but no TweenAlpha, so the
    // call throws.
    EXPECT_THROW(som.play_tween_alpha(at("/ui/plain")->get_component<engine::UIWidget>(), 0.f, 1.f),
                 engine::Error);
}

TEST_F(SceneObjManagerTest, AlphaFromTheMaterialStartsWhereTheRendererIs) {
    Object* card = engine::create_object("card");
    card->add_component<engine::MeshRenderer>()->materials = {
        engine::make_material("m", nullptr, {1, 1, 1, 0.6f})};
    som.play_tween_alpha(card, 0.f, 1.f);  // to 0 over 1 s
    engine_.step_seconds(0.5);
    // Half way from the material's 0.6 to 0 is 0.3; a start at full alpha would give 0.5.
    EXPECT_NEAR(card->get_component<engine::MeshRenderer>()->materials[0]->color.a, 0.3f, 1e-3f);
}

TEST_F(SceneObjManagerTest, ColourOnAWidgetReplacesItsColourTweenAndStartsFromItsColour) {
    auto* widget = at("/ui/plain")->get_component<engine::UIWidget>();
    som.play_tween_color(widget, Color32{255, 0, 0, 255}, 1.f, engine::TweenStyle::once);
    // Kept for comparing addresses only; the second call removes this component, so it must not be
    // read after that.
    auto* first = at("/ui/plain")->get_component<engine::TweenColor>();
    som.play_tween_color(widget, Color32{0, 0, 255, 255}, 1.f, engine::TweenStyle::ping_pong);
    const auto tweens = at("/ui/plain")->get_components<engine::TweenColor>();
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_NE(tweens[0], first);
    EXPECT_EQ(tweens[0]->style, engine::TweenStyle::ping_pong);
    // No frame has run since the first call, so the widget still has its own green of 0.4, and the
    // second tween starts there and not at the first one's red.
    EXPECT_NEAR(tweens[0]->from.g, 0.4f, 1e-6f);
    // One second is a single leg of the ping-pong, so the widget is at the far end, full blue,
    // before it turns back.
    engine_.step_seconds(1);
    EXPECT_NEAR(widget->color.b, 1, 1e-3f);

    // The object form takes both colours and keeps the existing component; its last argument makes
    // the tween run regardless of the time scale.
    som.play_tween_color(at("/ui/plain"), Color32{0, 0, 0, 0}, Color32{255, 255, 255, 255}, 1.f,
                         engine::TweenStyle::once, true);
    EXPECT_EQ(at("/ui/plain")->get_component<engine::TweenColor>(), tweens[0]);  // reused
    EXPECT_TRUE(tweens[0]->ignore_time_scale);
}

TEST_F(SceneObjManagerTest, ScaleTweensOfTheToolkitAndOfTheTweenLibraryStopSeparately) {
    Object* a = at("/ui/btn_a");
    // Stopping moves the scale to the tween's end value and does not leave it where it was.
    som.stop_tween_scale(a);
    EXPECT_EQ(a->local_scale(), (Vec3{3, 3, 3}));  // the toolkit's scale tween finished
    som.stop_tween_scale(at("/ui/plain"));         // none: nothing happens
    // A null object is accepted here, unlike in the setters.
    som.stop_tween_scale(nullptr);

    engine::tween::move_local_x(*a, 50, 1);
    // Cancels the object's other tweens of the library, here the move started just before, and
    // applies the starting scale at once.
    som.play_tween_scale(a, {0, 0, 0}, {1, 1, 1}, 0.5f);
    EXPECT_EQ(a->local_scale(), (Vec3{0, 0, 0}));
    // 15 frames are 0.25 s, half of the 0.5 s, so the eased value at 0.5 is expected.
    engine_.step_frames(15);
    const float e = engine::ease(engine::Ease::out_sine, 0.5f);
    EXPECT_NEAR(a->local_scale().x, e, 1e-4f);
    EXPECT_EQ(a->local_position().x, 0);  // the move was cancelled
    // Ends the toolkit's tween only. The library's scale tween runs on, and 15 more frames bring
    // it to its end at 1.
    som.stop_tween_scale(a);
    engine_.step_frames(15);
    EXPECT_EQ(a->local_scale(), (Vec3{1, 1, 1}));
}

// [SECTION] lists
TEST_F(SceneObjManagerTest, ListsAndArraysConvertInOrder) {
    Object* a = at("/twins/x");
    Object* b = at("/twins/y");
    const auto list = som.Objs_to_arrayList({a, b});
    EXPECT_EQ(som.Arraylist_to_objects(list), (Scene_obj_manager::Objects{a, b}));
    // Joins in order and keeps duplicates: a appears twice.
    EXPECT_EQ(som.unify_two_objs({a}, {b, a}), (Scene_obj_manager::Objects{a, b, a}));
    EXPECT_EQ(som.add_two_arrayList(list, list).size(), 4u);
    // A list may hold values of any type, but one element that is not an object makes the
    // conversion throw.
    EXPECT_THROW((void)som.Arraylist_to_objects({std::any(std::string("text"))}), engine::Error);

    const Scene_obj_manager::ArrayList others{std::any(b), std::any(3)};
    // A number in the second list is passed over without an error.
    EXPECT_EQ(som.get_common_obj_between_twoArraylist(list, others), (Scene_obj_manager::Objects{b}));
    // The order of the arguments matters: with the list that holds the number first, the result is
    // nullopt although b is in both.
    EXPECT_EQ(som.get_common_obj_between_twoArraylist(others, list), std::nullopt);

    // One element for each kind of conversion: an object gives its name, a bool the capitalised
    // word, and an empty value an empty text.
    const Scene_obj_manager::ArrayList mixed{
        std::any(a), std::any(std::string("말")), std::any(7), std::any(true), std::any(0.5f), std::any()};
    EXPECT_EQ(som.Arraylist_to_stringArray(mixed),
              (std::vector<std::string>{"x", "말", "7", "True", "0.5", ""}));
}

// [SECTION] measures and builders
TEST_F(SceneObjManagerTest, DistancesIncludeTheirBound) {
    Object* p = engine::create_object("p");
    Object* q = engine::create_object("q");
    q->set_local_position({3, 100, 4});
    // Height counts: the distance is the root of 9 + 10000 + 16, about 100.12, just over 100. In
    // the XZ plane alone it would be 5.
    EXPECT_FALSE(som.are_twoObjs_in_distance(p, q, 100));
    q->set_local_position({3, 0, 4});
    EXPECT_TRUE(som.are_twoObjs_in_distance(p, q, 5));
    EXPECT_FALSE(som.are_twoObjs_in_distance(p, q, 4.999f));
    q->set_local_position({-3, 50, 4});
    // |-3| + |4| = 7; the height difference of 50 is left out.
    EXPECT_EQ(som.get_manhattan_distance_usingXZ(p, q), 7);
}

TEST_F(SceneObjManagerTest, ScoresAreTruncatedAndNotClamped) {
    struct Case {
        float min, max, current;
        int score;
    };
    // The score is (current - min) / (max - min) * 100, cut towards zero: 9.99 of 10 gives 99.9
    // and so 99, and -0.05 gives -0.5 and so 0, not -1. A falling range works too: (2.5 - 10) / (0
    // - 10) is 0.75, so 75.
    for (const Case c : {Case{0, 10, 9.99f, 99}, Case{0, 10, -0.05f, 0}, Case{0, 10, 12, 120},
                         Case{0, 10, -1, -10}, Case{5, 15, 10, 50}, Case{10, 0, 2.5f, 75}}) {
        EXPECT_EQ(som.get_score_max100(c.min, c.max, c.current), c.score) << c.current;
    }
    // Equal bounds leave no range to divide by.
    EXPECT_THROW((void)som.get_score_max100(3, 3, 3), engine::Error);
}

TEST_F(SceneObjManagerTest, RandomJitterDrawsOnlyForTheAxesItUses) {
    engine::seed_random(11);
    const float untouched = engine::random_range(0.f, 1.f);
    // Seeding again restarts the sequence, so if the call with all axes off drew even one number,
    // the next draw would differ from the remembered one.
    engine::seed_random(11);
    EXPECT_EQ(som.make_position_randomError({1, 2, 3}, false, false, false, 5, 5, 5), (Vec3{1, 2, 3}));
    EXPECT_EQ(engine::random_range(0.f, 1.f), untouched);

    for (int i = 0; i < 50; ++i) {
        // The y range of 9 must have no effect, because its axis is off; x and z stay within their
        // own ranges either way.
        const Vec3 p = som.make_position_randomError({1, 2, 3}, true, false, true, 0.088f, 9, 0.5f);
        EXPECT_LE(std::abs(p.x - 1), 0.088f + 1e-6f);
        EXPECT_EQ(p.y, 2);
        EXPECT_LE(std::abs(p.z - 3), 0.5f + 1e-6f);
    }
}

TEST_F(SceneObjManagerTest, SmallBuilders) {
    // Each channel is divided by 255: 51 gives 0.2 and 510 gives 2.
    const engine::Color c = som.make_color(255, 0, 51, 510);
    EXPECT_EQ(c.r, 1);
    EXPECT_NEAR(c.b, 0.2f, 1e-6f);
    EXPECT_EQ(c.a, 2);  // not clamped

    const engine::MaterialRef m = som.MakeSimpleMaterial({0, 1, 0, 1});
    EXPECT_EQ(m->shader, "UI/Unlit/Detail");
    EXPECT_EQ(m->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_NE(som.MakeSimpleMaterial({}), m);  // a new one each time
}

TEST_F(SceneObjManagerTest, ATestLineJoinsTheTwoWorldPositionsAndReplacesAnEarlierOne) {
    Object* a = at("/holder/template");
    Object* b = at("/holder/spot");
    som.make_testLine_betweenObjs(a, b);
    // The second call must find the first line by its name, made from the first object's name and
    // "_line", and replace it; otherwise two would be found below.
    som.make_testLine_betweenObjs(a, b);
    const auto lines = som.findObjects_byName("template_line");
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 1u);
    const auto* line = lines->front()->get_component<engine::LineRenderer>();
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_EQ(line->points[0], a->position());
    EXPECT_EQ(line->points[1], b->position());
}

}  // namespace
