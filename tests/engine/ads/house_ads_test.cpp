// House adverts, headless, on the shipped art: where the banner and the interstitial appear under the
// advert object, what hiding, showing, taps and destroying do, the pause of game time behind an open
// interstitial, what they promote, and a load that fails when the art is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/host/engine.h"
#include "platform/ads.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/scoped_data_dir.h"

namespace {

using engine::Object;

// Records advert events as strings in arrival order, so a test can compare the whole sequence at
// once. The callbacks capture this, so the struct must stay at one address and outlive the adverts
// that hold them.
struct Seen {
    std::vector<std::string> events;
    engine::AdEventHandlers handlers() {
        return {
            .loaded = [this] { events.push_back("loaded"); },
            .failed_to_load = [this](const std::string& reason) { events.push_back("failed: " + reason); },
            .opening = [this] { events.push_back("opening"); },
            .closed = [this] { events.push_back("closed"); },
            .leaving_application = [this] { events.push_back("leaving"); }};
    }
};

// The adverts are made on first use by banner() and interstitial(). Both hang under owner_ and
// report to the same seen_, so the events of successive adverts in one test add up.
class HouseAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_assets_ = engine::assets_dir();
        start(TAROT_SOURCE_ASSETS);
    }
    // The adverts go first because they were created on owner_, which belongs to the engine that
    // goes next. The advert options, the pause setting and the assets folder are global and are
    // put back for the next test.
    void TearDown() override {
        banner_.reset();
        interstitial_.reset();
        engine_.reset();
        engine::set_ad_options({});
        engine::set_ios_app_pause_on_background(false);
        engine::set_assets_dir(previous_assets_);
    }
    // Callable again after engine_.reset(), which leaves owner_ dangling until the new object
    // replaces it here. The load delay of 0.5 s is 30 frames at the 60 frames a second the tests
    // step by.
    void start(const std::filesystem::path& assets) {
        engine_.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = assets, .data_dir = data_.path()});
        engine::set_ad_options({.network = engine::AdNetwork::house, .load_delay_s = 0.5});
        owner_ = engine::create_object("0_Admager");
        engine::keep_across_scenes(owner_);
    }
    engine::BannerView& banner() {
        if (!banner_) {
            banner_ = engine::create_banner_view(*owner_, "house-b", engine::AdSize::banner,
                                                 engine::AdPosition::bottom);
            banner_->subscribe(seen_.handlers());
        }
        return *banner_;
    }
    engine::InterstitialAd& interstitial() {
        if (!interstitial_) {
            interstitial_ = engine::create_interstitial(*owner_, "house-i");
            interstitial_->subscribe(seen_.handlers());
        }
        return *interstitial_;
    }
    // Presses and releases in separate frames, at a point the UI reports as tappable. A failed
    // ASSERT returns only from this helper, so the calling test goes on to its own checks.
    void tap(const char* path) {
        Object* target = engine::find_object_by_path(path);
        ASSERT_NE(target, nullptr) << path;
        engine::Vec2 at;
        ASSERT_TRUE(engine::ui_tap_point(*target, at)) << path;
        engine::push_pointer_down(at);
        engine_->step_frame();
        engine::push_pointer_up(at);
        engine_->step_frames(2);  // the tap, then its events
    }
    // False both for a missing object and for one that is inactive itself or under an inactive
    // parent, so a test that needs it gone looks the path up itself.
    static bool shown(const char* path) {
        const Object* o = engine::find_object_by_path(path);
        return o && o->active_in_hierarchy();
    }

    test_support::ScopedDataDir data_;
    std::optional<engine::detail::HeadlessEngine> engine_;
    std::filesystem::path previous_assets_;
    Object* owner_ = nullptr;
    std::unique_ptr<engine::BannerView> banner_;
    std::unique_ptr<engine::InterstitialAd> interstitial_;
    Seen seen_;
};

TEST_F(HouseAdsTest, TheBannerShowsAtTheBottomOnceLoadedAndHidingKeepsItForALaterShow) {
    banner().load_ad({});
    engine_->step_frames(29);  // the load answers in frame 30
    EXPECT_FALSE(shown("/0_Admager/banner"));
    EXPECT_TRUE(seen_.events.empty());
    engine_->step_frame();
    EXPECT_EQ(seen_.events, std::vector<std::string>{"loaded"});
    ASSERT_TRUE(shown("/0_Admager/banner"));
    const auto* frame =
        engine::find_object_by_path("/0_Admager/banner/frame")->get_component<engine::UITexture>();
    const engine::UIRect r = engine::ui_bounds(frame->ui_corners());
    // UI coordinates start in the middle of a screen 1280 units high, which puts the bottom at
    // -640. A 9:19.5 screen is 1280 * 9 / 19.5, about 590.8 units wide, so 560 fits.
    EXPECT_EQ(r.y_min, -640);           // the bottom edge of the screen
    EXPECT_EQ(r.x_max - r.x_min, 560);  // within the 591 units a 9:19.5 screen shows

    banner().hide();
    EXPECT_FALSE(shown("/0_Admager/banner"));
    banner().show();
    EXPECT_TRUE(shown("/0_Admager/banner"));
}

// The hide is remembered while the load is under way: the load still reports success, but the
// banner stays off until show(), which then needs no second load.
TEST_F(HouseAdsTest, ABannerHiddenBeforeItLoadsStaysHidden) {
    banner().load_ad({});
    banner().hide();
    engine_->step_seconds(1);
    EXPECT_EQ(seen_.events, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(shown("/0_Admager/banner"));
    banner().show();
    EXPECT_TRUE(shown("/0_Admager/banner"));
}

TEST_F(HouseAdsTest, DestroyingTheBannerTakesItOffTheScreenAndANewOneReplacesIt) {
    banner().load_ad({});
    engine_->step_seconds(1);
    banner().destroy();
    EXPECT_EQ(engine::find_object_by_path("/0_Admager/banner"), nullptr);
    // Without this, banner() would hand back the destroyed view instead of making a new one.
    banner_.reset();
    banner().load_ad({});
    engine_->step_seconds(1);
    engine_->step_frame();  // the destroyed one is freed
    EXPECT_EQ(owner_->child_count(), 1u);
    EXPECT_TRUE(shown("/0_Admager/banner"));
}

TEST_F(HouseAdsTest, ATapOnTheBannerFollowsIt) {
    banner().load_ad({});
    engine_->step_seconds(1);
    tap("/0_Admager/banner/frame");
    EXPECT_EQ(seen_.events, (std::vector<std::string>{"loaded", "opening", "leaving"}));
    EXPECT_TRUE(shown("/0_Admager/banner"));
}

TEST_F(HouseAdsTest, TheInterstitialLoadsOpensOverTheScreenAndItsCloseButtonClosesIt) {
    interstitial().load_ad({});
    EXPECT_FALSE(interstitial().is_loaded());
    EXPECT_THROW(interstitial().show(), engine::AdError);
    engine_->step_seconds(0.5);
    ASSERT_TRUE(interstitial().is_loaded());
    EXPECT_FALSE(shown("/0_Admager/interstitial"));

    interstitial().show();
    EXPECT_FALSE(interstitial().is_loaded());  // shown once
    EXPECT_TRUE(shown("/0_Admager/interstitial/btn_close"));
    tap("/0_Admager/interstitial/btn_close");
    // The opening event comes from show() and the closed event from the tap. The refused show()
    // before the load added nothing to the list.
    EXPECT_EQ(seen_.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(shown("/0_Admager/interstitial"));
    EXPECT_THROW(interstitial().show(), engine::AdError);
}

TEST_F(HouseAdsTest, FollowingTheInterstitialLeavesTheAppAndClosesIt) {
    interstitial().load_ad({});
    engine_->step_seconds(1);
    interstitial().show();
    tap("/0_Admager/interstitial/btn_follow");
    // The follow button closes the advert by itself, after the leaving event, without a tap on the
    // close button.
    EXPECT_EQ(seen_.events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
    EXPECT_FALSE(shown("/0_Admager/interstitial"));
}

TEST_F(HouseAdsTest, TheOpenInterstitialPausesGameTimeWhenPauseOnBackgroundIsOn) {
    struct Case {
        bool pause;
        bool destroy_instead_of_close;
    };
    // Closing and destroying are both tried with the pause on, since each has to set game time
    // going again; with it off, closing alone is tried.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.pause) + std::to_string(c.destroy_instead_of_close));
        interstitial_.reset();
        engine::set_ios_app_pause_on_background(c.pause);
        interstitial().load_ad({});
        engine_->step_seconds(1);
        interstitial().show();
        const double before = engine::time();
        engine_->step_seconds(1);
        // A paused clock adds nothing during the second stepped, so the two times are exactly
        // equal. Frames still run meanwhile, which lets the close button take its tap.
        EXPECT_EQ(engine::time() == before, c.pause);
        if (c.destroy_instead_of_close)
            interstitial().destroy();
        else
            tap("/0_Admager/interstitial/btn_close");
        EXPECT_EQ(engine::time_scale(), 1.f);
    }
}

TEST_F(HouseAdsTest, WhileOpenTheInterstitialTakesEveryTapOffTheScreenBelow) {
    interstitial().load_ad({});
    engine_->step_seconds(1);
    interstitial().show();
    const engine::Vec2 corner = engine::ui_to_screen({-300, -600});
    const Object* hit = engine::ui_hit_test(corner);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->path(), "/0_Admager/interstitial/dim");
}

TEST_F(HouseAdsTest, TheAdvertsPromoteTheAppsFeaturesInTurnAndNeverAReadingCategory) {
    std::vector<std::string> titles;
    for (int i = 0; i < 6; ++i) {
        interstitial().load_ad({});
        engine_->step_seconds(0.5);
        // The advert is loaded but not shown, so the title is read from an inactive object, which
        // the path lookup still finds.
        titles.push_back(engine::find_object_by_path("/0_Admager/interstitial/title")
                             ->get_component<engine::UILabel>()
                             ->text);
    }
    const std::set<std::string> features{"카드 사전", "나의 기록", "소리로 듣기"};
    // Comparing as sets leaves open which feature comes first; three titles fill a set of three
    // only if none repeats.
    EXPECT_EQ(std::set<std::string>(titles.begin(), titles.begin() + 3), features)
        << "each feature once in three";
    // With six titles, i runs from 0 to 2 and pairs 0 with 3, 1 with 4 and 2 with 5.
    for (std::size_t i = 0; i + 3 < titles.size(); ++i) EXPECT_EQ(titles[i], titles[i + 3]) << "in turn";
    EXPECT_EQ(engine::find_object_by_path("/0_Admager/interstitial/btn_follow/text")
                  ->get_component<engine::UILabel>()
                  ->text,
              "자세히 보기");
}

TEST_F(HouseAdsTest, WithoutItsArtALoadFailsNamingTheMissingFile) {
    // The engine from SetUp() goes before another starts over a folder without textures. No advert
    // exists yet, so none is left holding the old owner_.
    engine_.reset();
    start(std::filesystem::path(TAROT_TEST_DIR) / "engine/ads/fixtures");  // no textures there
    banner().load_ad({});
    engine_->step_seconds(1);
    ASSERT_EQ(seen_.events.size(), 1u);
    EXPECT_TRUE(seen_.events[0].starts_with("failed: house advert art is missing: assets/textures/cards/"))
        << seen_.events[0];
    EXPECT_EQ(engine::find_object_by_path("/0_Admager/banner"), nullptr);
}

}  // namespace
