/*
 * Supplies what sets a rewarded ad apart: its plug-in class, its event receiver and how it ends.
 * The plug-in's hidden event and a direct Hide both lead to HideWithResult.
 */
#include "framework/modules/cross_promotion/rewarded/Rewarded.h"

#include <memory>

#include "framework/modules/cross_promotion/rewarded/RewardedController.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {

void Rewarded::HideWithResult(bool grantReward) {
    // The captured shared pointer keeps the ad alive until the callback runs. State is set before
    // the events, so handlers see a destroyed ad with its final reward.
    HideNextFrame([self = std::static_pointer_cast<Rewarded>(shared_from_this()), grantReward] {
        self->MarkDestroyed();
        self->grantReward_ = grantReward;
        self->hiddenWithResult_.Invoke(grantReward);
        self->Hidden().Invoke();
    });
}

void Rewarded::OnPluginHidden(const std::string& data) { HideWithResult(WebViewPlugin::ParseFlag(data)); }

const char* Rewarded::PluginClass() const { return WebViewPlugin::RewardedClass; }

WebViewFullscreenAd::EventReceiver Rewarded::Receiver() const { return &RewardedController::HandleAdEvent; }

void Rewarded::LogClickFailure(bool split, const std::string& what) const {
    if (split) Log::ErrorFormat("[CP] Exception during click: {0}.", what);
    else Log::ErrorFormat("[CP] Exception during click: {0}", what);
}

}  // namespace Lumora::CrossPromo
