// The advertising SDK (platform/ads.h): options, requests, the advert base with its event delivery,
// and the choice of network. The networks live beside this file (networks.h); every event they raise
// goes through the main-thread queue of ad_event_queue.h.
#include "platform/ads.h"

#include <array>
#include <limits>

#include "engine/ads/ad_event_queue.h"
#include "engine/ads/install.h"
#include "engine/ads/networks.h"
#include "engine/core/frame.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/settings.h"

namespace engine {
namespace {

AdOptions& options() {
    static AdOptions o;
    return o;
}

bool& pause_on_background() {
    static bool pause = false;
    return pause;
}

}  // namespace

// [SECTION] options
void set_ad_options(AdOptions o) { options() = o; }
AdOptions ad_options() { return options(); }

namespace {

// The value of the setting `key` among the named choices.
template <class E, std::size_t N>
E choice(const Settings& s, const char* key, const std::array<std::pair<const char*, E>, N>& choices) {
    // The match is exact, capitals included. With "ads" set to "off" no name matches, and the
    // error reads: setting ads: expected one of "house", "record", "none", got "off".
    const std::string name = s.get_string(key);
    std::string names;
    for (const auto& [text, value] : choices) {
        if (name == text) return value;
        names += std::string(names.empty() ? "" : ", ") + "\"" + text + "\"";
    }
    throw SettingsError(std::string("setting ") + key + ": expected one of " + names + ", got \"" + name +
                        "\"");
}

constexpr std::array<std::pair<const char*, AdAnswer>, 3> answers{
    {{"loaded", AdAnswer::loaded}, {"failed", AdAnswer::failed}, {"silent", AdAnswer::silent}}};

}  // namespace

AdOptions ad_options_from(const Settings& s) {
    const double delay = s.get_double("ads_load_delay_s");
    // Written as a negated test because NaN compares false with everything: a test for delay < 0
    // would let it through.
    if (!(delay >= 0))
        throw SettingsError("setting ads_load_delay_s: expected seconds, 0 or more, got " +
                            Json(delay).dump());
    constexpr std::array<std::pair<const char*, AdNetwork>, 3> networks{
        {{"house", AdNetwork::house}, {"record", AdNetwork::record}, {"none", AdNetwork::none}}};
    // The fields are read in this order and the first bad one throws. Both record answers are
    // checked whichever network is chosen.
    return {.network = choice(s, "ads", networks),
            .load_delay_s = delay,
            .record_banner = choice(s, "ads_record_banner", answers),
            .record_interstitial = choice(s, "ads_record_interstitial", answers)};
}

void set_ios_app_pause_on_background(bool pause) {
    // The house interstitial reads this when it is shown and keeps the time scale it replaced, so
    // a change while one is open still lets time resume on closing.
    pause_on_background() = pause;
    if (options().network == AdNetwork::record)
        log_engine(std::string("ads record: set iOS pause on background ") + (pause ? "true" : "false"));
}
bool ios_app_pause_on_background() { return pause_on_background(); }

// [SECTION] requests
AdRequestBuilder& AdRequestBuilder::tag_for_child_directed_treatment(bool tag) {
    request_.tag_for_child_directed_treatment = tag;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::add_extra(std::string key, std::string value) {
    request_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

// [SECTION] the advert base
struct Advert::Listeners {
    std::vector<AdEventHandlers> handlers;
    bool alive = true;  // false once destroyed, also while a delivery still holds this
};

// alive_ is the lasting owner of the listeners: queued events hold weak pointers to them, so
// dropping it cancels what is still waiting.
Advert::Advert(std::string kind, std::string unit_id)
    : kind_(std::move(kind)), unit_id_(std::move(unit_id)), alive_(std::make_shared<Listeners>()) {}

// on_destroy is not called here, because the derived part is already gone; an advert with
// something to clean up calls destroy from its own destructor, as the house adverts do.
Advert::~Advert() {
    if (alive_) alive_->alive = false;
}

void Advert::check_alive(std::string_view operation) const {
    if (!alive_)
        throw AdError(kind_ + " \"" + unit_id_ + "\": " + std::string(operation) +
                      " after the advert was destroyed; request a new one");
}

void Advert::subscribe(AdEventHandlers handlers) {
    check_alive("subscribe");
    alive_->handlers.push_back(std::move(handlers));
}

void Advert::load_ad(const AdRequest& request) {
    check_alive("load");
    on_load(request);
}

void Advert::destroy() {
    // A second call does nothing, so the app may destroy an advert before its destructor does so
    // again.
    if (!alive_) return;
    on_destroy();
    // The flag reaches a delivery that is running now and still holds the listeners; the reset
    // lets the events still queued expire.
    alive_->alive = false;
    alive_.reset();
}

namespace {

void call(const AdEventHandlers& h, AdEventKind kind, const std::string& reason) {
    switch (kind) {
        case AdEventKind::loaded:
            if (h.loaded) h.loaded();
            break;
        case AdEventKind::failed_to_load:
            if (h.failed_to_load) h.failed_to_load(reason);
            break;
        case AdEventKind::opening:
            if (h.opening) h.opening();
            break;
        case AdEventKind::closed:
            if (h.closed) h.closed();
            break;
        case AdEventKind::leaving_application:
            if (h.leaving_application) h.leaving_application();
            break;
    }
}

}  // namespace

void Advert::post(AdEventKind kind, std::string reason, double delay_s, std::function<void()> before) {
    // Without a delay no clock is read, so that a network's own thread may post.
    const std::int64_t due =
        delay_s > 0 ? time_ticks() + seconds_to_ticks(delay_s) : std::numeric_limits<std::int64_t>::min();
    // Weak, because a queued event that owned the listeners would keep them alive and never
    // expire. After destroy alive_ is null, so what is posted then is dropped.
    std::weak_ptr<Listeners> target = alive_;
    detail::post_ad_event(
        alive_, due, [target, kind, reason = std::move(reason), before = std::move(before)] {
            const std::shared_ptr<Listeners> listeners = target.lock();
            if (!listeners || !listeners->alive) return;
            // This comes ahead of the handlers, and runs even when there are none, so that a
            // loaded handler already finds is_loaded true and can call show at once. It may use a
            // bare pointer to the advert, since the check above has just found the advert alive.
            if (before) before();
            const std::vector<AdEventHandlers> handlers = listeners->handlers;  // a handler may subscribe
            // A handler that throws ends this event: the handlers after it miss it, while the
            // queue logs a std::exception and goes on to the next event.
            for (const AdEventHandlers& h : handlers) {
                if (!listeners->alive) return;  // an earlier handler destroyed the advert
                call(h, kind, reason);
            }
        });
}

// [SECTION] the network
std::unique_ptr<BannerView> create_banner_view(Object& owner, std::string unit_id, AdSize size,
                                               AdPosition position) {
    // The network is chosen once, at creation: later options do not move an existing advert to
    // another one, though house and record read the load delay anew at each load.
    switch (options().network) {
        case AdNetwork::house:
            return detail::make_house_banner(owner, std::move(unit_id), position);
        case AdNetwork::record:
            return detail::make_record_banner(std::move(unit_id), size, position);
        case AdNetwork::none:
            break;
    }
    // Callers get an object here rather than null; it answers each load with a failure.
    return detail::make_no_banner(std::move(unit_id));
}

std::unique_ptr<InterstitialAd> create_interstitial(Object& owner, std::string unit_id) {
    switch (options().network) {
        case AdNetwork::house:
            return detail::make_house_interstitial(owner, std::move(unit_id));
        case AdNetwork::record:
            return detail::make_record_interstitial(std::move(unit_id));
        case AdNetwork::none:
            break;
    }
    return detail::make_no_interstitial(std::move(unit_id));
}

namespace detail {

void install_ads() {
    register_house_view();
    add_frame_hook(FramePhase::input, deliver_ad_events);
}

std::string to_string(AdSize) { return "banner"; }
std::string to_string(AdPosition position) { return position == AdPosition::top ? "top" : "bottom"; }

std::string to_string(const AdRequest& request) {
    std::string text =
        std::string("child-directed ") + (request.tag_for_child_directed_treatment ? "true" : "false");
    for (const auto& [key, value] : request.extras) text += ", " + key + "=" + value;
    return text;
}

}  // namespace detail
}  // namespace engine
