#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion/web/WebViewAd.h"
#include "framework/modules/cross_promotion/web/WebViewAdTable.h"
#include "framework/modules/cross_promotion_interface/ad/ISplitAd.h"

namespace Lumora::CrossPromo {

// What the web-view interstitial and rewarded ads share: an HTML creative the
// plug-in shows full screen, clicks and impressions of one app of a split
// page, and a hide that lands one frame later. Main thread.
class WebViewFullscreenAd : public WebViewAd, public ISplitAd {
public:
    using Table = WebViewAdTable<WebViewFullscreenAd>;
    using EventReceiver = void (*)(const std::string&, const std::string&, const std::string&);

    WebViewFullscreenAd(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                        CrossPromo::DisplayedAdInfo displayedAdInfo, std::weak_ptr<Table> table);

    void Show() override;
    void Destroy() override { MarkDestroyed(); }
    using WebViewAd::Click;
    using WebViewAd::Impress;
    void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) override;
    void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) override;

    // The plug-in's "shown".
    void OnAdExecuted(bool success);
    // The plug-in's "hidden", with its data.
    virtual void OnPluginHidden(const std::string& data) = 0;

protected:
    virtual const char* PluginClass() const = 0;
    virtual const char* ShowMethod() const = 0;
    // "[CP] Show ... with id {0}. Host asset {1}. Contents:{2}."
    virtual const char* ShowLogFormat() const = 0;
    virtual EventReceiver Receiver() const = 0;
    // Runs `finish` one frame later on the engine host; the ad stays alive until then.
    void HideNextFrame(std::function<void()> finish);

private:
    static Engine::Task<void> RunSplitClick(std::shared_ptr<WebViewFullscreenAd> self, std::string appId,
                                            std::vector<std::string> endpoints);

    std::weak_ptr<Table> table_;
};

}  // namespace Lumora::CrossPromo
