/*
 * A simulated mediation rewarded ad whose result says whether the reward is granted.
 */
#pragma once
#include <memory>

#include "framework/extras/dummy_ads_provider/DummyProviderBase.h"
#include "framework/modules/advertisements_interface/RewardedAdResult.h"

namespace Lumora::Advertisements::DummyProvider {

class DummyMediationRewardedProvider : public DummyProviderBase<IRewardedAdResult> {
protected:
    std::shared_ptr<IRewardedAdResult> CreateResult() override {
        auto result = std::make_shared<RewardedAdResult>();
        // Decided as Show begins, before anything is displayed; without a configuration node the
        // reward is granted.
        result->SetWasRewarded(configNode ? configNode->rewardsGranted : true);
        return result;
    }
};

}  // namespace Lumora::Advertisements::DummyProvider
