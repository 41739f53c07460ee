#pragma once
#include <functional>

#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"

namespace Lumora::CrossPromo {

// The queues of a unit whose ad objects are not built yet: filled and
// advanced like any unit's, but it hands out no ad.
class AdUnitControllerStandIn : public AdUnitControllerBase {
public:
    // Told of each Initialize (true) and Deinitialize (false), for the start-up order.
    using LifecycleHook = std::function<void(AdUnit, bool)>;

    AdUnitControllerStandIn(ICrossPromoQueueHost& host, AdUnit unit) : AdUnitControllerBase(host), unit_(unit) {}

    AdUnit SupportedAdUnit() const override { return unit_; }
    void Initialize() override;
    void Deinitialize() override;
    bool IsInitialized() const { return isInitialized_; }
    void SetLifecycleHook(LifecycleHook hook) { hook_ = std::move(hook); }

private:
    AdUnit unit_;
    bool isInitialized_ = false;
    LifecycleHook hook_;
};

}  // namespace Lumora::CrossPromo
