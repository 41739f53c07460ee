/*
 * Names the interstitial unit and its result type for the shared provider, which does the
 * preparing, the showing and the event handling, and which asks for a new result once the old one
 * is dropped.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements_interface/InterstitialAdResult.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoProviderBase.h"

namespace Lumora::Advertisements::CrossPromoProvider {

class CrossPromoInterstitialProvider : public CrossPromoProviderBase<IInterstitialAdResult> {
protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::Interstitial; }
    std::shared_ptr<IInterstitialAdResult> CreateResult(const std::string& placement) override {
        return std::make_shared<InterstitialAdResult>(placement);
    }
};

}  // namespace Lumora::Advertisements::CrossPromoProvider
