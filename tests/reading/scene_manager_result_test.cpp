// The result screen "5_result" from the shipped scene file: what it decides when it is created (the
// card, its pose, the meaning, the title), the reveal's timeline with the recording advert network,
// the heart, a reopened favourite, and leaving.
#include "reading/scene_manager_result.h"

#include "ads/ad_manager.h"
#include "data/get_tarot_db.h"
#include "data/like_manager.h"
#include "data/tarot_dataset.h"
#include "platform/ads.h"
#include "platform/spin.h"
#include "platform/tween.h"
#include "reading/reading_screen.h"
#include "reading/subfuncs_result.h"
#include "support/math_expect.h"

namespace reading_test {
namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;

// One object carries both the heart's label and its button, so the same path serves for reading
// the symbol, tapping and checking the position.
constexpr const char* heart = "/ui/uis/btn_like";

// The meaning the shipped database gives a card, as the screen shows it.
std::string shown_meaning(const std::string& card, bool upright) {
    // The expected text is worked out from the database with the parsing and arranging classes
    // instead of being written out here, so a reworded meaning needs no change in the tests.
    const Get_tarotDB db;
    const std::vector<Tarot_dataset> records =
        db.get_tarotDataset(db.get_card_namelist(), test_support::shipped_db());
    return SubFuncs_result().arrange_meaning(
        Tarot_dataset::get_means_according_to_cateogry(records, card, upright));
}

// Adds to ReadingScreen the lookups and set-ups these tests share. Whatever decides the card, such
// as a favourite, a picked pose or a cached database, has to be in place before open("5_result"),
// because the screen makes its choices while it is created.
class ResultScreen : public ReadingScreen {
  protected:
    // The advert options are shared by the whole process, so they go back to their defaults after
    // each test, including tests that never changed them. Otherwise the recording network would
    // carry over into the next one.
    ~ResultScreen() override { engine::set_ad_options({}); }

    SceneManager_result& result() { return *at("/0_SceneManager").get_component<SceneManager_result>(); }
    Card_mats_manager& draw() { return *at("/0_SceneManager").get_component<Card_mats_manager>(); }
    std::string text(const std::string& path) { return at(path).get_component<engine::UILabel>()->text; }
    // The advert object of the intro, kept across scenes, on the recording network.
    void with_advert_object() {
        // The options come first, so that the recording network is already chosen when Ad_manager
        // is added. The object must also be marked as kept before the test opens the screen, or
        // the scene change would take it away.
        engine::set_ad_options({.network = engine::AdNetwork::record});
        Object* ads = engine::create_object("0_Admager");
        ads->add_component<Ad_manager>();
        engine::keep_across_scenes(ads);
    }
    // Opens the screen on a favourite of `card` in that orientation, stored under category 0.
    void open_favourite(const std::string& card, bool upright) {
        // The index returned by the save is what the screen looks for, so the favourite is really
        // in the list and the heart can remove it later.
        Statics::just_liked_index = LikeManager().save_like_card(131964246000000000, 0, card, upright);
        Statics::is_just_liked_this_card = true;
        open("5_result");
    }
    // The fallback "nothing" tells a key that was never written from a list that was emptied,
    // which reads {"like_arraylist":[]}.
    [[nodiscard]] std::string like_json() const { return engine::store().get_string("like_json", "nothing"); }
};

TEST_F(ResultScreen, TheCardIsDrawnFromTheTwentyTwoFacesLaidOutInTheNameListsOrder) {
    open("5_result");
    const std::vector<std::string> names = Get_tarotDB().get_card_namelist();
    ASSERT_EQ(draw().card_mats.size(), 22u);
    for (std::size_t i = 0; i < 22; ++i) {
        // The name list holds two entries for each card, the upright one first, so face i belongs
        // to entry 2 * i; face 3, for example, goes with entry 6. Reordering either list alone
        // would show one card's picture with another's meaning.
        EXPECT_EQ(names[2 * i], draw().card_mats[i]->name + "(정방향)");
        EXPECT_EQ(draw().card_mats[i]->texture->path, "textures/cards/" + draw().card_mats[i]->name + ".png");
    }
    EXPECT_FLOAT_EQ(draw().percentage_forward, 0.625f);
    const auto* face = at("/3ds/card/front").get_component<engine::MeshRenderer>();
    EXPECT_EQ(face->materials[0], draw().selectd_card_mat);
    // The card is drawn by chance, so the expected meaning and title are built from what the draw
    // reports rather than from a fixed card.
    EXPECT_EQ(text("/ui/uis/result_scroll/text/label_result"),
              shown_meaning(draw().selected_card_name, draw().is_forward));
    EXPECT_EQ(text("/ui/uis/label_cardTitle"),
              draw().selected_card_name + (draw().is_forward ? "" : " (역방향)"));
    EXPECT_EQ(count("일반모드"), 1u);
    ASSERT_TRUE(Statics::tarot_datasets);
    // 22 cards in two orientations make 44 records.
    EXPECT_EQ(Statics::tarot_datasets->size(), 44u);
}

TEST_F(ResultScreen, TheRevealSpinsSettlesRaisesTheTextAndHidesTheBannerOnTime) {
    with_advert_object();
    open("5_result");
    Object& card = at("/3ds/card");
    // Each variable keeps the first frame on which its event was seen, with -1 for not yet. The
    // loop ends at the scroll bar, the last of the four, and gives up after 600 frames.
    std::int64_t spin = -1, settle = -1, idle = -1, bar = -1;
    ASSERT_TRUE(step_until(
        [&] {
            const std::int64_t f = engine::frame_count();
            if (spin < 0 && engine::spin::is_spinning(card)) spin = f;
            if (settle < 0 && card.local_position().y != 2.42f)
                settle = f - 1;  // a tween first moves a frame later
            if (idle < 0 && card.get_component<engine::TweenRotation>()->enabled()) idle = f;
            if (bar < 0 && at("/ui/uis/result_scroll/bar_track/scrollBar").local_position().x == 278) bar = f;
            return bar >= 0;
        },
        600));
    const std::int64_t started = 1;
    expect_span(spin - started, 0.1, 1);
    expect_span(settle - started, 5.2, 2);
    expect_span(idle - started, 5.451, 3);
    expect_span(bar - started, 6.951, 4);
    EXPECT_EQ(logged("hide banner !!!"), bar);
    EXPECT_EQ(logged("\": hide"), bar) << "only a banner hides";
    // Finds the line of the banner's hiding, so that the search below starts there and an
    // interstitial requested earlier in the scene is not mistaken for the new one.
    std::size_t hide_line = 0;
    while (hide_line < d().log().size() && d().log()[hide_line].text.find("\": hide") == std::string::npos)
        ++hide_line;
    const auto next = logged("ads record: interstitial", hide_line);
    EXPECT_EQ(next, bar) << "hiding the banner requests the next interstitial";
    // Gives the slides time to finish, since the values below are compared exactly with their
    // resting places.
    step(120);
    EXPECT_EQ(card.local_position().y, 6.21f);
    EXPECT_EQ(at("/ui/uis/result_scroll").local_position().y, -98);
    EXPECT_EQ(at("/ui/uis/label_cardTitle").local_position().y, 543);
    EXPECT_EQ(at("/ui/uis/dim").local_scale(), (Vec3{10, 12, 1}));
    EXPECT_EQ(at("/Directional Light").local_euler().x, 48);
    ASSERT_FALSE(engine::played_clips().empty());
    EXPECT_EQ(engine::played_clips().front().clip_path, "sounds/result_spin.ogg");
}

TEST_F(ResultScreen, TheCardStartsFromThePickedPoseWithTheFaceJustInFront) {
    Statics::selected_card_pos = {0.5f, 2.42f, 28};
    Statics::selected_card_Eangle = {90, 180, 0};
    Statics::selected_card_lscale = {1.4f, 1, 2.2f};
    // A favourite fixes the card and its orientation, so the pose is the one thing under test and
    // chance plays no part.
    Statics::just_liked_index = "131964246000000000@1@달@True";
    Statics::is_just_liked_this_card = true;
    open("5_result");
    Object& back = at("/3ds/card/back");
    Object& front = at("/3ds/card/front");
    test_support::expect_near(back.position(), Statics::selected_card_pos);
    test_support::expect_same_rotation(back.rotation(), Quat::from_euler({90, 180, 0}));
    EXPECT_EQ(back.local_scale(), Statics::selected_card_lscale);
    // The tolerance of 0.00002 is smaller than the 0.0001 offset, so a face lying at exactly the
    // same depth as the back would fail. Without the offset the two surfaces would compete for the
    // same depth.
    test_support::expect_near(front.position(), Statics::selected_card_pos - Vec3{0, 0, 0.0001f}, 2e-5f);
    const Vec3 e = front.local_euler();
    EXPECT_EQ(e.y, 0) << "the face keeps the pose's x and z angles only";
    EXPECT_EQ(front.local_scale(), Statics::selected_card_lscale);
}

TEST_F(ResultScreen, WithoutAPickedPoseTheCardStaysWhereTheSceneLaysItOut) {
    open("5_result");
    EXPECT_EQ(at("/3ds/card/back").local_position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(at("/3ds/card/back").local_euler(), (Vec3{90, 180, 0}));
}

// The face after the reveal: turned to the camera, its picture's top up for an upright card and down
// for a reversed one (the picture's top is the card's local -z).
TEST_F(ResultScreen, TheCardSettlesFacingTheCameraAndAReversedCardUpsideDown) {
    for (const bool upright : {true, false}) {
        open_favourite("별", upright);
        step(60 * 8);
        const Quat face = at("/3ds/card/front").rotation();
        // Local +y is the face's normal. At 0.95 the limits allow a tilt of about 18 degrees,
        // which leaves room for the idle turning that runs on the card by then; the local angles
        // of the face itself are compared exactly below.
        const Vec3 normal = face.rotate({0, 1, 0});
        const Vec3 top = face.rotate({0, 0, -1});
        EXPECT_LT(normal.z, -0.95f) << "facing the camera, which looks along +z";
        EXPECT_GT(upright ? top.y : -top.y, 0.95f) << (upright ? "upright" : "reversed");
        EXPECT_EQ(text("/ui/uis/label_cardTitle"), upright ? "별" : "별 (역방향)");
        if (!upright) {
            EXPECT_EQ(at("/3ds/card/front").local_euler(), (Vec3{-90, 180, 0}));
        }
    }
}

TEST_F(ResultScreen, AMissingMeaningShowsNoDataButTheCardAndTheHeartWork) {
    std::string blank;
    // Each row has a valid name and five fields holding a single space, so it differs from the
    // garbage case: the rows have the right shape but hold no meaning.
    for (const std::string& entry : Get_tarotDB().get_card_namelist()) blank += entry + "\t \t \t \t \t \n";
    const struct {
        const char* name;
        std::string cache;
    } cases[] = {{"no cached database (a first start opened here)", ""},
                 {"a cached text that no longer parses", "garbage"},
                 {"meanings of white space only", blank}};
    for (const auto& c : cases) {
        // The parsed records live in Statics and outlast a scene, so they are dropped before each
        // case; otherwise records from an earlier round could stand in for the text under test.
        Statics::tarot_datasets.reset();
        cache_database(c.cache);
        open("5_result");
        EXPECT_EQ(text("/ui/uis/result_scroll/text/label_result"), "데이터 없음 !") << c.name;
        EXPECT_EQ(at("/3ds/card/front").get_component<engine::MeshRenderer>()->materials[0],
                  draw().selectd_card_mat);
        step(2);
        d().tap(heart);
        EXPECT_EQ(text(heart), "♥") << c.name;
        // The second tap removes the favourite and clears its flag, so the next case starts with a
        // fresh draw instead of a reopened favourite.
        d().tap(heart);
    }
}

TEST_F(ResultScreen, ALongMeaningScrollsUnderTheFingerAndStopsAtItsEnd) {
    // The quotes hold the 40 lines together as one field, although they contain line breaks. All
    // five meaning columns get the same text, so the result does not depend on the category.
    std::string lines = "\"";
    for (int i = 1; i <= 40; ++i) lines += "긴 풀이의 " + std::to_string(i) + "번째 줄이에요.\n";
    lines += "\"";
    std::string database;
    for (const std::string& entry : Get_tarotDB().get_card_namelist())
        database += entry + "\t" + lines + "\t" + lines + "\t" + lines + "\t" + lines + "\t" + lines + "\n";
    cache_database(database);
    open("5_result");
    step(60 * 8);  // the text has risen
    Object& label = at("/ui/uis/result_scroll/text/label_result");
    const float top = label.local_position().y;
    // The start point is given in interface units and converted, because swipe works in screen
    // coordinates, where y grows downwards. Subtracting 200 therefore moves the finger up, while
    // the label's own y increases.
    const engine::Vec2 from = engine::ui_to_screen({0, -400});
    d().swipe(from, {from.x, from.y - 200});  // the finger moves up
    const float scrolled = label.local_position().y;
    EXPECT_GT(scrolled, top + 100) << "the text follows the finger";
    // Ten swipes of 300 are meant to run past the end. One more swipe must then leave the label
    // exactly where it is.
    for (int i = 0; i < 10; ++i) d().swipe(from, {from.x, from.y - 300});
    const float end = label.local_position().y;
    EXPECT_LT(end, top + label.get_component<engine::UILabel>()->size().y) << "it stops at its end";
    d().swipe(from, {from.x, from.y - 300});
    EXPECT_EQ(label.local_position().y, end);
}

TEST_F(ResultScreen, ThreeHeartTapsStoreRemoveAndStoreAgainWithANewerTime) {
    Statics::target_card_category = Statics::CARD_CATEGORY::WEALTH;
    open("5_result");
    step(20);
    const std::string card = draw().selected_card_name + "@" + (draw().is_forward ? "True" : "False");
    EXPECT_EQ(text(heart), "♡");

    d().tap(heart);
    const std::string first = Statics::just_liked_index.value_or("");
    // The time in front is not known beforehand, so only the ending is compared: category 2 for
    // WEALTH, then the card and its orientation.
    EXPECT_TRUE(first.ends_with("@2@" + card)) << first;
    EXPECT_EQ(like_json(), "{\"like_arraylist\":[\"" + first + "\"]}");
    EXPECT_TRUE(Statics::is_just_liked_this_card);
    EXPECT_EQ(text(heart), "♥");

    d().tap(heart);
    EXPECT_EQ(like_json(), "{\"like_arraylist\":[]}");
    EXPECT_FALSE(Statics::is_just_liked_this_card);
    EXPECT_EQ(Statics::just_liked_index, first) << "the index is kept";
    EXPECT_EQ(text(heart), "♡");

    d().tap(heart);
    const std::string second = Statics::just_liked_index.value_or("");
    EXPECT_EQ(like_json(), "{\"like_arraylist\":[\"" + second + "\"]}");
    // The field before the first @ is the time of saving. It must be strictly greater, so storing
    // the same card again makes a new index and does not reuse the kept one.
    EXPECT_GT(std::stoll(second.substr(0, second.find('@'))), std::stoll(first.substr(0, first.find('@'))));
    EXPECT_EQ(text(heart), "♥");
}

TEST_F(ResultScreen, AReopenedFavouriteShowsItsCardWithTheHeartFilledAndTheMenuCategorysMeaning) {
    Statics::target_card_category = Statics::CARD_CATEGORY::DAY;  // the favourite was saved under category 0
    open_favourite("매달린 사람", false);
    EXPECT_EQ(count("좋아요 히스토리로 들어왔다면...."), 1u);
    EXPECT_EQ(text(heart), "♥");
    EXPECT_EQ(draw().selected_card_name, "매달린 사람");
    EXPECT_FALSE(draw().is_forward);
    EXPECT_EQ(draw().selectd_card_mat->name, "매달린 사람");
    EXPECT_EQ(text("/ui/uis/label_cardTitle"), "매달린 사람 (역방향)");
    EXPECT_EQ(text("/ui/uis/result_scroll/text/label_result"), shown_meaning("매달린 사람", false));

    // A reopened favourite already counts as liked, so the very first tap removes it instead of
    // storing a second copy.
    d().tap(heart);
    EXPECT_EQ(like_json(), "{\"like_arraylist\":[]}") << "the heart removes the reopened favourite";
}

TEST_F(ResultScreen, TheCloseButtonShowsTheBannerAgainAndAsksForTheMenuOnce) {
    with_advert_object();
    open("5_result");
    step(30);
    // Searches from this mark ignore the log lines written while the screen was opening.
    const std::size_t mark = d().log().size();
    d().tap("/ui/uis/btnX");
    const std::int64_t tapped = engine::frame_count();
    EXPECT_EQ(result().mode, SceneManager_result::MODE::ESCAPING);
    // Escape also leaves the screen, so pressing it during ESCAPING would ask for the menu twice
    // if the mode were not respected. The count of one further down checks this.
    press(engine::Key::escape, 3);  // while leaving: nothing more
    step(10);
    EXPECT_EQ(at(heart).local_position().y, 700);
    ASSERT_TRUE(step_until([&] { return scene_request("3_select", mark).has_value(); }, 30));
    expect_span(*scene_request("3_select", mark) - tapped, 0.39, 1);
    EXPECT_EQ(engine::active_scene_name(), "3_select") << "the menu has replaced the screen";
    // Runs past the one-second delay of the banner, so that a second showing or a second scene
    // request would have turned up before the counts are taken.
    step(70);
    EXPECT_EQ(count("scene \"3_select\""), 1u);
    EXPECT_EQ(count("\": show"), 1u) << "the banner, one second later, once";
    const auto shown = logged("\": show", mark);
    ASSERT_TRUE(shown);
    expect_span(*shown - tapped, 1, 1);
    EXPECT_GT(*shown, *scene_request("3_select", mark)) << "the advert object outlives the screen";
    EXPECT_EQ(engine::active_scene_name(), "3_select");
}

TEST_F(ResultScreen, TheEscapeKeyLeavesWithoutMovingTheHeart) {
    open("5_result");
    step(30);
    const float heart_y = at(heart).local_position().y;
    const std::size_t mark = d().log().size();
    // Escape takes the same way to the menu as the close button but leaves the heart at its own
    // height, where the button sends it to 700. The whole interface still slides down to -1088.
    press(engine::Key::escape, 4);
    step(19);  // the 0.38 s of sliding
    EXPECT_EQ(at(heart).local_position().y, heart_y);
    EXPECT_EQ(at("/ui/uis").local_position().y, -1088);
    EXPECT_TRUE(step_until([&] { return scene_request("3_select", mark).has_value(); }, 30));
}

}  // namespace
}  // namespace reading_test
