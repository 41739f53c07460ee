/*
 * Makes the ad object for the rewarded unit, moving every argument into it and returning it as the
 * fullscreen base type.
 */
#include "framework/modules/cross_promotion/rewarded/RewardedController.h"

#include <utility>

#include "framework/modules/cross_promotion/rewarded/Rewarded.h"

namespace Lumora::CrossPromo {

std::shared_ptr<WebViewFullscreenAd> RewardedController::CreateAd(std::string identifier, std::string localHost,
                                                             std::string localContent, DisplayedAdInfo info,
                                                             std::weak_ptr<WebViewFullscreenAd::Table> table) const {
    // A shared_ptr has to own the ad, because HideWithResult calls shared_from_this.
    return std::make_shared<Rewarded>(std::move(identifier), std::move(localHost), std::move(localContent), std::move(info),
                                  std::move(table));
}

}  // namespace Lumora::CrossPromo
