/*
 * Brings a ladder into ascending order with a 0 floor, or tests for that form without changing it.
 */
#include "framework/modules/business_logic/configuration/ThresholdCalculatorConfiguration.h"

#include <algorithm>

namespace Lumora::BusinessLogic::Configuration {

void ThresholdCalculatorConfiguration::Validate() {
    std::stable_sort(thresholds.begin(), thresholds.end());
    // Follows the sort, which brings the smallest step to the front: {0.5, 0.1} becomes {0, 0.1,
    // 0.5}.
    if (thresholds.empty() || thresholds.front() != 0.0f) thresholds.insert(thresholds.begin(), 0.0f);
}

bool ThresholdCalculatorConfiguration::IsWellFormed() const {
    return !thresholds.empty() && thresholds.front() == 0.0f && std::is_sorted(thresholds.begin(), thresholds.end());
}

}  // namespace Lumora::BusinessLogic::Configuration
