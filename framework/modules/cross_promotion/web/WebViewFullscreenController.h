#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"
#include "framework/modules/cross_promotion/web/WebViewFullscreenAd.h"
#include "framework/modules/cross_promotion_interface/controller/IFullscreenAdController.h"

namespace Lumora::CrossPromo {

// What the interstitial and rewarded units share: ads from the placement
// queues (a host page required, a creative file not), the table of ads the
// plug-in may still report on, the fullscreen flag, and the dispatch of the
// plug-in's events (each already handed to the main thread). Main thread.
class WebViewFullscreenController : public AdUnitControllerBase, public IFullscreenAdController {
public:
    using AdUnitControllerBase::AdUnitControllerBase;

    bool IsCurrentlyDisplayingFullscreenAd() const override { return isCurrentlyDisplayingFullscreenAd_; }
    bool RequiresHostContent() const override { return true; }
    bool RequiresAssetContent() const override { return false; }
    void Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

    std::size_t ActiveAdCount() const { return activeAds_->Size(); }
    std::shared_ptr<WebViewFullscreenAd> FindActiveAd(const std::string& id) const { return activeAds_->Find(id); }

protected:
    // The unit's receiver handles the event, or the unset-receiver error is logged.
    static void Dispatch(AdUnit unit, const std::string& adId, const std::string& eventId, const std::string& data);
    // "interstitial" or "rewarded", as the log texts name the unit.
    virtual const char* UnitName() const = 0;
    virtual bool IsHiddenEvent(const std::string& eventId) const { return eventId == "hidden"; }
    // The rewarded unit logs each step of a request.
    virtual bool LogsRequests() const { return false; }
    virtual std::shared_ptr<WebViewFullscreenAd> CreateAd(std::string identifier, std::string localHost,
                                                          std::string localContent, DisplayedAdInfo info,
                                                          std::weak_ptr<WebViewFullscreenAd::Table> table) const = 0;

private:
    void OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    void OnAdHidden(const std::string& adId, const std::string& data);
    void Missing(const char* event) const;

    std::shared_ptr<WebViewFullscreenAd::Table> activeAds_ = std::make_shared<WebViewFullscreenAd::Table>();
    bool isCurrentlyDisplayingFullscreenAd_ = false;
};

}  // namespace Lumora::CrossPromo
