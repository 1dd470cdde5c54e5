// The recording network: draws nothing and writes one debug line per call, as
//   [engine] ads record: banner "UNIT": load (child-directed false, color_bg=9B30FF)
// and one per answer. A load answers after load_delay_s with the configured answer (record_banner,
// record_interstitial): loaded, failed (reason "no fill (recorded answer)") or silent (no answer).
// A shown interstitial raises its opening event; nobody closes it.
#include <string>

#include "engine/ads/networks.h"
#include "platform/log.h"

namespace engine::detail {
namespace {

// The answer is fixed when the advert is created, but the delay is read at each load, so new
// options change only the delay of an existing advert.
template <class Base>
class Recorded : public Base {
  protected:
    Recorded(std::string kind, std::string unit_id, AdAnswer answer)
        : Base(std::move(kind), std::move(unit_id)), answer_(answer) {}

    void say(const std::string& what) const {
        // The base depends on the template parameter, so its members are found only through
        // this->.
        log_engine("ads record: " + this->kind() + " \"" + this->unit_id() + "\": " + what);
    }

    void on_load(const AdRequest& request) override {
        say("load (" + to_string(request) + ")");
        const double delay = ad_options().load_delay_s;
        switch (answer_) {
            case AdAnswer::loaded:
                // loaded_ turns true at delivery, just before the app's handlers run, so is_loaded
                // stays false for the whole delay.
                this->post(AdEventKind::loaded, {}, delay, [this] {
                    loaded_ = true;
                    say("loaded");
                });
                break;
            case AdAnswer::failed:
                this->post(AdEventKind::failed_to_load, "no fill (recorded answer)", delay,
                           [this] { say("failed to load: no fill (recorded answer)"); });
                break;
            // Nothing is posted, so handlers hear neither success nor failure and loaded_ stays
            // false.
            case AdAnswer::silent:
                break;
        }
    }
    // Logged for an explicit destroy alone: the base destructor cannot reach this override, and
    // these classes add no destructor that calls destroy.
    void on_destroy() override { say("destroy"); }

    bool loaded_ = false;

  private:
    AdAnswer answer_;
};

class RecordBanner final : public Recorded<BannerView> {
  public:
    RecordBanner(std::string unit_id, AdSize size, AdPosition position)
        : Recorded("banner", std::move(unit_id), ad_options().record_banner) {
        say("create (size " + to_string(size) + ", position " + to_string(position) + ")");
    }
    void show() override {
        check_alive("show");
        say("show");
    }
    void hide() override {
        check_alive("hide");
        say("hide");
    }
};

class RecordInterstitial final : public Recorded<InterstitialAd> {
  public:
    explicit RecordInterstitial(std::string unit_id)
        : Recorded("interstitial", std::move(unit_id), ad_options().record_interstitial) {
        say("create");
    }
    [[nodiscard]] bool is_loaded() const override {
        check_alive("is loaded");
        // shown_ is never cleared, so an advert can be shown once; a later load does not make it
        // ready again.
        const bool ready = loaded_ && !shown_;
        say(std::string("is loaded: ") + (ready ? "true" : "false"));
        return ready;
    }
    void show() override {
        check_alive("show");
        // Tests the fields rather than is_loaded, which would add a line of its own to the log.
        // The same message covers both cases, not loaded yet and already shown.
        if (!loaded_ || shown_) {
            say("show refused: not loaded");
            throw AdError("interstitial \"" + unit_id() + "\": show before it has loaded");
        }
        shown_ = true;
        say("show");
        // The opening line is written when the event is delivered, not here, so it follows the
        // show line at a later delivery.
        post(AdEventKind::opening, {}, 0, [this] { say("opening"); });
    }

  private:
    bool shown_ = false;
};

}  // namespace

std::unique_ptr<BannerView> make_record_banner(std::string unit_id, AdSize size, AdPosition position) {
    return std::make_unique<RecordBanner>(std::move(unit_id), size, position);
}

std::unique_ptr<InterstitialAd> make_record_interstitial(std::string unit_id) {
    return std::make_unique<RecordInterstitial>(std::move(unit_id));
}

}  // namespace engine::detail
