/*
 * Describes a mission bound to one food type, whose standing and owner list both come from the
 * machine that makes that food.
 */
#pragma once
#include "game/missions/MissionKind.h"
#include "game/core/save/FoodType.h"

#include <cstdint>

namespace Game {

// A food machine unlocked.
class UnlockMachinesMission : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { Unlock = 0 };

    UpgradeType upgradeType = UpgradeType::Unlock;
    FoodType foodType = FoodType::Burger;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
