/*
 * Builds the interstitial ads for the shared fullscreen controller.
 */
#include "framework/modules/cross_promotion/interstitial/InterstitialController.h"

#include <utility>

#include "framework/modules/cross_promotion/interstitial/Interstitial.h"

namespace Lumora::CrossPromo {

std::shared_ptr<WebViewFullscreenAd> InterstitialController::CreateAd(std::string identifier, std::string localHost,
                                                             std::string localContent, DisplayedAdInfo info,
                                                             std::weak_ptr<WebViewFullscreenAd::Table> table) const {
    // The ad has to be owned by a shared_ptr, because Interstitial::Hide calls shared_from_this.
    // The table is passed on as a weak pointer, so the ad does not keep it alive.
    return std::make_shared<Interstitial>(std::move(identifier), std::move(localHost), std::move(localContent), std::move(info),
                                  std::move(table));
}

}  // namespace Lumora::CrossPromo
