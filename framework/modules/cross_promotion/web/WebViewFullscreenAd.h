#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion/web/WebViewAdTable.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"
#include "framework/modules/cross_promotion_interface/ad/ISplitAd.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

// What the web-view interstitial and rewarded ads share: an HTML creative the
// plug-in shows full screen, clicks and impressions of the whole ad or of one
// app of a split page, and a hide that lands one frame later. Main thread.
class WebViewFullscreenAd : public IAd, public ISplitAd, public std::enable_shared_from_this<WebViewFullscreenAd> {
public:
    static constexpr const char* DisposedText =
        "This ad is disposed and should no longer be used. Request new ad through the service.";
    using Table = WebViewAdTable<WebViewFullscreenAd>;
    using EventReceiver = void (*)(const std::string&, const std::string&, const std::string&);

    WebViewFullscreenAd(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                        CrossPromo::DisplayedAdInfo displayedAdInfo, std::weak_ptr<Table> table);

    Engine::SyncEvent<>& Shown() override { return shown_; }
    Engine::SyncEvent<>& Hidden() override { return hidden_; }
    Engine::SyncEvent<>& ShowFailed() override { return showFailed_; }
    Engine::SyncEvent<>& Clicked() override { return clicked_; }
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return currentlyDisplayedAdInfo_.AsAdInfo(); }
    void Show() override;
    void Click() override;
    void Destroy() override { isDestroyed_ = true; }
    void Impress() override;
    void AddTrackingParam(const std::string& key, std::optional<std::string> value) override;
    void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) override;
    void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) override;

    // False (after the invalid-operation error) once destroyed.
    bool CanBeUsed();
    // The plug-in's "shown".
    void OnAdExecuted(bool success);
    // The plug-in's "hidden", with its data.
    virtual void OnPluginHidden(const std::string& data) = 0;

    const std::string& Identifier() const { return identifier_; }
    bool IsDestroyed() const { return isDestroyed_; }
    const CrossPromo::DisplayedAdInfo& CurrentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }

protected:
    virtual AdUnit Unit() const = 0;
    virtual const char* PluginClass() const = 0;
    virtual const char* ShowMethod() const = 0;
    // "[CP] Show ... with id {0}. Host asset {1}. Contents:{2}."
    virtual const char* ShowLogFormat() const = 0;
    virtual EventReceiver Receiver() const = 0;
    virtual void LogClickFailure(bool split, const std::string& what) const = 0;
    // Runs `finish` one frame later on the engine host; the ad stays alive until then.
    void HideNextFrame(std::function<void()> finish);
    void MarkDestroyed() { isDestroyed_ = true; }

private:
    static Engine::Task<void> RunClick(std::shared_ptr<WebViewFullscreenAd> self);
    static Engine::Task<void> RunSplitClick(std::shared_ptr<WebViewFullscreenAd> self, std::string appId,
                                            std::vector<std::string> endpoints);

    bool isDestroyed_ = false;
    bool impressionTracked_ = false;
    std::string identifier_;
    std::string localHostAssetUrl_;
    std::string localContentAssetUrl_;
    CrossPromo::DisplayedAdInfo currentlyDisplayedAdInfo_;
    std::weak_ptr<Table> table_;
    Engine::SyncEvent<> shown_, hidden_, showFailed_, clicked_;
};

}  // namespace Lumora::CrossPromo
