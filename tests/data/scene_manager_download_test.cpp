// The download screen "2_download" from the shipped scene file, headless in this process, against
// a real tarot-card-server on 127.0.0.1: when the move to the menu comes, how the retry group
// slides in, and what the reload button does while the server is down and once it is back; with a
// usable database stored, the button that goes on with it and the reader's "offline_readings"
// choice that does so at once.
#include "data/scene_manager_download.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/crypto_manager.h"
#include "data/statics.h"
#include "engine/host/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "support/app_components.h"
#include "support/card_server_files.h"
#include "support/count.h"
#include "support/programs.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/shipped_db.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// The tests follow the screen by the engine's log. These are parts of the lines for a requested
// move to the menu and for a reload of the download scene by itself.
constexpr const char* menu_request = "load_scene(\"3_select\")";
constexpr const char* reloaded = "scene \"2_download\" loaded (was \"2_download\")";

// A log line with the frame it was written in, so that waits can be measured in frames, 60 to the
// second, and not in real time.
struct Line {
    std::int64_t frame;
    std::string text;
};

class DownloadScreen : public ::testing::Test {
  protected:
    // The served database is encrypted, unlike the plain text that other tests put in the store.
    // The files are in place before a server is started.
    DownloadScreen() : files_(server_root_.path()) {
        files_.write_data(
            Crypto_manager::Encrypt(test_support::shipped_db(), test_support::shipped_pass_phrase));
        files_.write_timestamp("1700000000");
        test_support::register_app_components();
        // The sink writes to log_ through this, so it must be detached before the fixture's
        // members go.
        engine::set_log_sink([this](std::string_view l) {
            log_.push_back({engine::frame_count(), std::string(l)});
        });
    }
    // The engine goes first, while its last log lines still have a sink to go to. The sink and the
    // web limits belong to the process and would otherwise carry over to the next test.
    ~DownloadScreen() override {
        engine_.reset();
        engine::set_log_sink(nullptr);
        engine::set_web_limits({});
    }

    // The port is known only at run time, so the address goes in through a settings file laid over
    // the shipped defaults. It has to be applied before the scene is loaded, as the scene starts
    // its job by itself.
    void start_app(int port) {
        const fs::path settings =
            data_.dir().write("settings.json", R"({"server_base_address": "http://127.0.0.1:)" +
                                                   std::to_string(port) + R"("})");
        Statics::apply_settings(
            engine::Settings::load(fs::path(TAROT_SOURCE_ASSETS) / "settings.default.json", settings));
        engine_.emplace(engine::detail::HeadlessEngine::Options{.assets_dir = TAROT_SOURCE_ASSETS,
                                                                .data_dir = data_.path()});
        engine_->load_scene_now("2_download");
    }
    // Port 0 lets the system pick a free port, to be read back from the server. A fixed port
    // brings a stopped server back at the address the app already has.
    void start_server(int port = 0) {
        server_.emplace(server_root_.path(), data_.path() / "server.log", fs::path{}, port);
    }

    // The frame of the first line from `after` on that contains `part`, stepping up to 10 s for it.
    std::int64_t frame_of(std::string_view part, std::size_t after = 0) {
        // 600 frames are the 10 s. The log is searched before each step, so a line that is already
        // there costs no frame.
        for (int i = 0; i < 600; ++i) {
            // Goes by index, since step_frame adds lines to log_ and could move its storage.
            for (std::size_t n = after; n < log_.size(); ++n)
                if (log_[n].text.find(part) != std::string::npos) return log_[n].frame;
            engine_->step_frame();
        }
        // Records a failure without ending the test; the caller goes on with frame -1.
        ADD_FAILURE() << "no log line with \"" << part << "\" in 10 s";
        return -1;
    }
    [[nodiscard]] std::size_t count(std::string_view part) const {
        return test_support::count_lines(log_, part);
    }
    // Does nothing when the frame has already passed, so calls must come in rising order.
    void step_to(std::int64_t frame) {
        while (engine::frame_count() < frame) engine_->step_frame();
    }
    // Throws for a missing path, so a renamed object fails the test with its path instead of a
    // null access.
    static engine::Object& at(const char* path) {
        engine::Object* o = engine::find_object_by_path(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    // Press and release fall in separate frames, so one tap takes two frames. The assertion leaves
    // only this helper, not the calling test.
    void tap_reload() {
        engine::Vec2 p;
        ASSERT_TRUE(engine::ui_tap_point(at("/ui/retry/panel/btn_reload"), p));
        engine::push_pointer_down(p);
        engine_->step_frame();
        engine::push_pointer_up(p);
        engine_->step_frame();
    }
    // Runs frames until the retry group stands at y 0 (shown), up to 3 s.
    void wait_for_retry() {
        // 180 frames are the 3 s. The comparison with 0 is exact, so the slide must end precisely
        // there.
        for (int i = 0; i < 180 && at("/ui/retry").local_position().y != 0; ++i) engine_->step_frame();
        ASSERT_EQ(at("/ui/retry").local_position().y, 0) << "the retry group did not slide in";
    }

    // Members are destroyed from the last to the first: log_ goes before the engine would, which
    // is why the destructor body ends the engine and detaches the sink. statics_ goes last, and
    // server_root_ precedes files_, which is built from its path.
    const test_support::ScopedStatics statics_;
    test_support::ScopedDataDir data_;
    test_support::TempDir server_root_;
    test_support::CardServerFiles files_;
    std::optional<test_support::CardServerProgram> server_;
    std::optional<engine::detail::HeadlessEngine> engine_;
    std::vector<Line> log_;
};

TEST_F(DownloadScreen, OnSuccessTheIndicatorShrinksAndTheMenuIsRequestedHalfASecondAfterTheJob) {
    start_server();
    start_app(server_->port());
    const std::int64_t job_done =
        frame_of("case 2: we download data") + 1;  // the job's last wait is one frame
    // 0.1 s is 6 frames, which leaves 6 more for the requests and the job's last wait.
    EXPECT_LE(job_done, 12) << "0.1 s after the start plus one frame per request";
    // The screen's last frame, before the menu replaces it.
    Vec3 loading_scale;
    float retry_y = 0;
    // The values are read before each step because the step may replace the scene, after which
    // at() would throw for these paths. What remains is the state of the screen's last frame.
    for (int i = 0; i < 120 && engine::active_scene_name() == "2_download"; ++i) {
        loading_scale = at("/ui/loading").local_scale();
        retry_y = at("/ui/retry").local_position().y;
        engine_->step_frame();
    }
    // The loop above has already run past the request; searching the log from its start still
    // finds the frame it was written in.
    const std::int64_t request = frame_of(menu_request);
    // 0.25 s (15 frames) and 0.251 s (16 frames), one frame of rounding allowed per wait.
    EXPECT_GE(request - job_done, 31);
    // 15 + 16 = 31 frames, plus one for each of the two waits.
    EXPECT_LE(request - job_done, 33);
    EXPECT_EQ(loading_scale, (Vec3{0, 0, 0}));
    EXPECT_EQ(retry_y, -1100) << "the retry group stays away";
    EXPECT_EQ(engine::active_scene_name(), "3_select");
    EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "2_download");
    ASSERT_TRUE(Statics::tarot_datasets);
    EXPECT_EQ(Statics::tarot_datasets->size(), 44u);
    EXPECT_FALSE(Statics::is_reading_offline);
}

TEST_F(DownloadScreen, OnFailureTheRetryGroupSlidesInWhileTheRingKeepsShowingAndTheLoadingTextHides) {
    // Port 9 makes each request fail without a server having to be started and stopped.
    start_app(9);  // nothing listens on the discard port
    // "False" in the log marks the failed job; as in the success test, one more frame ends it.
    const std::int64_t job_done = frame_of("False") + 1;
    // Frame 14 is the last one of the 0.25 s wait, which is 15 frames long. The label must still
    // show here and be gone one frame later.
    step_to(job_done + 14);
    EXPECT_TRUE(at("/ui/loading/label").active_self())
        << "the loading text shows until the retry group comes";
    step_to(job_done + 15);
    EXPECT_EQ(at("/ui/retry").local_position().y, -1100) << "0.25 s after the job it has not moved yet";
    EXPECT_FALSE(at("/ui/loading/label").active_self()) << "loading and failed must not show together";
    step_to(job_done + 15 + 16);
    // Only the bounds are checked, so the shape of the slide is free as long as it is under way 16
    // frames after its start.
    const float half_way = at("/ui/retry").local_position().y;
    EXPECT_GT(half_way, -1100);
    EXPECT_LT(half_way, 0);
    // 31 frames after its start the slide must have arrived exactly at 0.
    step_to(job_done + 15 + 31);
    EXPECT_EQ(at("/ui/retry").local_position().y, 0);
    EXPECT_EQ(at("/ui/loading").local_scale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(at("/ui/loading/ring").active_in_hierarchy());
    // By now 46 frames have passed since the job, well beyond the 31 to 33 after which a success
    // asks for the menu.
    EXPECT_EQ(count(menu_request), 0u);
}

TEST_F(DownloadScreen, OnFailureTheRingStopsAndDimsAndTheRetryButtonSaysWhatItDoes) {
    start_app(9);
    auto* turning = at("/ui/loading/ring").get_component<engine::TweenRotation>();
    EXPECT_TRUE(turning->enabled()) << "it turns while the job runs";
    wait_for_retry();
    EXPECT_FALSE(turning->enabled()) << "a stopped ring: nothing is loading any more";
    // Comparing the progress across 30 frames shows that the ring really stands still, not just
    // that its flag is off.
    const float progress = turning->progress();
    engine_->step_frames(30);
    EXPECT_EQ(turning->progress(), progress);
    EXPECT_LT(at("/ui/loading/ring").get_component<engine::UISprite>()->color.a, 0.5f);
    EXPECT_EQ(at("/ui/retry/panel/btn_reload/label").get_component<engine::UILabel>()->text, "다시 시도");
    EXPECT_FALSE(at("/ui/retry/panel/btn_offline").active_self()) << "nothing stored to go on with";
    EXPECT_FALSE(Statics::is_reading_offline);
}

TEST_F(DownloadScreen, WithAUsableDatabaseStoredTheRetryGroupOffersToGoOnWithIt) {
    // Stored before the start and in plain text, the form in which the screen reads its saved
    // database.
    engine::store().set_string("saved_card_raw_data", test_support::shipped_db());
    start_app(9);
    wait_for_retry();
    ASSERT_TRUE(at("/ui/retry/panel/btn_offline").active_self());
    EXPECT_EQ(at("/ui/retry/panel/btn_offline/label").get_component<engine::UILabel>()->text,
              "저장된 카드로 보기");
    EXPECT_EQ(count(menu_request), 0u) << "the start ends here until the reader chooses";
    engine::Vec2 p;
    ASSERT_TRUE(engine::ui_tap_point(at("/ui/retry/panel/btn_offline"), p));
    engine::push_pointer_down(p);
    engine_->step_frame();
    // No step follows the release here; frame_of runs the frames in which the button acts and the
    // menu is requested.
    engine::push_pointer_up(p);
    (void)frame_of(menu_request, log_.size() - 1);
    EXPECT_TRUE(Statics::is_reading_offline);
    ASSERT_TRUE(Statics::tarot_datasets);
    // The same 44 entries as after a download, this time read from the store.
    EXPECT_EQ(Statics::tarot_datasets->size(), 44u);
}

TEST_F(DownloadScreen, WithOfflineReadingsOnAFailedJobGoesOnToTheMenuWithTheStoredDatabase) {
    engine::store().set_string("offline_readings", "TRUE");
    engine::store().set_string("saved_card_raw_data", test_support::shipped_db());
    start_app(9);
    const std::int64_t job_done = frame_of("False") + 1;
    float retry_y = 0;
    // Samples the group before each step, as in the success test, and stops once the menu scene is
    // active.
    for (int i = 0; i < 120 && engine::active_scene_name() == "2_download"; ++i) {
        retry_y = at("/ui/retry").local_position().y;
        engine_->step_frame();
    }
    const std::int64_t request = frame_of(menu_request);
    EXPECT_GE(request - job_done, 31) << "as a success: 0.25 s, then the indicator shrinks for 0.251 s";
    EXPECT_LE(request - job_done, 33);
    EXPECT_EQ(retry_y, -1100) << "no retry group";
    EXPECT_EQ(engine::active_scene_name(), "3_select");
    EXPECT_TRUE(Statics::is_reading_offline);
}

TEST_F(DownloadScreen, WithOfflineReadingsOnButNothingUsableStoredTheStartStillEndsHere) {
    engine::store().set_string("offline_readings", "TRUE");
    // An entry is present but holds no card names, so it must count as unusable: neither the
    // automatic move nor the button may rely on its mere presence.
    engine::store().set_string("saved_card_raw_data", "no card names in here");
    start_app(9);
    wait_for_retry();
    EXPECT_FALSE(at("/ui/retry/panel/btn_offline").active_self());
    EXPECT_EQ(count(menu_request), 0u);
    EXPECT_FALSE(Statics::is_reading_offline);
}

TEST_F(DownloadScreen, AReloadRunsAFreshJobAndOnceTheServerIsBackTheMenuIsRequested) {
    // Started and stopped at once to get a port that is free now and can be used again later in
    // the test.
    start_server();
    const int port = server_->port();
    server_->stop();
    start_app(port);
    wait_for_retry();

    // Two taps within 0.18 s both ask for the reload; the scene is loaded once.
    tap_reload();
    tap_reload();
    // Taken after both taps, so frame_of finds only a reload logged from here on.
    const std::size_t mark = log_.size();
    (void)frame_of(reloaded, mark);
    EXPECT_EQ(at("/ui/retry").local_position().y, -1100) << "a fresh scene, the retry group away again";
    EXPECT_TRUE(at("/ui/loading/label").active_self()) << "and the loading text back";
    EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "2_download");
    wait_for_retry();  // still offline: the job fails again
    // Checked after the second failure, by when a second load from the double tap would have shown
    // up in the log.
    EXPECT_EQ(count(reloaded), 1u);
    EXPECT_EQ(count(menu_request), 0u);

    // It must be the same port, because the address was fixed in the settings when the app
    // started.
    start_server(port);
    tap_reload();
    (void)frame_of(menu_request, log_.size());
    // One reload came from the double tap and one from this single tap.
    EXPECT_EQ(count(reloaded), 2u);
    // The two earlier jobs found no server, so only the last one reached the download.
    EXPECT_EQ(count("case 2: we download data"), 1u);
}

}  // namespace
