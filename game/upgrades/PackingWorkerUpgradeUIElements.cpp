#include "game/upgrades/PackingWorkerUpgradeUIElements.h"

namespace Game {

void PackingWorkerUpgradeUIElements::CacheAreaManagers() {
    if (!packingAreaDataManager) packingAreaDataManager = PackingAreaDataManager::Instance();
}

UpgradeDatas* PackingWorkerUpgradeUIElements::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::PackingSpeed: return &save.packingAreaDatas.speedUpgradeDatas;
        case UpgradeType::Downtime: return &save.packingAreaDatas.downtimeUpgradeDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay PackingWorkerUpgradeUIElements::Display() const {
    switch (upgradeType) {
        case UpgradeType::PackingSpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        case UpgradeType::Downtime: return UpgradeRowDisplay{UpgradeValueKind::RisingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        default: return {};
    }
}

void PackingWorkerUpgradeUIElements::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::PackingSpeed:
            if (packingAreaDataManager) packingAreaDataManager->CheckForPackingSpeedUpgradeMissions();
            break;
        case UpgradeType::Downtime:
            if (packingAreaDataManager) packingAreaDataManager->CheckForDowntimeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
