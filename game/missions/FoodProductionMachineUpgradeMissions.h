#pragma once
#include "game/missions/MissionKind.h"
#include "game/core/save/FoodType.h"

#include <cstdint>

namespace Game {

// A machine's upgrade levels, its research, and supplies bought.
class FoodProductionMachineUpgradeMissions : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { ProductionSpeed = 0, EaringsForProduction = 1, MachineReliabilty = 2, Research = 3, PurchaseSupplies = 4, TotalSupplies = 5 };

    UpgradeType upgradeType = UpgradeType::ProductionSpeed;
    FoodType foodType = FoodType::Burger;

    // Retargets the mission to another machine and renames it after it.
    void ModifyMission(std::int32_t swapFoodMachineIndex);

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
