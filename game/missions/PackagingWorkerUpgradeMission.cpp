/*
 * Answers for packing area missions from two places: progress comes from the levels in the save,
 * while the list a mission belongs to lives on PackingAreaDataManager. Both methods switch on
 * upgradeType, so a new type needs a case in each.
 */
#include "game/missions/PackagingWorkerUpgradeMission.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"

namespace Game {

bool PackagingWorkerUpgradeMission::ReadStanding() {
    const AllSaveDatas* save = Save();
    if (save == nullptr) return false;
    switch (upgradeType) {
        case UpgradeType::PackingSpeed: return LevelReached(save->packingAreaDatas.speedUpgradeDatas.level);
        case UpgradeType::Downtime: return LevelReached(save->packingAreaDatas.downtimeUpgradeDatas.level);
        case UpgradeType::Earnings: return LevelReached(save->packingAreaDatas.earningDatas.level);
    }
    // Reached only by a number outside the enum, which then counts as not done; OwnerList answers
    // null for it.
    return false;
}

MissionKind::MissionList* PackagingWorkerUpgradeMission::OwnerList() {
    PackingAreaDataManager* owner = PackingAreaDataManager::Instance();
    if (owner == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::PackingSpeed: return &owner->packingSpeedUpgradeMissions;
        case UpgradeType::Downtime: return &owner->downtimeUpgradeMissions;
        case UpgradeType::Earnings: return &owner->earningsUpgradeMissions;
    }
    return nullptr;
}

}  // namespace Game
