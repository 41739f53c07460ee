#include "game/upgrades/OrderMachineUpgradeUiElementContainer.h"

namespace Game {

void OrderMachineUpgradeUiElementContainer::CacheAreaManagers() {
    if (!orderAndPayMachineManager) orderAndPayMachineManager = OrderAndPayMachineManager::Instance();
}

UpgradeDatas* OrderMachineUpgradeUiElementContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::EarningUpgrade: return &save.orderMachineDatas.earningDatas;
        case UpgradeType::ProcessingSpeed: return &save.orderMachineDatas.processingSpeed;
        default: return nullptr;
    }
}

UpgradeRowDisplay OrderMachineUpgradeUiElementContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::EarningUpgrade: return UpgradeRowDisplay{UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, false, 0.0f};
        case UpgradeType::ProcessingSpeed: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, true, 0.0f};
        default: return {};
    }
}

void OrderMachineUpgradeUiElementContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::EarningUpgrade:
            if (orderAndPayMachineManager) orderAndPayMachineManager->PlayUpgradeEffect();
            break;
        case UpgradeType::ProcessingSpeed:
            if (orderAndPayMachineManager) orderAndPayMachineManager->PlayUpgradeEffect();
            break;
        default: break;
    }
}

}  // namespace Game
