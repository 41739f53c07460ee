#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion_interface/tracking/IImpressionTarget.h"

namespace Lumora::CrossPromo {

// Delivers impressions by requesting their tracking addresses one after
// another through the cross-promotion network layer; true when any arrived.
class DefaultImpressionTarget : public IImpressionTarget {
public:
    int Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    // The info's processed impression addresses; empty ones are skipped.
    Engine::Task<bool> ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
    // The endpoints as handed over (the service has processed them).
    Engine::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                         std::vector<std::string> impressionEndpoints) override;
};

}  // namespace Lumora::CrossPromo
