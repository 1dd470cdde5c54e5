// House adverts: promotions of the app's own reading categories, drawn from its art. (In progress:
// until they are drawn, the house network serves no adverts.)
#include "engine/ads/networks.h"

namespace engine::detail {

std::unique_ptr<BannerView> make_house_banner(Object&, std::string unit_id, AdPosition) {
    return make_no_banner(std::move(unit_id));
}

std::unique_ptr<InterstitialAd> make_house_interstitial(Object&, std::string unit_id) {
    return make_no_interstitial(std::move(unit_id));
}

}  // namespace engine::detail
