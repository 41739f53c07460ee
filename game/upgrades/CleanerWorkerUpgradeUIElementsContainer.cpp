#include "game/upgrades/CleanerWorkerUpgradeUIElementsContainer.h"

namespace Game {

void CleanerWorkerUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!cleanerWorkersManager) cleanerWorkersManager = CleanerWorkersManager::Instance();
}

UpgradeDatas* CleanerWorkerUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed: return &save.cleanerWorkerDatas.speedUpgradeDatas;
        case UpgradeType::Downtime: return &save.cleanerWorkerDatas.downtimeUpgradeDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay CleanerWorkerUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::NoDot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        case UpgradeType::Downtime: return UpgradeRowDisplay{UpgradeValueKind::RisingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        default: return {};
    }
}

void CleanerWorkerUpgradeUIElementsContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::CleaningSpeed:
            if (cleanerWorkersManager) cleanerWorkersManager->CheckForCleaningSpeedUpgradeMissions();
            break;
        case UpgradeType::Downtime:
            if (cleanerWorkersManager) cleanerWorkersManager->CheckForDowntimeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
