// The advert networks behind platform/ads.h, one file each: house_ads.cpp (our own adverts, drawn as
// UI objects), record_ads.cpp (logs every call, answers loads as configured) and no_ads.cpp.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"

namespace engine::detail {

// Registers the component that answers the taps on house adverts.
void register_house_view();
std::unique_ptr<BannerView> make_house_banner(Object& owner, std::string unit_id, AdPosition position);
std::unique_ptr<InterstitialAd> make_house_interstitial(Object& owner, std::string unit_id);

std::unique_ptr<BannerView> make_record_banner(std::string unit_id, AdSize size, AdPosition position);
std::unique_ptr<InterstitialAd> make_record_interstitial(std::string unit_id);

std::unique_ptr<BannerView> make_no_banner(std::string unit_id);
std::unique_ptr<InterstitialAd> make_no_interstitial(std::string unit_id);

// "banner", "bottom", and a request as "child-directed false, color_bg=9B30FF" (for log lines).
[[nodiscard]] std::string to_string(AdSize size);
[[nodiscard]] std::string to_string(AdPosition position);
[[nodiscard]] std::string to_string(const AdRequest& request);

}  // namespace engine::detail
