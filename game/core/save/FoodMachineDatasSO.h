/*
 * Saved record of a production machine: its food type, unlock flag, level, fixed upgrade and
 * repair costs, and three upgrade records that level up separately from the machine itself.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/FoodType.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>
#include <string>

namespace Game {

// One production machine.
struct FoodMachineDatasSO {
    std::string machineName;
    FoodType foodType = FoodType::Burger;
    bool machineUnlocked = false;
    // A plain number, not an UpgradeDatas, so SaveDataRepair::ClampLevels does not hold it to a
    // maximum.
    std::int32_t machineLevel = 0;
    std::int32_t machineUpgradeCostLevel2 = 0;
    std::int32_t machineUpgradeCostLevel3 = 0;
    std::int64_t repairingCost = 0;
    UpgradeDatas speedUpgradeDatas;
    UpgradeDatas earningUpgradeDatas;
    UpgradeDatas reliabilityUpgradeDatas;

    bool operator==(const FoodMachineDatasSO&) const = default;

    ENGINE_FIELDS(FoodMachineDatasSO, machineName, foodType, machineUnlocked, machineLevel, machineUpgradeCostLevel2,
                  machineUpgradeCostLevel3, repairingCost, speedUpgradeDatas, earningUpgradeDatas,
                  reliabilityUpgradeDatas)
};

}  // namespace Game
