/*
 * Connects the food runners' three levelled rows to their save records: upgradeType picks the
 * record to level, how its value reads and which mission check runs once the level has risen. The
 * three switches work as a set, so a new type needs a case in each of them.
 */
#include "game/upgrades/ProductionWorkersUpgradeUIElementsContainer.h"

namespace Game {

void ProductionWorkersUpgradeUIElementsContainer::CacheAreaManagers() {
    // Looked up only while empty, so a reference already set stays.
    if (!productionWorkersManager) productionWorkersManager = ProductionWorkersManager::Instance();
}

// Null without a save manager. The pointers reach into the live save, so a change made through
// them changes the save data itself.
UpgradeDatas* ProductionWorkersUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return &save.productionWorkersDatas.speedUpgradeDatas;
        case UpgradeType::Downtime: return &save.productionWorkersDatas.downtimeUpgradeDatas;
        case UpgradeType::Capacity: return &save.productionWorkersDatas.capacityUpgradeDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay ProductionWorkersUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::NoDot, UpgradeLevelFormat::NoDot, false, false, 0.0f};
        case UpgradeType::Downtime: return UpgradeRowDisplay{UpgradeValueKind::RisingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        case UpgradeType::Capacity: return UpgradeRowDisplay{UpgradeValueKind::Items, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        default: return {};
    }
}

void ProductionWorkersUpgradeUIElementsContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed:
            // Without the manager the new level still stands; only the mission check is skipped.
            if (productionWorkersManager) productionWorkersManager->CheckForDeliverySpeedMissions();
            break;
        case UpgradeType::Downtime:
            if (productionWorkersManager) productionWorkersManager->CheckForDowntimeMissions();
            break;
        case UpgradeType::Capacity:
            if (productionWorkersManager) productionWorkersManager->CheckForCapacityMissions();
            break;
        default: break;
    }
}

}  // namespace Game
