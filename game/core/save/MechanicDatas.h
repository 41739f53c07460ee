/*
 * Saved repair state, with the machine named by food type, plus the mechanic's two upgrade
 * records.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/FoodType.h"
#include "game/core/save/UpgradeDatas.h"

#include <string>

namespace Game {

// The mechanic and the repair in progress.
struct MechanicDatas {
    bool repairing = false;
    // Defaults to Burger even when nothing is being repaired, so read it together with the
    // repairing flag.
    FoodType foodType = FoodType::Burger;
    std::string repairStartDateTime;
    float elapsedRepairTime = 0;
    UpgradeDatas speedUpgradeDatas;
    UpgradeDatas downtimeUpgradeDatas;

    bool operator==(const MechanicDatas&) const = default;

    ENGINE_FIELDS(MechanicDatas, repairing, foodType, repairStartDateTime, elapsedRepairTime, speedUpgradeDatas,
                  downtimeUpgradeDatas)
};

}  // namespace Game
