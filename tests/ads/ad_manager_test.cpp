// Ad_manager against the recording SDK, in simulated time: the opening timeline, the screens'
// requests and their failure cases. The fixture "1_Intro" holds the advert object "0_Admager" with
// the manager and a counter of its five events, bound by the scene file; the tests keep it across
// scenes as the intro's persistence component does.
#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/register.h"
#include "data/statics.h"
#include "engine/host/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "support/count.h"
#include "support/scoped_data_dir.h"

namespace {

namespace fs = std::filesystem;

// Frames in one simulated second, used to turn waits into frame counts: 0.1 s is 6 frames and one
// second is 60. It has to agree with the step of the headless engine, or the timing bounds below
// no longer fit.
constexpr int fps = 60;

// Counts the manager's events, through the listeners of the fixture scene.
class AdEventCounter : public engine::Component {
  public:
    // The banner and the interstitial share these counters, so a test that expects loaded to be 2
    // means one answer from each.
    int loaded = 0, failed = 0, opening = 0, closed = 0, leaving = 0;
    void count_loaded() { ++loaded; }
    void count_failed() { ++failed; }
    void count_opening() { ++opening; }
    void count_closed() { ++closed; }
    void count_leaving() { ++leaving; }
    // The fixture scene's listeners find the methods by these strings, so renaming one here means
    // changing the scene file too.
    static void describe(engine::TypeBuilder<AdEventCounter>& t) {
        t.handler("count_loaded", &AdEventCounter::count_loaded);
        t.handler("count_failed", &AdEventCounter::count_failed);
        t.handler("count_opening", &AdEventCounter::count_opening);
        t.handler("count_closed", &AdEventCounter::count_closed);
        t.handler("count_leaving", &AdEventCounter::count_leaving);
    }
};

fs::path fixtures() { return fs::path(TAROT_TEST_DIR) / "ads/fixtures"; }

// Runs a headless engine on the fixture scenes and keeps each log line with its frame; the tests
// judge the manager mostly by the recorder's lines among them. Assets folder, ad options, log sink
// and the test switch are global, so SetUp sets them and TearDown puts them back for the next
// test.
class AdManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both registrations come before any scene is loaded, since the intro scene names these
        // components.
        register_ads_components();
        engine::register_component<AdEventCounter>("AdEventCounter");
        // Read before the engine is built with the fixtures as its assets folder, so that TearDown
        // can hand the earlier folder back.
        previous_assets_ = engine::assets_dir();
        const auto settings = engine::Settings::load(fs::path(TAROT_SOURCE_ASSETS) / "settings.default.json",
                                                     fixtures() / "ads_record.json");
        engine::set_ad_options(engine::ad_options_from(settings));  // as the engine does at start
        Statics::apply_settings(settings);
        // In place before the engine exists, so that lines logged from its construction on are
        // kept. It captures this fixture, and TearDown therefore has to remove it before the
        // fixture is gone.
        engine::set_log_sink([this](std::string_view line) {
            lines_.push_back({engine::frame_count(), std::string(line)});
        });
        engine_.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = fixtures(), .data_dir = data_.path()});
    }
    void TearDown() override {
        // The engine goes first, while the sink still works, so whatever is logged during its end
        // lands in lines_.
        engine_.reset();
        engine::set_log_sink(nullptr);
        engine::set_assets_dir(previous_assets_);
        engine::set_ad_options({});
        // The switch is a static that one of the tests turns on; left on, it would change the
        // units expected by the tests after it.
        Statics::is_ad_test = false;
    }

    // The scene is loaded at once, and the advert object is marked to be kept before any change of
    // scene can remove it together with the intro.
    void open_intro() {
        engine_->load_scene_now("1_Intro");
        engine::keep_across_scenes(engine::find_object("0_Admager"));
    }
    // Requests the scene and runs the frame at whose end it replaces the current one.
    void change_to(const char* scene) {
        engine::load_scene(scene);
        engine_->step_frame();
        // A failed ASSERT leaves only this helper; the calling test goes on and may report further
        // failures that follow from this one.
        ASSERT_EQ(engine::active_scene_name(), scene);
    }
    // The intro, left for the menu, until the interstitial has been requested (not yet loaded).
    void open_menu_after_intro() {
        open_intro();
        engine_->step_frames(3);
        change_to("3_select");
        // By this time the interstitial's request is out: one frame, 0.1 s and 0.18 s make at most
        // 19 frames, and 0.35 s is 21. The recorder takes 0.5 s to answer, so nothing has loaded
        // yet.
        engine_->step_seconds(0.35);
    }

    // Looks the object up on each call, so the result is the one living now. The object must
    // exist, as it does after open_intro; the pointer is not checked.
    static Ad_manager& manager() { return *engine::find_object("0_Admager")->get_component<Ad_manager>(); }
    static AdEventCounter& counter() {
        return *engine::find_object("0_Admager")->get_component<AdEventCounter>();
    }

    // The frames of the recorded calls "KIND "UNIT": WHAT".
    [[nodiscard]] std::vector<std::int64_t> calls(const std::string& kind, const std::string& unit,
                                                  const std::string& what) const {
        // The whole line has to match, parameters included, so a load with another colour or
        // child-directed value is not found. Frames come back in log order, and two calls in one
        // frame give that frame twice.
        const std::string text = "[engine] ads record: " + kind + " \"" + unit + "\": " + what;
        std::vector<std::int64_t> frames;
        for (const auto& l : lines_)
            if (l.text == text) frames.push_back(l.frame);
        return frames;
    }
    // Counts lines by a part of their text, for checks that hold whatever the unit or the
    // parameters.
    [[nodiscard]] std::size_t count_of(std::string_view part) const {
        return test_support::count_lines(lines_, part);
    }
    // The recorder's calls of every kind in the order they were made, for tests where the sequence
    // matters and not the frame. The 21 cut off is the length of the prefix tested before it; the
    // two must change together.
    [[nodiscard]] std::vector<std::string> record_lines() const {
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.text.starts_with("[engine] ads record: ")) out.push_back(l.text.substr(21));
        return out;
    }

    // The banner load one frame plus 0.1 s after `noticed_from`, the interstitial 0.18 s after it
    // (one frame of rounding allowed per wait).
    void expect_loads_after(std::int64_t noticed_from) {
        const auto banner =
            calls("banner", Statics::ad_unit_banner_ios, "load (child-directed false, color_bg=9B30FF)");
        const auto created = calls("interstitial", Statics::ad_unit_interstitial_ios, "create");
        const auto loaded = calls("interstitial", Statics::ad_unit_interstitial_ios,
                                  "load (child-directed false, color_bg=9B30FF)");
        // The sizes are asserted before the first elements are read, and they also show that
        // neither advert was requested twice.
        ASSERT_EQ(banner.size(), 1u);
        ASSERT_EQ(loaded.size(), 1u);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0], loaded[0]);
        // With 60 frames a second the lower bound is 1 + 6 = 7 frames and the upper one 8.
        EXPECT_GE(banner[0] - noticed_from, 1 + 0.1 * fps);
        EXPECT_LE(banner[0] - noticed_from, 1 + 0.1 * fps + 1);
        // 0.18 s is 10.8 frames, so the difference must lie between 10.8 and 11.8, which only 11
        // whole frames meet.
        EXPECT_GE(loaded[0] - banner[0], 0.18 * fps);
        EXPECT_LE(loaded[0] - banner[0], 0.18 * fps + 1);
    }

    struct Line {
        std::int64_t frame;
        std::string text;
    };
    test_support::ScopedDataDir data_;
    std::vector<Line> lines_;
    std::optional<engine::detail::HeadlessEngine> engine_;
    fs::path previous_assets_;
};

TEST_F(AdManagerTest, TheBannerViewIsBuiltInTheIntroButNothingLoadsWhileTheAppStaysThere) {
    open_intro();
    // Far longer than the waits of the opening, so a missing load cannot be one that is merely
    // still to come.
    engine_->step_seconds(30);
    // One entry with the value 1 means that the view was created once, in the first frame.
    EXPECT_EQ(calls("banner", Statics::ad_unit_banner_ios, "create (size banner, position bottom)"),
              std::vector<std::int64_t>{1});
    EXPECT_EQ(count_of(": load ("), 0u);
    EXPECT_EQ(count_of("interstitial"), 0u);
    EXPECT_EQ(counter().loaded + counter().failed, 0);
}

TEST_F(AdManagerTest, LeavingTheIntroLoadsTheBannerAfterATenthOfASecondAndTheInterstitialAfterItsWait) {
    open_intro();
    engine_->step_seconds(2);
    change_to("3_select");
    // The frame at whose end the menu replaced the intro; the manager's waits are counted from
    // here.
    const std::int64_t left = engine::frame_count();
    // Enough for both answers: the interstitial is requested after at most 19 frames and answered
    // some 30 later, within the 60 stepped here.
    engine_->step_seconds(1);
    expect_loads_after(left);
    EXPECT_EQ(counter().loaded, 2);  // both answered after the recorder's 0.5 s
}

TEST_F(AdManagerTest, StartedOutsideTheIntroTheBannerLoadsOneFramePlusATenthOfASecondAfterTheStart) {
    engine_->load_scene_now("3_select");
    // The object is built by hand and carries no counter, so this test can look only at the
    // recorded calls.
    engine::create_object("0_Admager")->add_component<Ad_manager>();
    engine_->step_seconds(1);
    expect_loads_after(1);  // started in frame 1
}

TEST_F(AdManagerTest, TheUnitsAreTheIosProductionOnesOnThisDesktop) {
    EXPECT_FALSE(GET_CURRENT_OS().is_this_android());
    open_menu_after_intro();
    EXPECT_EQ(manager().bannerView->unit_id(), Statics::ad_unit_banner_ios);
    EXPECT_EQ(manager().interstitialAd->unit_id(), Statics::ad_unit_interstitial_ios);
}

TEST_F(AdManagerTest, TheTestSwitchChangesTheUnitsOfLaterRequestsOnly) {
    open_menu_after_intro();
    Statics::is_ad_test = true;
    // A new banner view takes its unit from the switch as it is now, while the interstitial
    // requested earlier keeps its old unit until hide_banner asks for another.
    manager().request_banner();
    EXPECT_EQ(manager().bannerView->unit_id(), Statics::ad_unit_banner_ios_test);
    EXPECT_EQ(manager().interstitialAd->unit_id(), Statics::ad_unit_interstitial_ios);
    manager().hide_banner();
    EXPECT_EQ(manager().interstitialAd->unit_id(), Statics::ad_unit_interstitial_ios_test);
}

TEST_F(AdManagerTest, RequestingTheBannerTwiceDestroysTheFirstBeforeTheSecondIsBuilt) {
    open_intro();
    // One frame lets the manager start and build its first view; the request after it then has
    // something to replace.
    engine_->step_frame();
    manager().request_banner();
    const std::string unit = "banner \"" + Statics::ad_unit_banner_ios + "\": ";
    // The full sequence is compared because the second and third calls fall in the same frame,
    // where frame numbers could not tell which came first.
    EXPECT_EQ(record_lines(),
              (std::vector<std::string>{unit + "create (size banner, position bottom)", unit + "destroy",
                                        unit + "create (size banner, position bottom)"}));
    ASSERT_NE(manager().bannerView, nullptr);
    EXPECT_FALSE(manager().bannerView->destroyed());
}

TEST_F(AdManagerTest, TheInterstitialShowsOnlyWhenLoadedAndAnEarlyRequestIsNotRetried) {
    open_menu_after_intro();
    const std::string& unit = Statics::ad_unit_interstitial_ios;
    // The interstitial is still loading here, so the manager asks the recorder, hears false and
    // shows nothing.
    manager().request_interAd_show();
    // The pause setting is expected to be on even though this request showed no advert.
    EXPECT_TRUE(engine::ios_app_pause_on_background());
    EXPECT_EQ(calls("interstitial", unit, "is loaded: false").size(), 1u);
    engine_->step_seconds(2);  // it has loaded meanwhile
    EXPECT_TRUE(calls("interstitial", unit, "show").empty());
    EXPECT_EQ(counter().opening, 0);

    manager().request_interAd_show();
    EXPECT_EQ(calls("interstitial", unit, "show").size(), 1u);
    // The event is counted only after a further frame, so the counter is read after this step.
    engine_->step_frame();
    EXPECT_EQ(counter().opening, 1);
    manager().request_interAd_show();  // shown once: not loaded any more
    EXPECT_EQ(calls("interstitial", unit, "show").size(), 1u);
}

TEST_F(AdManagerTest, HidingTheBannerRequestsANewInterstitialOnlyWhenTheHidingWorked) {
    // Each case puts the banner view into a state before the hide; hidden says whether the hide
    // should reach the recorder.
    struct Case {
        const char* name;
        void (*prepare)(Ad_manager&);
        bool hidden;
    };
    const Case cases[] = {
        {"a banner view", [](Ad_manager&) {}, true},
        {"no banner view", [](Ad_manager& m) { m.bannerView.reset(); }, false},
        {"a destroyed banner view", [](Ad_manager& m) { m.bannerView->destroy(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case closes that engine and opens a
        // new one; the last is closed by the framework's own TearDown. The lines are cleared in
        // between, or the calls of earlier cases would be counted again.
        TearDown();
        lines_.clear();
        SetUp();
        open_menu_after_intro();
        c.prepare(manager());
        // In the last two cases the hide fails inside hide_banner: the failure stays there, and
        // the request for a new interstitial is not reached.
        EXPECT_NO_THROW(manager().hide_banner());
        const std::string& unit = Statics::ad_unit_interstitial_ios;
        EXPECT_EQ(calls("banner", Statics::ad_unit_banner_ios, "hide").size(), c.hidden ? 1u : 0u);
        // One creation belongs to the opening. A hide that worked adds the second and destroys the
        // first interstitial.
        EXPECT_EQ(calls("interstitial", unit, "create").size(), c.hidden ? 2u : 1u);
        EXPECT_EQ(calls("interstitial", unit, "destroy").size(), c.hidden ? 1u : 0u);
    }
}

TEST_F(AdManagerTest, ShowBannerShowsItOneSecondLater) {
    open_menu_after_intro();
    manager().show_banner();
    const std::int64_t asked = engine::frame_count();
    engine_->step_seconds(2);
    const auto shown = calls("banner", Statics::ad_unit_banner_ios, "show");
    ASSERT_EQ(shown.size(), 1u);
    // One second is 60 frames; 61 are allowed for rounding.
    EXPECT_GE(shown[0] - asked, fps);
    EXPECT_LE(shown[0] - asked, fps + 1);
}

TEST_F(AdManagerTest, FailedLoadsAreReportedOnceAndNeverRetriedAndTheNextHideReplacesTheInterstitial) {
    // Replaces the options from SetUp before the intro opens, so the first load of each kind
    // already fails after its 0.5 s.
    engine::set_ad_options({.network = engine::AdNetwork::record,
                            .load_delay_s = 0.5,
                            .record_banner = engine::AdAnswer::failed,
                            .record_interstitial = engine::AdAnswer::failed});
    open_menu_after_intro();
    engine_->step_seconds(10);
    EXPECT_EQ(counter().failed, 2);
    EXPECT_EQ(counter().loaded, 0);
    // One load of the banner and one of the interstitial: ten seconds after the failures there is
    // still no second try.
    EXPECT_EQ(count_of(": load ("), 2u);

    manager().request_interAd_show();
    EXPECT_TRUE(calls("interstitial", Statics::ad_unit_interstitial_ios, "show").empty());
    // Hiding works although the banner's load failed, since the view itself exists, and so a new
    // interstitial is created.
    manager().hide_banner();
    EXPECT_EQ(calls("interstitial", Statics::ad_unit_interstitial_ios, "create").size(), 2u);
}

TEST_F(AdManagerTest, ARequestThatNeverAnswersLeavesTheInterstitialUnshown) {
    // Only the interstitial stays silent; the banner keeps its normal answer, which accounts for
    // the single loaded event below.
    engine::set_ad_options(
        {.network = engine::AdNetwork::record, .record_interstitial = engine::AdAnswer::silent});
    open_menu_after_intro();
    engine_->step_seconds(5);
    manager().request_interAd_show();
    EXPECT_TRUE(calls("interstitial", Statics::ad_unit_interstitial_ios, "show").empty());
    EXPECT_EQ(counter().loaded, 1);  // the banner only
    EXPECT_EQ(counter().failed, 0);
}

TEST_F(AdManagerTest, BeforeItsStartEveryOperationIsSwallowed) {
    engine_->load_scene_now("3_select");
    // The component's start comes with a later frame, so until the next step its views are not
    // there yet.
    Ad_manager& m = *engine::create_object("0_Admager")->add_component<Ad_manager>();
    EXPECT_NO_THROW(m.request_interAd_show());  // before its start: no banner view, no interstitial
    EXPECT_NO_THROW(m.hide_banner());
    engine_->step_seconds(2);
    EXPECT_EQ(calls("interstitial", Statics::ad_unit_interstitial_ios, "create").size(),
              1u);  // the opening's
    // Neither early call got as far as the recorder: the interstitial was not even asked whether
    // it had loaded.
    EXPECT_EQ(count_of("is loaded"), 0u);
    EXPECT_EQ(count_of("\": hide"), 0u);
}

TEST_F(AdManagerTest, TheAdvertObjectOutlivesSceneChangesAndKeepsRaisingItsEvents) {
    open_menu_after_intro();
    engine_->step_seconds(1);
    // Remembered to show after two changes of scene that this is the same component and not a new
    // one of the same name.
    Ad_manager* const first = &manager();
    change_to("5_result");
    // Requests the second interstitial and destroys the first. The scene changes one frame later,
    // while the load is under way, so its answer arrives in the next scene and must still reach
    // the counter.
    manager().hide_banner();
    change_to("3_select");
    engine_->step_seconds(1);
    EXPECT_EQ(&manager(), first);
    // An object that was not marked to be kept is gone, so the intro really was left.
    EXPECT_EQ(engine::find_object("intro_only"), nullptr);
    EXPECT_EQ(counter().loaded, 3);  // the banner, the first and the second interstitial
    EXPECT_EQ(calls("interstitial", Statics::ad_unit_interstitial_ios, "destroy").size(), 1u);
}

}  // namespace
