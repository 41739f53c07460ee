/*
 * Saved record of the drones: the hired count beside its limit, a cost list and two upgrade
 * records. Everything starts at zero or empty until filled.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>
#include <vector>

namespace Game {

struct DroneDatas {
    std::int32_t numberOfDroneHired = 0;
    std::int32_t maxDronesCanBeHired = 0;
    std::vector<std::int32_t> dronCosts;
    UpgradeDatas speedUpgradeDatas;
    UpgradeDatas earningUpgradeDatas;

    bool operator==(const DroneDatas&) const = default;

    ENGINE_FIELDS(DroneDatas, numberOfDroneHired, maxDronesCanBeHired, dronCosts, speedUpgradeDatas,
                  earningUpgradeDatas)
};

}  // namespace Game
