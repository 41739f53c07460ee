#pragma once
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace Game {

// One manager: costs indexed by currentLevel, multipliers by currentLevel - 1.
struct ManagerDatas {
    std::int32_t currentLevel = 0;
    std::int32_t maxLevel = 0;
    std::vector<std::int32_t> costs;
    std::vector<float> multipliers;
    std::int32_t currentFoodCountToActivate = 0;

    bool operator==(const ManagerDatas&) const = default;

    ENGINE_FIELDS(ManagerDatas, currentLevel, maxLevel, costs, multipliers, currentFoodCountToActivate)
};

}  // namespace Game
