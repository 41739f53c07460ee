#pragma once
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"

namespace Lumora::CrossPromo {

// The queues of a unit whose ad objects are not built yet: filled and
// advanced like any unit's, but it hands out no ad.
class AdUnitControllerStandIn : public AdUnitControllerBase {
public:
    AdUnitControllerStandIn(ICrossPromoQueueHost& host, AdUnit unit) : AdUnitControllerBase(host), unit_(unit) {}

    AdUnit SupportedAdUnit() const override { return unit_; }
    void Initialize() override;
    void Deinitialize() override;
    bool IsInitialized() const { return isInitialized_; }

private:
    AdUnit unit_;
    bool isInitialized_ = false;
};

}  // namespace Lumora::CrossPromo
