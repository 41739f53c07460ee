/*
 * Adapts the web-view fullscreen controller to rewarded ads by supplying the unit, the log name,
 * the ad factory and the event names that mean hidden. Plug-in events come in through
 * HandleAdEvent, which adds the rewarded unit and passes them to Dispatch.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/modules/cross_promotion/web/WebViewFullscreenController.h"

namespace Lumora::CrossPromo {

// The web-view rewarded unit and the receiver of its plug-in's events.
class RewardedController final : public WebViewFullscreenController {
public:
    using WebViewFullscreenController::WebViewFullscreenController;

    AdUnit SupportedAdUnit() const override { return AdUnit::Rewarded; }
    // Static, so Rewarded::Receiver can hand out its address without a controller; Dispatch gets
    // the unit and adId instead of an instance.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
        Dispatch(AdUnit::Rewarded, adId, eventId, data);
    }

protected:
    const char* UnitName() const override { return "rewarded"; }
    std::shared_ptr<WebViewFullscreenAd> CreateAd(std::string identifier, std::string localHost, std::string localContent,
                                                  DisplayedAdInfo info,
                                                  std::weak_ptr<WebViewFullscreenAd::Table> table) const override;
    // The rewarded plug-in may also say "OnAdHidden".
    bool IsHiddenEvent(const std::string& eventId) const override { return eventId == "hidden" || eventId == "OnAdHidden"; }
    bool LogsRequests() const override { return true; }
};

}  // namespace Lumora::CrossPromo
