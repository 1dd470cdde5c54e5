// The advertising SDK: banner views and interstitials, loaded with an ad request in the background.
//
//   auto banner = engine::create_banner_view(owner, unit_id, engine::AdSize::banner,
//   engine::AdPosition::bottom); banner->subscribe({.loaded = [] { ... }, .failed_to_load = [](const
//   std::string& reason) { ... }});
//   banner->load_ad(engine::AdRequestBuilder().tag_for_child_directed_treatment(false).build());
//
// Which network serves the adverts is an option (set_ad_options; at start, from the setting "ads"):
//   house   our own adverts, drawn from the app's art as UI objects under the owner object: the banner
//           in "banner", the interstitial in "interstitial" with its close button "btn_close";
//   record  draws nothing and writes every call to the debug log; loads answer as configured;
//   none    no adverts: every load fails.
// A load answers after load_delay_s seconds of game time; a banner shows itself once loaded unless
// it is hidden.
//
// Events reach the handlers on the main thread only: whatever thread a network reports them on, they
// are queued and delivered at the start of the next frame (after input, before the per-frame hooks).
// The handlers of an advert that has been destroyed are never called.
//
// Operations that cannot be done (any call on a destroyed advert, showing an interstitial that has
// not loaded) throw AdError.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace engine {

class Object;
class Settings;

class AdError : public Error {
  public:
    using Error::Error;
};

// [SECTION] options
enum class AdNetwork { house, record, none };
// How the recording network answers a load.
enum class AdAnswer { loaded, failed, silent };

struct AdOptions {
    AdNetwork network = AdNetwork::none;
    double load_delay_s = 0.5;  // game time from a load request to its answer
    AdAnswer record_banner = AdAnswer::loaded;
    AdAnswer record_interstitial = AdAnswer::loaded;
};

// For adverts created from now on (the engine sets them from its settings at start).
void set_ad_options(AdOptions options);
[[nodiscard]] AdOptions ad_options();
// The options the settings name: ads ("house", "record", "none"), ads_load_delay_s, and
// ads_record_banner and ads_record_interstitial ("loaded", "failed", "silent"). Throws SettingsError
// naming the key for a value outside these.
[[nodiscard]] AdOptions ad_options_from(const Settings& settings);

// [SECTION] requests
struct AdRequest {
    bool tag_for_child_directed_treatment = false;
    std::vector<std::pair<std::string, std::string>> extras;  // in the order added
};

class AdRequestBuilder {
  public:
    AdRequestBuilder& tag_for_child_directed_treatment(bool tag);
    AdRequestBuilder& add_extra(std::string key, std::string value);
    [[nodiscard]] AdRequest build() const { return request_; }

  private:
    AdRequest request_;
};

// [SECTION] adverts
enum class AdSize { banner };  // the standard banner, 320 x 50 device points
enum class AdPosition { top, bottom };

// Each handler may be empty. Several subscriptions all run, in the order made.
struct AdEventHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failed_to_load;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leaving_application;
};

enum class AdEventKind { loaded, failed_to_load, opening, closed, leaving_application };

class Advert {
  public:
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;
    virtual ~Advert();

    [[nodiscard]] const std::string& unit_id() const noexcept { return unit_id_; }
    [[nodiscard]] bool destroyed() const noexcept { return !alive_; }

    void subscribe(AdEventHandlers handlers);
    // Starts loading in the background; the outcome arrives as the loaded or failed-to-load event.
    void load_ad(const AdRequest& request);
    // Releases the advert: it leaves the screen, pending events are dropped, later calls throw.
    void destroy();

  protected:
    Advert(std::string kind, std::string unit_id);
    // Throws AdError naming the operation when the advert has been destroyed.
    void check_alive(std::string_view operation) const;
    // Queues the event for the start of the next frame (at once, or after `delay_s` of game time);
    // `before` runs on the main thread right before the handlers, while the advert is alive.
    void post(AdEventKind kind, std::string reason = {}, double delay_s = 0,
              std::function<void()> before = {});
    [[nodiscard]] const std::string& kind() const noexcept { return kind_; }

    virtual void on_load(const AdRequest& request) = 0;
    virtual void on_destroy() {}

  private:
    struct Listeners;
    std::string kind_;  // "banner", "interstitial"
    std::string unit_id_;
    std::shared_ptr<Listeners> alive_;  // the queue holds it weakly: null once destroyed
};

class BannerView : public Advert {
  public:
    // Makes the banner visible (once it has loaded).
    virtual void show() = 0;
    // Takes it off the screen and keeps it for a later show.
    virtual void hide() = 0;

  protected:
    using Advert::Advert;
};

class InterstitialAd : public Advert {
  public:
    // True only when the interstitial can be shown now: loaded and not shown yet.
    [[nodiscard]] virtual bool is_loaded() const = 0;
    // Shows it over the whole screen; throws AdError when it is not loaded.
    virtual void show() = 0;

  protected:
    using Advert::Advert;
};

// The network is the one of ad_options(). `owner` is the object whose children draw house adverts;
// it must outlive the advert.
[[nodiscard]] std::unique_ptr<BannerView> create_banner_view(Object& owner, std::string unit_id, AdSize size,
                                                             AdPosition position);
[[nodiscard]] std::unique_ptr<InterstitialAd> create_interstitial(Object& owner, std::string unit_id);

// On iOS the app pauses while a full-screen advert is shown when this is true; elsewhere it is kept
// and reported only.
void set_ios_app_pause_on_background(bool pause);
[[nodiscard]] bool ios_app_pause_on_background();

}  // namespace engine
