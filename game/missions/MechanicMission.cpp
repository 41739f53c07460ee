/*
 * Compares a mechanic mission with the saved repair-speed or downtime level, and finds the
 * MachineRepairManager list that goes with upgradeType.
 */
#include "game/missions/MechanicMission.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/repair/MachineRepairManager.h"

namespace Game {

bool MechanicMission::ReadStanding() {
    const AllSaveDatas* save = Save();
    if (save == nullptr) return false;
    switch (upgradeType) {
        case UpgradeType::RepairSpeed: return LevelReached(save->mechanicDatas.speedUpgradeDatas.level);
        case UpgradeType::Downtime: return LevelReached(save->mechanicDatas.downtimeUpgradeDatas.level);
        // A repair is an event with no level to compare, so this kind never starts out met and
        // counts on progress pushed through its list.
        case UpgradeType::RepairMachine: return false;
    }
    return false;
}

MissionKind::MissionList* MechanicMission::OwnerList() {
    // The level check above needs the save alone, but a list can be found just while the manager
    // exists.
    MachineRepairManager* owner = MachineRepairManager::Instance();
    if (owner == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::RepairSpeed: return &owner->repairSpeedUpgradeMissions;
        case UpgradeType::Downtime: return &owner->downtimeUpgradeMissions;
        case UpgradeType::RepairMachine: return &owner->repairMachineMissions;
    }
    return nullptr;
}

}  // namespace Game
