// The network of the setting ads = "none": no advert ever loads. Every load fails with the reason
// below, so the app sees the same events as without a connection.
#include "engine/ads/networks.h"

namespace engine::detail {
namespace {

constexpr const char* off_reason = "adverts are off (setting ads = \"none\")";

class NoBanner final : public BannerView {
  public:
    explicit NoBanner(std::string unit_id) : BannerView("banner", std::move(unit_id)) {}
    void show() override { check_alive("show"); }
    void hide() override { check_alive("hide"); }

  protected:
    void on_load(const AdRequest&) override { post(AdEventKind::failed_to_load, off_reason); }
};

class NoInterstitial final : public InterstitialAd {
  public:
    explicit NoInterstitial(std::string unit_id) : InterstitialAd("interstitial", std::move(unit_id)) {}
    [[nodiscard]] bool is_loaded() const override {
        check_alive("is loaded");
        return false;
    }
    void show() override {
        check_alive("show");
        throw AdError(std::string("interstitial \"") + unit_id() + "\": " + off_reason);
    }

  protected:
    void on_load(const AdRequest&) override { post(AdEventKind::failed_to_load, off_reason); }
};

}  // namespace

std::unique_ptr<BannerView> make_no_banner(std::string unit_id) {
    return std::make_unique<NoBanner>(std::move(unit_id));
}

std::unique_ptr<InterstitialAd> make_no_interstitial(std::string unit_id) {
    return std::make_unique<NoInterstitial>(std::move(unit_id));
}

}  // namespace engine::detail
