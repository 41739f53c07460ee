/*
 * Reads food runner levels from the save and finds the matching mission list on
 * ProductionWorkersManager. The two lookups are independent: standing needs only the save, the
 * list only the manager.
 */
#include "game/missions/ProductionWorkerMissions.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"

namespace Game {

bool ProductionWorkerMissions::ReadStanding() {
    const AllSaveDatas* save = Save();
    if (save == nullptr) return false;
    const ProductionWorkersDatas& runners = save->productionWorkersDatas;
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return LevelReached(runners.speedUpgradeDatas.level);
        case UpgradeType::Downtime: return LevelReached(runners.downtimeUpgradeDatas.level);
        // Compared with the upgrade's own maximum, so the mission's target plays no part: with a
        // maximum of 5, level 4 is not done and level 5 is.
        case UpgradeType::Capacity: return runners.capacityUpgradeDatas.level >= runners.capacityUpgradeDatas.maxLevel;
    }
    return false;
}

MissionKind::MissionList* ProductionWorkerMissions::OwnerList() {
    ProductionWorkersManager* owner = ProductionWorkersManager::Instance();
    if (owner == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return &owner->deliverySpeedUpgradeMissions;
        case UpgradeType::Downtime: return &owner->downTimeUpgradeMissions;
        case UpgradeType::Capacity: return &owner->capacityUpgradeMissions;
    }
    return nullptr;
}

}  // namespace Game
