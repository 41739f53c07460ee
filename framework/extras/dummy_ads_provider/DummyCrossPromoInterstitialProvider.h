/*
 * A simulated cross-promotion interstitial, which adds only its result object to the shared base.
 */
#pragma once
#include <memory>

#include "framework/extras/dummy_ads_provider/DummyCrossPromoBase.h"
#include "framework/modules/advertisements_interface/InterstitialAdResult.h"

namespace Lumora::Advertisements::DummyProvider {

class DummyCrossPromoInterstitialProvider : public DummyCrossPromoBase<IInterstitialAdResult> {
protected:
    // Success is not set here; the base marks it once the display has been shown.
    std::shared_ptr<IInterstitialAdResult> CreateResult() override {
        auto result = std::make_shared<InterstitialAdResult>();
        return result;
    }
};

}  // namespace Lumora::Advertisements::DummyProvider
