#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements_interface/RewardedAdResult.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoProviderBase.h"

namespace Lumora::Advertisements::CrossPromoProvider {

// The reward follows the web-view rewarded page's own verdict at its close.
class CrossPromoRewardedProvider : public CrossPromoProviderBase<IRewardedAdResult> {
protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::Rewarded; }
    std::shared_ptr<IRewardedAdResult> CreateResult(const std::string& placement) override {
        return std::make_shared<RewardedAdResult>(placement);
    }
    void OnHiddenHandler() override;
};

}  // namespace Lumora::Advertisements::CrossPromoProvider
