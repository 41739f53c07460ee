#include "game/upgrades/DroneUpgradeUIElementsContainer.h"

namespace Game {

void DroneUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!droneDeliveryManager) droneDeliveryManager = DroneDeliveryManager::Instance();
}

UpgradeDatas* DroneUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return &save.droneDatas.speedUpgradeDatas;
        case UpgradeType::Earning: return &save.droneDatas.earningUpgradeDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay DroneUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, false, 0.0f};
        case UpgradeType::Earning: return UpgradeRowDisplay{UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, false, 0.0f};
        default: return {};
    }
}

void DroneUpgradeUIElementsContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed:
            if (droneDeliveryManager) droneDeliveryManager->CheckForDeliverySpeedUpgradeMissions();
            break;
        case UpgradeType::Earning:
            if (droneDeliveryManager) droneDeliveryManager->CheckForEarningUpgradeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
