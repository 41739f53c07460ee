/*
 * Holds one upgrade record for eating speed, nested so that field walks such as ClampLevels can
 * descend into it.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/UpgradeDatas.h"

namespace Game {

struct CustomerEatingSpeedData {
    UpgradeDatas eatingSpeedUpgradeDatas;

    bool operator==(const CustomerEatingSpeedData&) const = default;

    ENGINE_FIELDS(CustomerEatingSpeedData, eatingSpeedUpgradeDatas)
};

}  // namespace Game
