/*
 * Supplies the interstitial's plug-in class, event receiver and click log, and ends the ad through
 * a deferred hide.
 */
#include "framework/modules/cross_promotion/interstitial/Interstitial.h"

#include <memory>

#include "framework/modules/cross_promotion/interstitial/InterstitialController.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {

void Interstitial::Hide() {
    // The callback owns the ad, so it lives until the next frame even if its other owners let go.
    // Hidden handlers run before the ad is marked destroyed.
    HideNextFrame([self = std::static_pointer_cast<Interstitial>(shared_from_this())] {
        self->Hidden().Invoke();
        self->MarkDestroyed();
    });
}

const char* Interstitial::PluginClass() const { return WebViewPlugin::InterstitialClass; }

WebViewFullscreenAd::EventReceiver Interstitial::Receiver() const { return &InterstitialController::HandleAdEvent; }

void Interstitial::LogClickFailure(bool split, const std::string& what) const {
    if (split) Log::WarningFormat("[CP] Exception during click: {0}", what);
    else Log::ErrorFormat("[CP] Exception during click: {0}.", what);
}

}  // namespace Lumora::CrossPromo
