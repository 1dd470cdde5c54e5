// Ad_manager: the app's one banner and its interstitial, on the persistent object "0_Admager".
//
// It does not decide when adverts appear; the screens ask it (find "0_Admager", then
// get_component<Ad_manager>()):
//   the card play screen   request_interAd_show()  shows the interstitial if it has loaded;
//   the result screen      hide_banner()           hides the banner and loads the next interstitial;
//                          show_banner()           shows the banner again one second later.
//
// When it starts it builds the banner view, waits until the app has left "1_Intro", then loads the
// banner (0.1 s later) and the first interstitial (0.18 s after that). Every call into the SDK from
// these operations is guarded: a failure is swallowed and the component stays usable. Unit ids come
// from Statics: the Android or the iOS units by GET_CURRENT_OS, the test units when
// Statics::is_ad_test, both read anew at every request.
//
// The five events are raised when the banner or the interstitial reports them; scene files may fill
// them with listeners ("OnAdLoadedEvent": [["/object", "handler"]]).
#pragma once

#include <functional>
#include <memory>

#include "ads/get_current_os.h"
#include "platform/ads.h"
#include "platform/component.h"
#include "platform/event.h"
#include "present/scene_obj_manager.h"

class Ad_manager : public engine::Component {
  public:
    std::unique_ptr<engine::BannerView> bannerView;          // replaced by each request_banner
    std::unique_ptr<engine::InterstitialAd> interstitialAd;  // replaced by each request_interstitial
    engine::Event OnAdLoadedEvent;
    engine::Event OnAdFailedToLoadEvent;
    engine::Event OnAdOpeningEvent;
    engine::Event OnAdClosedEvent;
    engine::Event OnAdLeavingApplicationEvent;
    Scene_obj_manager som;
    GET_CURRENT_OS get_currentOS;

    Ad_manager() = default;
    // A copy has the events and no adverts of its own until it requests them.
    Ad_manager(const Ad_manager& other);
    ~Ad_manager() override;

    // The opening sequence.
    engine::Routine start() override;
    // Releases the adverts while the object's children (house adverts draw there) still exist.
    void destroyed() override;

    // Builds a new banner view (destroying the old one) without loading it.
    void request_banner();
    // Builds a new interstitial (destroying the old one) and loads it.
    void request_interstitial();
    [[nodiscard]] engine::AdRequest CreateAdRequest();
    void request_interAd_show();
    void hide_banner();
    void show_banner();
    engine::Routine IEnum_show_banner();

    static void describe(engine::TypeBuilder<Ad_manager>& t);

  private:
    [[nodiscard]] engine::AdEventHandlers event_handlers();
};
