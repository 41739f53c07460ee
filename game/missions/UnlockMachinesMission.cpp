/*
 * Turns a machine's unlocked flag into an all-or-nothing mission standing and finds the unlock
 * mission list on that food's machine.
 */
#include "game/missions/UnlockMachinesMission.h"

#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"

namespace Game {

bool UnlockMachinesMission::ReadStanding() {
    if (upgradeType != UpgradeType::Unlock) return false;
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    const FoodMachineDatasSO* data = machines != nullptr ? machines->GetFoodMachineData(foodType) : nullptr;
    // Set before the comparison below, which reads currentValue; a missing manager or missing data
    // counts as 0, not as an error.
    SetStanding(data != nullptr && data->machineUnlocked ? 1.0f : 0.0f);
    return missionDatas.toValue <= missionDatas.currentValue;
}

MissionKind::MissionList* UnlockMachinesMission::OwnerList() {
    if (upgradeType != UpgradeType::Unlock) return nullptr;
    FoodProductionMachine* machine = MachineOf(foodType);
    return machine != nullptr ? &machine->productionMachinesUnlockMissions : nullptr;
}

}  // namespace Game
