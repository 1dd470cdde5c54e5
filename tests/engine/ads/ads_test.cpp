// The advertising SDK layer: event delivery on the main thread at the start of a frame, the advert
// base's rules, the recording and no-advert networks, requests and the options from the settings.
#include "platform/ads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/engine.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "support/scoped_data_dir.h"
#include "support/temp_dir.h"

namespace {

using engine::AdAnswer;
using engine::AdEventKind;
using engine::AdNetwork;

// One list shared by the probe component and the tests, so their entries show the order of events
// within a frame. It outlives a single test, which is why SetUp clears it.
std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
}

// Writes "update@FRAME" each frame, to place event delivery within the frame.
class UpdateProbe : public engine::Component {
  public:
    void update() override { order().push_back("update@" + std::to_string(engine::frame_count())); }
};

// A banner whose events the test raises itself, from any thread.
class ScriptedBanner final : public engine::BannerView {
  public:
    // Nothing answers by itself: on_load() is empty, so the only events are those a test raises.
    ScriptedBanner() : BannerView("banner", "scripted") {}
    // Passes the event to the base class, which queues it for a later frame; the handlers do not
    // run inside this call.
    void raise(AdEventKind kind, std::string reason = {}, double delay_s = 0) {
        post(kind, std::move(reason), delay_s);
    }
    // Has no view to show, but keeps the base's rule that a destroyed advert refuses the call.
    void show() override { check_alive("show"); }
    void hide() override { check_alive("hide"); }

  protected:
    void on_load(const engine::AdRequest&) override {}
};

// What the handlers saw: one line per event, with its frame.
struct Seen {
    std::vector<std::string> lines;
    engine::AdEventHandlers handlers() {
        // Copied into each handler below; the copies all write to the same lines. The frame number
        // is read at delivery, not when the event was raised.
        auto add = [this](std::string what) {
            lines.push_back(what + "@" + std::to_string(engine::frame_count()));
        };
        return {.loaded = [add] { add("loaded"); },
                .failed_to_load = [add](const std::string& reason) { add("failed: " + reason); },
                .opening = [add] { add("opening"); },
                .closed = [add] { add("closed"); },
                .leaving_application = [add] { add("leaving"); }};
    }
};

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::register_component<UpdateProbe>("UpdateProbe");
        order().clear();
        engine::set_log_sink([this](std::string_view line) { log_.emplace_back(line); });
        owner_ = engine::create_object("0_Admager");
    }
    void TearDown() override {
        // The options are global, so a network chosen by use() would otherwise reach the next
        // test.
        engine::set_ad_options({});
        engine::set_log_sink(nullptr);
    }
    // Options are set before an advert is created. The half-second delay is 30 frames at 60 Hz,
    // the number that the expected frames below are built on.
    static void use(AdNetwork network, AdAnswer banner = AdAnswer::loaded,
                    AdAnswer interstitial = AdAnswer::loaded) {
        engine::set_ad_options({.network = network,
                                .load_delay_s = 0.5,
                                .record_banner = banner,
                                .record_interstitial = interstitial});
    }
    [[nodiscard]] std::vector<std::string> record_lines() const {
        std::vector<std::string> out;
        // The prefix is 21 characters long; what remains is the advert's name and the call.
        for (const auto& l : log_)
            if (l.starts_with("[engine] ads record: ")) out.push_back(l.substr(21));
        return out;
    }

    test_support::ScopedDataDir data_;
    // log_ is declared after the engine and so is destroyed before it. TearDown therefore has to
    // detach the sink, or a line logged as the engine ends would go into a dead vector.
    engine::detail::HeadlessEngine engine_{{}};
    std::vector<std::string> log_;
    // Belongs to the engine's scene; adverts are created on it, and the fixture does not delete
    // it.
    engine::Object* owner_ = nullptr;
};

TEST_F(AdsTest, EventsPostedOnAnotherThreadReachTheHandlersOnTheMainThreadAtTheStartOfTheNextFrame) {
    engine::create_object("probe")->add_component<UpdateProbe>();
    // Uses up frame 1, so the delivery below falls in frame 2 with the probe already updating.
    engine_.step_frame();
    ScriptedBanner banner;
    // Stays empty until the handler runs, so it tells both whether and on which thread it was
    // called.
    std::optional<std::thread::id> handler_thread;
    banner.subscribe({.loaded = [&] {
        handler_thread = std::this_thread::get_id();
        order().push_back("loaded@" + std::to_string(engine::frame_count()));
    }});
    std::thread network([&] { banner.raise(AdEventKind::loaded); });
    // After the join the event is surely queued, and the check that nothing was delivered yet
    // reads the optional without a race.
    network.join();
    EXPECT_FALSE(handler_thread) << "delivered between frames";

    order().clear();
    engine_.step_frame();
    ASSERT_TRUE(handler_thread);
    EXPECT_EQ(*handler_thread, std::this_thread::get_id());
    // The event comes ahead of the update with the same frame number, which places delivery at the
    // start of the frame.
    EXPECT_EQ(order(), (std::vector<std::string>{"loaded@2", "update@2"}));
}

TEST_F(AdsTest, DelayedEventsArriveInTheFirstFrameThatReachesTheirTime) {
    ScriptedBanner banner;
    Seen seen;
    banner.subscribe(seen.handlers());
    banner.raise(AdEventKind::opening, {}, 0.5);  // 30 frames at 60 Hz
    // Raised second but without a delay, so it must overtake the event that is still waiting.
    banner.raise(AdEventKind::closed);
    engine_.step_seconds(1);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"closed@1", "opening@30"}));
}

TEST_F(AdsTest, EveryHandlerOfEverySubscriptionRunsInOrder) {
    ScriptedBanner banner;
    std::vector<int> calls;
    banner.subscribe({.closed = [&] { calls.push_back(1); }});
    // The 0 must not appear: a subscription is called only for the kinds of event it has, and its
    // opening handler is not touched by a closed event.
    banner.subscribe({.opening = [&] { calls.push_back(0); }, .closed = [&] { calls.push_back(2); }});
    banner.raise(AdEventKind::closed);
    engine_.step_frame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(AdsTest, ADestroyedAdvertsEventsAreDroppedEvenWhenAlreadyQueued) {
    Seen seen;
    {
        ScriptedBanner banner;
        banner.subscribe(seen.handlers());
        banner.raise(AdEventKind::loaded);
        // Destroyed after the event was queued but before a frame could deliver it; the object
        // itself still exists.
        banner.destroy();
        // Covers the other way to end an advert: this one is simply destroyed at the closing brace
        // with its event still queued, so the delivery must not touch it.
        ScriptedBanner released;
        released.subscribe(seen.handlers());
        released.raise(AdEventKind::closed);
    }  // released without destroy()
    engine_.step_frames(2);
    EXPECT_TRUE(seen.lines.empty());
}

TEST_F(AdsTest, AHandlerThatDestroysItsAdvertStopsTheRestOfThatDelivery) {
    ScriptedBanner banner;
    int later = 0;
    // The object stays alive as a local variable; only the advert is ended. The second
    // subscription must then be skipped, though its event was already being delivered.
    banner.subscribe({.loaded = [&] { banner.destroy(); }});
    banner.subscribe({.loaded = [&] { ++later; }});
    banner.raise(AdEventKind::loaded);
    engine_.step_frame();
    EXPECT_EQ(later, 0);
}

TEST_F(AdsTest, EveryOperationOnADestroyedAdvertThrowsNamingIt) {
    use(AdNetwork::record);
    auto banner =
        engine::create_banner_view(*owner_, "unit-b", engine::AdSize::banner, engine::AdPosition::bottom);
    auto interstitial = engine::create_interstitial(*owner_, "unit-i");
    banner->destroy();
    interstitial->destroy();
    EXPECT_NO_THROW(banner->destroy());  // a second destroy does nothing
    EXPECT_THROW(banner->show(), engine::AdError);
    EXPECT_THROW(banner->hide(), engine::AdError);
    EXPECT_THROW(banner->load_ad({}), engine::AdError);
    EXPECT_THROW(banner->subscribe({}), engine::AdError);
    // Even a plain query throws, so a caller cannot take a destroyed advert for one that is merely
    // not loaded.
    EXPECT_THROW((void)interstitial->is_loaded(), engine::AdError);
    // Caught by hand because the message matters too: it must name the kind of advert, its unit
    // and the call that was refused.
    try {
        interstitial->show();
        ADD_FAILURE() << "no error";
    } catch (const engine::AdError& e) {
        EXPECT_STREQ(e.what(),
                     "interstitial \"unit-i\": show after the advert was destroyed; request a new one");
    }
}

TEST_F(AdsTest, TheRecorderLogsEachCallAndAnswersLoadsAsConfiguredAfterTheDelay) {
    struct Case {
        AdAnswer answer;
        const char* seen;  // what the handlers saw, 30 frames after the load
        const char* answer_line;
    };
    const Case cases[] = {
        {AdAnswer::loaded, "loaded", "loaded"},
        {AdAnswer::failed, "failed: no fill (recorded answer)", "failed to load: no fill (recorded answer)"},
        {AdAnswer::silent, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        log_.clear();
        // Only the interstitial's answer changes from case to case; the banner's is not used here.
        use(AdNetwork::record, AdAnswer::loaded, c.answer);
        auto ad = engine::create_interstitial(*owner_, "unit-i");
        Seen seen;
        ad->subscribe(seen.handlers());
        // The engine keeps counting frames across the cases, so the expected frame is relative:
        // asked at 0 the answer comes at 30, asked at 300 it comes at 330.
        const std::int64_t asked = engine::frame_count();
        ad->load_ad(engine::AdRequestBuilder().add_extra("color_bg", "9B30FF").build());
        // Far longer than the delay, so that the silent case shows that no answer comes late
        // either.
        engine_.step_seconds(5);
        std::vector<std::string> expected_seen;
        if (c.seen) expected_seen.push_back(std::string(c.seen) + "@" + std::to_string(asked + 30));
        EXPECT_EQ(seen.lines, expected_seen);
        const bool loaded = c.answer == AdAnswer::loaded;
        // This query is itself recorded, so it must be made exactly once before the lines are
        // compared; it is the last one expected.
        EXPECT_EQ(ad->is_loaded(), loaded);
        std::vector<std::string> expected{
            "interstitial \"unit-i\": create",
            "interstitial \"unit-i\": load (child-directed false, color_bg=9B30FF)"};
        // A silent load adds no line between the request and the query.
        if (c.answer_line) expected.push_back(std::string("interstitial \"unit-i\": ") + c.answer_line);
        expected.push_back(std::string("interstitial \"unit-i\": is loaded: ") + (loaded ? "true" : "false"));
        EXPECT_EQ(record_lines(), expected);
    }
}

TEST_F(AdsTest, TheRecordedInterstitialOpensOnceWhenShownAndRefusesToShowUnloaded) {
    use(AdNetwork::record);
    auto ad = engine::create_interstitial(*owner_, "unit-i");
    Seen seen;
    ad->subscribe(seen.handlers());
    // Nothing has been loaded yet, so the refusal comes before any request.
    EXPECT_THROW(ad->show(), engine::AdError);
    ad->load_ad({});
    // Sixty frames, of which the load needs 30, so the advert is ready and the frame count stands
    // at 60.
    engine_.step_seconds(1);
    ad->show();
    // Showing uses up the load, and a second show needs a new one.
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_THROW(ad->show(), engine::AdError);
    engine_.step_frame();
    // Opening is queued by show() in frame 60 and delivered in the next frame, not inside the
    // call.
    EXPECT_EQ(seen.lines.back(), "opening@61");
}

TEST_F(AdsTest, WithoutAdvertsEveryLoadFailsAndNothingShows) {
    use(AdNetwork::none);
    auto banner =
        engine::create_banner_view(*owner_, "unit-b", engine::AdSize::banner, engine::AdPosition::bottom);
    auto ad = engine::create_interstitial(*owner_, "unit-i");
    Seen seen;
    banner->subscribe(seen.handlers());
    ad->subscribe(seen.handlers());
    banner->load_ad({});
    ad->load_ad({});
    // One frame is enough: the failure does not wait for the half second that use() sets.
    engine_.step_frame();
    const std::string failed = "failed: adverts are off (setting ads = \"none\")@1";
    // Both adverts report to the same list, one line each.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{failed, failed}));
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_THROW(ad->show(), engine::AdError);
    // No object was added under the owner, so nothing of the banner can be on the screen.
    EXPECT_EQ(owner_->child_count(), 0u);
}

TEST_F(AdsTest, TheRequestBuilderKeepsTheTagAndTheExtrasInOrder) {
    const engine::AdRequest r = engine::AdRequestBuilder()
                                    .tag_for_child_directed_treatment(true)
                                    .add_extra("color_bg", "9B30FF")
                                    .add_extra("a", "b")
                                    .build();
    EXPECT_TRUE(r.tag_for_child_directed_treatment);
    // The order is the order of adding; sorting by key would put a first.
    EXPECT_EQ(r.extras,
              (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}, {"a", "b"}}));
    EXPECT_FALSE(engine::AdRequestBuilder().build().tag_for_child_directed_treatment);
}

TEST_F(AdsTest, TheOptionsComeFromTheSettingsAndBadValuesAreReportedByKey) {
    const std::filesystem::path defaults =
        std::filesystem::path(TAROT_SOURCE_ASSETS) / "settings.default.json";
    const engine::AdOptions shipped = engine::ad_options_from(engine::Settings::load(defaults, {}));
    EXPECT_EQ(shipped.network, AdNetwork::house);
    EXPECT_EQ(shipped.load_delay_s, 0.5);

    test_support::TempDir dir;
    // Rewrites the same file for each call, which is fine because the settings are loaded from it
    // at once.
    const auto with = [&](const char* json) {
        return engine::Settings::load(defaults, dir.write("s.json", json));
    };
    // Takes a value other than the shipped one for each setting; a delay of 0 is the smallest
    // allowed.
    const engine::AdOptions record = engine::ad_options_from(with(
        R"({"ads": "record", "ads_record_banner": "failed", "ads_record_interstitial": "silent", "ads_load_delay_s": 0})"));
    EXPECT_EQ(record.network, AdNetwork::record);
    EXPECT_EQ(record.record_banner, AdAnswer::failed);
    EXPECT_EQ(record.record_interstitial, AdAnswer::silent);
    EXPECT_EQ(record.load_delay_s, 0);

    struct Bad {
        const char* json;
        const char* message;
    };
    // Each case has one bad value and expects the message to name its key. The number is reported
    // as a decimal, so -1 reads -1.0.
    for (const Bad& b :
         {Bad{R"({"ads": "admob"})",
              R"(setting ads: expected one of "house", "record", "none", got "admob")"},
          Bad{R"({"ads_record_banner": "yes"})",
              R"(setting ads_record_banner: expected one of "loaded", "failed", "silent", got "yes")"},
          Bad{R"({"ads_load_delay_s": -1})",
              "setting ads_load_delay_s: expected seconds, 0 or more, got -1.0"}}) {
        try {
            (void)engine::ad_options_from(with(b.json));
            // Reached only when the bad value was accepted without an error.
            ADD_FAILURE() << b.json;
        } catch (const engine::SettingsError& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
}

}  // namespace
