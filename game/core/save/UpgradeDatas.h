#pragma once
#include "engine/core/Fields.h"

#include <cstdint>

namespace Game {

// One upgradable value: a duration, earning, capacity or wear count by use.
struct UpgradeDatas {
    double baseValue = 0;
    double currentValue = 0;
    double toIncreaseValue = 0;
    double upgradeCost = 0;
    double upgradeCostPercentage = 0;
    double upgradeCostPercentageIncreasePercentage = 0;
    std::int32_t level = 0;
    std::int32_t maxLevel = 0;
    std::int32_t percentageIncreaseLevel = 0;

    bool operator==(const UpgradeDatas&) const = default;

    ENGINE_FIELDS(UpgradeDatas, baseValue, currentValue, toIncreaseValue, upgradeCost, upgradeCostPercentage,
                  upgradeCostPercentageIncreasePercentage, level, maxLevel, percentageIncreaseLevel)
};

}  // namespace Game
