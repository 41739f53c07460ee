/*
 * Forms the common base of the web-view ads, joining their events, displayed record, click and
 * impression. A subclass names its unit, logs click failures and calls MarkDestroyed when the ad
 * ends, after which CanBeUsed refuses. An ad must be owned by a shared_ptr before Click, which
 * calls shared_from_this.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

// What every web-view ad has: the identifier the plug-in echoes in its events,
// the downloaded files of its creative, the displayed record, the refusal once
// destroyed, the once-only impression and the click of the whole ad. Main thread.
class WebViewAd : public IAd, public std::enable_shared_from_this<WebViewAd> {
public:
    static constexpr const char* DisposedText =
        "This ad is disposed and should no longer be used. Request new ad through the service.";

    WebViewAd(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
              CrossPromo::DisplayedAdInfo displayedAdInfo);

    Engine::SyncEvent<>& Shown() override { return shown_; }
    Engine::SyncEvent<>& Hidden() override { return hidden_; }
    Engine::SyncEvent<>& ShowFailed() override { return showFailed_; }
    Engine::SyncEvent<>& Clicked() override { return clicked_; }
    // Each call makes a new copy, so flags set on the result do not reach the ad. The method's
    // name hides the struct, hence the CrossPromo:: before the type elsewhere in this class.
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return currentlyDisplayedAdInfo_.AsAdInfo(); }
    void Click() override;
    void Impress() override;
    void AddTrackingParam(const std::string& key, std::optional<std::string> value) override;

    // False (after the invalid-operation error) once destroyed.
    bool CanBeUsed();

    const std::string& Identifier() const { return identifier_; }
    bool IsDestroyed() const { return isDestroyed_; }
    const CrossPromo::DisplayedAdInfo& CurrentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }

protected:
    virtual AdUnit Unit() const = 0;
    // RunClick passes false for split, as it handles the click of the whole ad.
    virtual void LogClickFailure(bool split, const std::string& what) const = 0;
    // One-way, as nothing clears the flag. Rewarded calls it before raising its hidden events, so
    // their handlers already find the ad destroyed.
    void MarkDestroyed() { isDestroyed_ = true; }
    const std::string& LocalHostAssetUrl() const { return localHostAssetUrl_; }
    const std::string& LocalContentAssetUrl() const { return localContentAssetUrl_; }
    // The ad's own record, not a copy: changes made here last and show in views made later.
    CrossPromo::DisplayedAdInfo& Info() { return currentlyDisplayedAdInfo_; }

private:
    static Engine::Task<void> RunClick(std::shared_ptr<WebViewAd> self);

    bool isDestroyed_ = false;
    // Set by the first Impress and never cleared. It is separate from the record's
    // alreadyImpressed, which Impress does not consult.
    bool impressionTracked_ = false;
    std::string identifier_;
    std::string localHostAssetUrl_;
    std::string localContentAssetUrl_;
    CrossPromo::DisplayedAdInfo currentlyDisplayedAdInfo_;
    Engine::SyncEvent<> shown_, hidden_, showFailed_, clicked_;
};

}  // namespace Lumora::CrossPromo
