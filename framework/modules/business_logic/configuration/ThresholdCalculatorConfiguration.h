#pragma once
#include <vector>

#include "engine/core/Fields.h"

namespace Lumora::BusinessLogic::Configuration {

// One ladder of revenue steps (USD) and whether reaching a step is announced.
class ThresholdCalculatorConfiguration {
public:
    std::vector<float> thresholds;
    bool eventsEnabled = true;

    // Sorts the steps ascending and puts the 0 floor first when it is missing.
    void Validate();
    // Ascending with a 0 floor, as the calculators expect.
    bool IsWellFormed() const;

    ENGINE_FIELDS(ThresholdCalculatorConfiguration, thresholds, eventsEnabled)
};

}  // namespace Lumora::BusinessLogic::Configuration
