#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/modules/business_logic/configuration/ThresholdCalculatorConfiguration.h"

namespace Lumora::BusinessLogic {

class LifetimeRevenue;

// Walks one ladder of revenue steps against the shared lifetime total. The
// configuration is the node's own ladder object, not a copy.
class ThresholdCalculator {
public:
    ThresholdCalculator(Configuration::ThresholdCalculatorConfiguration& configuration,
                        std::shared_ptr<const LifetimeRevenue> lifetimeRevenue);

    // The highest step reached so far; 0 for an empty ladder.
    float ActualThreshold() const;
    std::int32_t ActualThresholdIndex() const { return actualThresholdIndex_; }
    bool EventsEnabled() const { return configuration_->eventsEnabled; }
    void SetEventsEnabled(bool enabled) { configuration_->eventsEnabled = enabled; }

    // Announces each newly reached step above the current one, in order,
    // while events are on; steps passed while they are off are lost.
    void CalculateThreshold(const std::function<void(float)>& thresholdReached);
    // Moves to the highest step reached without announcing anything.
    void CalculateActualThreshold();
    void UpdateConfiguration(Configuration::ThresholdCalculatorConfiguration& configuration);

    // A float step widened to double: a total of exactly 0.1 misses 0.1f.
    static bool Reached(double revenue, float step) { return revenue >= static_cast<double>(step); }

private:
    Configuration::ThresholdCalculatorConfiguration* configuration_;
    std::shared_ptr<const LifetimeRevenue> lifetimeRevenue_;
    std::int32_t actualThresholdIndex_ = 0;
};

}  // namespace Lumora::BusinessLogic
