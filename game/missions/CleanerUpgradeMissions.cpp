/*
 * Links a cleaner upgrade mission to its data: upgradeType selects both the saved level
 * ReadStanding checks and the manager's list OwnerList hands out, so the two switches must stay
 * matched.
 */
#include "game/missions/CleanerUpgradeMissions.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"

namespace Game {

bool CleanerUpgradeMissions::ReadStanding() {
    const AllSaveDatas* save = Save();
    if (save == nullptr) return false;
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed: return LevelReached(save->cleanerWorkerDatas.speedUpgradeDatas.level);
        case UpgradeType::Downtime: return LevelReached(save->cleanerWorkerDatas.downtimeUpgradeDatas.level);
    }
    // Reached only when upgradeType holds a number outside the enum; the mission then counts as
    // unfinished.
    return false;
}

MissionKind::MissionList* CleanerUpgradeMissions::OwnerList() {
    CleanerWorkersManager* owner = CleanerWorkersManager::Instance();
    if (owner == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed: return &owner->cleaningSpeedUpgradeMissions;
        case UpgradeType::Downtime: return &owner->downtimeUpgradeMissions;
    }
    return nullptr;
}

}  // namespace Game
