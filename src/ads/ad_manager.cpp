/*
 * Drives one banner and one interstitial through the engine's advert interface. start() is a
 * routine spread over frames: it creates the banner view, and only after the intro loads it and
 * requests the first interstitial. The request functions let failures out; their callers run them
 * under guarded(), where existing() also turns an absent advert into a swallowed failure. SDK
 * callbacks come back through event_handlers(), which raises the same five events for both
 * adverts.
 */
#include "ads/ad_manager.h"

#include <string>

#include "data/statics.h"
#include "platform/routine.h"

namespace {

// Runs `call`, swallowing every failure: an advert never stops a screen.
template <class F>
void guarded(F&& call) {
    // A throw skips the rest of the call, so steps that share one guard stop together, while later
    // guards still run.
    try {
        call();
    } catch (...) {
    }
}

const std::string& banner_unit(bool android, bool test) {
    if (android) return test ? Statics::ad_unit_banner_android_test : Statics::ad_unit_banner_android;
    return test ? Statics::ad_unit_banner_ios_test : Statics::ad_unit_banner_ios;
}

const std::string& interstitial_unit(bool android, bool test) {
    if (android)
        return test ? Statics::ad_unit_interstitial_android_test : Statics::ad_unit_interstitial_android;
    return test ? Statics::ad_unit_interstitial_ios_test : Statics::ad_unit_interstitial_ios;
}

// The advert, or the failure that a guard swallows.
template <class T>
T& existing(const std::unique_ptr<T>& advert, const char* what) {
    // The throw carries a null pointer to the enclosing guard, so callers need no check of their
    // own but must stay inside guarded().
    if (!advert) throw engine::AdError(std::string("Ad_manager: there is no ") + what);
    return *advert;
}

}  // namespace

// A unique_ptr cannot be copied, so the list leaves both adverts out and they start null; som and
// get_currentOS are default-constructed.
Ad_manager::Ad_manager(const Ad_manager& other)
    : engine::Component(other),
      OnAdLoadedEvent(other.OnAdLoadedEvent),
      OnAdFailedToLoadEvent(other.OnAdFailedToLoadEvent),
      OnAdOpeningEvent(other.OnAdOpeningEvent),
      OnAdClosedEvent(other.OnAdClosedEvent),
      OnAdLeavingApplicationEvent(other.OnAdLeavingApplicationEvent) {}

Ad_manager::~Ad_manager() = default;

void Ad_manager::destroyed() {
    bannerView.reset();
    interstitialAd.reset();
}

engine::Routine Ad_manager::start() {
    guarded([&] { request_banner(); });
    co_await engine::next_frame();
    while (som.get_currentScene() == "1_Intro") co_await engine::next_frame();
    co_await engine::wait(0.1);
    // The view is looked up here: when request_banner() failed, this step ends in a swallowed
    // throw and the routine still reaches the interstitial.
    guarded([&] { existing(bannerView, "banner view").load_ad(CreateAdRequest()); });
    co_await engine::wait(0.18);
    guarded([&] { request_interstitial(); });
    co_await engine::next_frame();
}

void Ad_manager::request_banner() {
    const bool android = get_currentOS.is_this_android();
    const bool test = Statics::is_ad_test;
    if (bannerView) {
        // The old view is destroyed and the pointer cleared before the creation, so a throwing
        // create_banner_view leaves null, not a destroyed view.
        bannerView->destroy();
        bannerView.reset();
    }
    bannerView = engine::create_banner_view(object(), banner_unit(android, test), engine::AdSize::banner,
                                            engine::AdPosition::bottom);
    bannerView->subscribe(event_handlers());
}

void Ad_manager::request_interstitial() {
    const bool android = get_currentOS.is_this_android();
    const bool test = Statics::is_ad_test;
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
    interstitialAd = engine::create_interstitial(object(), interstitial_unit(android, test));
    // Subscribing comes before load_ad(), so that an early result of the load finds its handlers
    // in place.
    interstitialAd->subscribe(event_handlers());
    interstitialAd->load_ad(CreateAdRequest());
}

engine::AdRequest Ad_manager::CreateAdRequest() {
    return engine::AdRequestBuilder()
        .tag_for_child_directed_treatment(false)
        .add_extra("color_bg", "9B30FF")
        .build();
}

void Ad_manager::request_interAd_show() {
    guarded([&] {
        engine::set_ios_app_pause_on_background(true);
        engine::InterstitialAd& ad = existing(interstitialAd, "interstitial");
        if (ad.is_loaded()) ad.show();
    });
}

void Ad_manager::hide_banner() {
    guarded([&] {
        existing(bannerView, "banner view").hide();
        request_interstitial();
    });
}

void Ad_manager::show_banner() { launch(IEnum_show_banner(), "IEnum_show_banner"); }

engine::Routine Ad_manager::IEnum_show_banner() {
    co_await engine::wait(1);
    // The view is looked up after the wait, so a banner replaced during that second is the one
    // shown.
    guarded([&] { existing(bannerView, "banner view").show(); });
}

engine::AdEventHandlers Ad_manager::event_handlers() {
    // The adverts belong to this component and call their handlers only while they live.
    return {.loaded = [this] { OnAdLoadedEvent.raise(); },
            .failed_to_load = [this](const std::string&) { OnAdFailedToLoadEvent.raise(); },
            .opening = [this] { OnAdOpeningEvent.raise(); },
            .closed = [this] { OnAdClosedEvent.raise(); },
            .leaving_application = [this] { OnAdLeavingApplicationEvent.raise(); }};
}

// Scene files use these strings as names, so renaming a member must leave them as they are.
void Ad_manager::describe(engine::TypeBuilder<Ad_manager>& t) {
    t.field("OnAdLoadedEvent", &Ad_manager::OnAdLoadedEvent);
    t.field("OnAdFailedToLoadEvent", &Ad_manager::OnAdFailedToLoadEvent);
    t.field("OnAdOpeningEvent", &Ad_manager::OnAdOpeningEvent);
    t.field("OnAdClosedEvent", &Ad_manager::OnAdClosedEvent);
    t.field("OnAdLeavingApplicationEvent", &Ad_manager::OnAdLeavingApplicationEvent);
    t.handler("request_interAd_show", &Ad_manager::request_interAd_show);
    t.handler("hide_banner", &Ad_manager::hide_banner);
    t.handler("show_banner", &Ad_manager::show_banner);
}
