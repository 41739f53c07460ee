#pragma once
#include <string>

#include "engine/core/Event.h"
#include "framework/modules/cross_promotion/web/WebViewFullscreenAd.h"

namespace Lumora::CrossPromo {

// The web-view rewarded ad: the reward is decided by the data of its "hidden"
// event and set before any Hidden handler runs.
class Rewarded final : public WebViewFullscreenAd {
public:
    using WebViewFullscreenAd::WebViewFullscreenAd;

    Engine::SyncEvent<bool>& HiddenWithResult() { return hiddenWithResult_; }
    bool GrantReward() const { return grantReward_; }
    void Hide() override { HideWithResult(false); }
    void HideWithResult(bool grantReward);
    void OnPluginHidden(const std::string& data) override;

protected:
    AdUnit Unit() const override { return AdUnit::Rewarded; }
    const char* PluginClass() const override;
    const char* ShowMethod() const override { return "ShowRewarded"; }
    const char* ShowLogFormat() const override { return "[CP] Show rewarded with id {0}. Host asset {1}. Contents:{2}."; }
    EventReceiver Receiver() const override;
    void LogClickFailure(bool split, const std::string& what) const override;

private:
    Engine::SyncEvent<bool> hiddenWithResult_;
    bool grantReward_ = false;
};

}  // namespace Lumora::CrossPromo
