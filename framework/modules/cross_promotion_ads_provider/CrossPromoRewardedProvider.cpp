/*
 * Copies the rewarded page's verdict into the current result before the base class handles the
 * close, so the result already carries it at that point.
 */
#include "framework/modules/cross_promotion_ads_provider/CrossPromoRewardedProvider.h"

#include "framework/modules/cross_promotion/rewarded/Rewarded.h"

namespace Lumora::Advertisements::CrossPromoProvider {

void CrossPromoRewardedProvider::OnHiddenHandler() {
    if (auto rewarded = std::dynamic_pointer_cast<CrossPromo::Rewarded>(currentAd))
        CurrentResult()->SetWasRewarded(rewarded->GrantReward());
    CrossPromoProviderBase::OnHiddenHandler();
}

}  // namespace Lumora::Advertisements::CrossPromoProvider
