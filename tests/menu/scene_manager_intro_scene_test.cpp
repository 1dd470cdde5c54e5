// The intro "1_Intro" from the shipped scene file, headless in this process, against a real
// tarot-card-server on 127.0.0.1: the skip button refused for 2 s, the skip decision by the outcome
// of the synchronisation, the end-of-intro timer with its two requests in one frame, and the advert
// object that outlives the scene.
#include "menu/scene_manager_intro_scene.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/crypto_manager.h"
#include "data/statics.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "support/app_components.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/shipped_db.h"

namespace {

namespace fs = std::filesystem;

// The tests follow the intro through the driver's log, where scene requests and synchronisation
// steps appear as text with their frame, and through the live objects and Statics. The strings
// here are the fragments looked for in that log. The port decides how the synchronisation ends:
// the local server offers the shipped card data, while port 9 refuses the connection. A test that
// needs the server starts it before the app, because the app's settings carry the server's port.
constexpr const char* skip = "/ui/skip_anchor/btn_skip";
constexpr const char* menu_request = "load_scene(\"3_select\")";
constexpr const char* download_request = "load_scene(\"2_download\")";
// Tests that want the menu wait for this entry before they tap skip; a tap while the job still
// runs leads to the download screen instead.
constexpr const char* synced = "case 2: we download data";

class IntroScreen : public ::testing::Test {
  protected:
    IntroScreen() : files_(server_root_.path()) {
        files_.write_data(
            Crypto_manager::Encrypt(test_support::shipped_db(), test_support::shipped_pass_phrase));
        files_.write_timestamp("1700000000");
        test_support::register_app_components();
    }
    // The driver goes first, so the app has ended before the web limits are put back to a
    // default-constructed value and before the server member is destroyed.
    ~IntroScreen() override {
        driver_.reset();
        engine::set_web_limits({});
    }

    void start_server() { server_.emplace(server_root_.path(), data_.path() / "server.log"); }
    // The app on "1_Intro" against the card server at `port` (9: nothing listens).
    void start_app(int port) {
        // The file holds the address alone and is loaded together with the shipped defaults. Both
        // are applied before the scene loads, so the intro starts with the test's address.
        const fs::path settings =
            data_.dir().write("settings.json", R"({"server_base_address": "http://127.0.0.1:)" +
                                                   std::to_string(port) + R"("})");
        Statics::apply_settings(
            engine::Settings::load(fs::path(TAROT_SOURCE_ASSETS) / "settings.default.json", settings));
        driver_.emplace(data_.path());
        driver_->load("1_Intro");
    }
    test_support::SceneDriver& d() { return *driver_; }
    static bool skip_takes_taps() {
        return test_support::SceneDriver::at(skip).get_component<engine::UIButtonMessage>()->enabled();
    }
    // Runs frames until the skip button takes taps; the frame it did so in.
    std::int64_t step_until_skip_takes_taps() {
        // 300 frames are 5 s, well past the 2 s wait, so a button that stays refused fails the
        // check below instead of hanging the test.
        for (int i = 0; i < 300 && !skip_takes_taps(); ++i) d().step();
        EXPECT_TRUE(skip_takes_taps());
        return engine::frame_count();
    }
    // Steps until the scene is `name`, up to 2 s.
    void step_until_scene(const char* name) {
        for (int i = 0; i < 120 && engine::active_scene_name() != name; ++i) d().step();
        EXPECT_EQ(engine::active_scene_name(), name);
    }

    const test_support::ScopedStatics statics_;  // put back afterwards, whatever the screens wrote
    test_support::ScopedDataDir data_;
    // Declared before files_ and server_, which are both built from its path, and so destroyed
    // after them.
    test_support::TempDir server_root_;
    test_support::CardServerFiles files_;
    std::optional<test_support::CardServerProgram> server_;
    std::optional<test_support::SceneDriver> driver_;
};

TEST_F(IntroScreen, SkipIsRefusedForTwoSecondsThenLeavesForTheMenuOnceTheDatabaseIsSynchronised) {
    start_server();
    start_app(server_->port());
    EXPECT_EQ(engine::target_frame_rate(), 60);
    // The two taps come at about 1.5 s and 1.8 s, both short of the 2 s.
    d().step_seconds(1.5);
    d().tap(skip);
    d().step_seconds(0.3);
    d().tap(skip);
    EXPECT_EQ(d().count("load_scene("), 0u) << "a tap before 2 s did something";
    const std::int64_t enabled = step_until_skip_takes_taps();
    // 2 s at 60 frames a second are 120 frames, with up to two more allowed.
    EXPECT_GE(enabled, 120);
    EXPECT_LE(enabled, 122);
    EXPECT_FLOAT_EQ(test_support::SceneDriver::at(skip).local_position().y, -748);
    (void)d().frame_of(synced);
    d().tap(skip);
    EXPECT_EQ(d().count(menu_request), 1u);
    EXPECT_EQ(engine::active_scene_name(), "3_select");
    EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "1_Intro");
    // ASSERT, because the next line dereferences it.
    ASSERT_TRUE(Statics::tarot_datasets);
    EXPECT_EQ(Statics::tarot_datasets->size(), 44u);
}

TEST_F(IntroScreen, TheAdvertObjectOutlivesTheIntro) {
    start_server();
    start_app(server_->port());
    step_until_skip_takes_taps();
    (void)d().frame_of(synced);
    d().tap(skip);
    // Looked up after the tap has replaced the scene, so an object found here has survived the
    // change.
    engine::Object* ads = engine::find_object("0_Admager");
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->persistent());
    EXPECT_TRUE(ads->get_component("Ad_manager"));
}

TEST_F(IntroScreen, WithoutAUsableDatabaseSkipLeavesForTheDownloadScreen) {
    start_app(9);
    step_until_skip_takes_taps();
    // The job sends its first request about when the button opens; this second lets the refused
    // connection be settled before the tap.
    d().step_seconds(1);
    d().tap(skip);
    EXPECT_EQ(d().count(download_request), 1u);
    EXPECT_EQ(engine::active_scene_name(), "2_download");
}

TEST_F(IntroScreen, WithOfflineReadingsOnAFailedSynchronisationGoesOnToTheMenuWithTheStoredCards) {
    struct Case {
        const char* name;
        const char* offline_readings;
        const char* stored;
        const char* scene;
    };
    // The first case differs from each of the others in one thing, the choice or the stored text,
    // so both are shown to be needed for the menu.
    for (const Case c :
         {Case{"the choice on, cards stored", "TRUE", test_support::shipped_db().c_str(), "3_select"},
          Case{"the choice off (the default)", "FALSE", test_support::shipped_db().c_str(), "2_download"},
          Case{"the choice on, nothing usable stored", "TRUE", "no card names", "2_download"}}) {
        SCOPED_TRACE(c.name);
        engine::store().set_string("offline_readings", c.offline_readings);
        engine::store().set_string("saved_card_raw_data", c.stored);
        // The flag is a static that outlives the driver; without this the first case's true could
        // still stand in the second.
        Statics::is_reading_offline = false;
        start_app(9);
        step_until_skip_takes_taps();
        d().step_seconds(1);
        d().tap(skip);
        EXPECT_EQ(engine::active_scene_name(), c.scene);
        EXPECT_EQ(Statics::is_reading_offline, std::string(c.scene) == "3_select");
        if (Statics::is_reading_offline)
            EXPECT_TRUE(test_support::SceneDriver::at("/ui/top/offline_notice").active_self())
                << "the menu says so";
        driver_.reset();
    }
}

TEST_F(IntroScreen, SkipTappedWhileTheSynchronisationStillRunsLeavesForTheDownloadScreen) {
    start_server();
    start_app(server_->port());
    step_until_skip_takes_taps();  // the job has just sent its first request
    d().tap(skip);
    EXPECT_EQ(d().count(download_request), 1u);
    // Guards the test itself: had the job already ended, the download screen would not show what a
    // tap during the job does.
    EXPECT_EQ(d().count("case "), 0u) << "the job had ended before the tap";
    EXPECT_EQ(engine::active_scene_name(), "2_download");
}

TEST_F(IntroScreen, WithoutATapTheTimerRequestsTheDownloadScreenAndTheMenuInTheSameFrameAndTheMenuWins) {
    start_server();
    start_app(server_->port());
    const std::int64_t enabled = step_until_skip_takes_taps();
    const std::int64_t first = d().frame_of(download_request, 0, 25);
    // The timer runs 20 s from the moment the button opens, 20 x 60 = 1200 frames; with the 2 s
    // before it that makes the 22 s checked below.
    EXPECT_GE(first - enabled, 1200);
    EXPECT_LE(first - enabled, 1201);
    EXPECT_EQ(d().frame_of(menu_request, 0, 0), first);
    EXPECT_NEAR(static_cast<double>(first) / 60, 22, 0.05);
    step_until_scene("3_select");
    EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "1_Intro");
}

TEST_F(IntroScreen, WhenTheTimerRunsOutWithoutAUsableDatabaseBothRequestsAreForTheDownloadScreen) {
    start_app(9);
    const std::int64_t enabled = step_until_skip_takes_taps();
    const std::int64_t first = d().frame_of(download_request, 0, 25);
    EXPECT_GE(first - enabled, 1200);
    EXPECT_EQ(d().count(download_request), 2u);
    // The last log entry bears the frame of the first request, so the second request cannot have
    // come in a later frame.
    EXPECT_EQ(d().log().back().frame, first);
    EXPECT_EQ(d().count(menu_request), 0u);
    step_until_scene("2_download");
}

}  // namespace
