/*
 * Ties the shared fullscreen controller to the interstitial unit: it names the unit, creates its
 * ads through CreateAd and forwards plug-in events to the common Dispatch.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/modules/cross_promotion/web/WebViewFullscreenController.h"

namespace Lumora::CrossPromo {

// The web-view interstitial unit and the receiver of its plug-in's events.
class InterstitialController final : public WebViewFullscreenController {
public:
    using WebViewFullscreenController::WebViewFullscreenController;

    AdUnit SupportedAdUnit() const override { return AdUnit::Interstitial; }
    // Static, so that Interstitial::Receiver can return its address as a plain function. It has no
    // instance at hand and passes the unit to Dispatch along with the ad's id.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
        Dispatch(AdUnit::Interstitial, adId, eventId, data);
    }

protected:
    const char* UnitName() const override { return "interstitial"; }
    std::shared_ptr<WebViewFullscreenAd> CreateAd(std::string identifier, std::string localHost, std::string localContent,
                                                  DisplayedAdInfo info,
                                                  std::weak_ptr<WebViewFullscreenAd::Table> table) const override;
};

}  // namespace Lumora::CrossPromo
