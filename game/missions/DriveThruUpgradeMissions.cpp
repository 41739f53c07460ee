/*
 * Links a drive-thru mission to its saved level and its manager's list, both chosen by
 * upgradeType; a missing save reads as not reached.
 */
#include "game/missions/DriveThruUpgradeMissions.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/delivery/DriveThruManager.h"

namespace Game {

bool DriveThruUpgradeMissions::ReadStanding() {
    const AllSaveDatas* save = Save();
    if (save == nullptr) return false;
    switch (upgradeType) {
        case UpgradeType::ArrivalRate: return LevelReached(save->driveThruDatas.arrivalRateUpgradeDatas.level);
        case UpgradeType::Earning: return LevelReached(save->driveThruDatas.earningUpgradeDatas.level);
    }
    return false;
}

MissionKind::MissionList* DriveThruUpgradeMissions::OwnerList() {
    DriveThruManager* owner = DriveThruManager::Instance();
    // Callers must expect null: there is no list to point to until the manager exists.
    if (owner == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::ArrivalRate: return &owner->arrivalRateUpgradeMissions;
        case UpgradeType::Earning: return &owner->earningUpgradeMissions;
    }
    return nullptr;
}

}  // namespace Game
