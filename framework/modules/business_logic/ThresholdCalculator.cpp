/*
 * Tracks how far a revenue total has climbed a ladder of steps, as an index into the configured
 * list. Construction and a change of configuration move the index silently, while
 * CalculateThreshold moves it and calls back. Both walks stop at the first step not reached, so
 * they rely on ascending steps. The configuration is held by raw pointer and must outlive its use
 * here.
 */
#include "framework/modules/business_logic/ThresholdCalculator.h"

#include "framework/modules/business_logic/LifetimeRevenue.h"

namespace Lumora::BusinessLogic {

ThresholdCalculator::ThresholdCalculator(Configuration::ThresholdCalculatorConfiguration& configuration,
                                         std::shared_ptr<const LifetimeRevenue> lifetimeRevenue)
    : configuration_(&configuration), lifetimeRevenue_(std::move(lifetimeRevenue)) {
    CalculateActualThreshold();
}

float ThresholdCalculator::ActualThreshold() const {
    const auto& steps = configuration_->thresholds;
    if (actualThresholdIndex_ < 0 || static_cast<std::size_t>(actualThresholdIndex_) >= steps.size()) return 0.0f;
    return steps[static_cast<std::size_t>(actualThresholdIndex_)];
}

void ThresholdCalculator::CalculateThreshold(const std::function<void(float)>& thresholdReached) {
    const auto& steps = configuration_->thresholds;
    const double revenue = lifetimeRevenue_->Revenue();
    // The step at the current index is not announced again. With steps 0, 0.1, 0.2, index 0 and
    // revenue 0.25, it announces 0.1, then 0.2, and ends at index 2.
    for (std::size_t i = static_cast<std::size_t>(actualThresholdIndex_) + 1; i < steps.size(); ++i) {
        if (!Reached(revenue, steps[i])) break;
        // Moved before the callback, so ActualThreshold already returns the announced step there.
        actualThresholdIndex_ = static_cast<std::int32_t>(i);
        if (thresholdReached && configuration_->eventsEnabled) thresholdReached(steps[i]);
    }
}

void ThresholdCalculator::CalculateActualThreshold() {
    const auto& steps = configuration_->thresholds;
    const double revenue = lifetimeRevenue_->Revenue();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!Reached(revenue, steps[i])) break;
        actualThresholdIndex_ = static_cast<std::int32_t>(i);
    }
}

void ThresholdCalculator::UpdateConfiguration(Configuration::ThresholdCalculatorConfiguration& configuration) {
    configuration_ = &configuration;
    // A shorter ladder must not leave the index past its end.
    actualThresholdIndex_ = 0;
    CalculateActualThreshold();
}

}  // namespace Lumora::BusinessLogic
