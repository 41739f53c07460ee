#include "game/upgrades/DiningUpgradeUIElementsContainer.h"

#include "engine/log/Log.h"

namespace Game {

void DiningUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!seatsManager) seatsManager = SeatsManager::Instance();
    if (!customerDataManager) customerDataManager = CustomerDataManager::Instance();
}

UpgradeDatas* DiningUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::EatingTimeUpgrade: return &save.customerEatingSpeedData.eatingSpeedUpgradeDatas;
        case UpgradeType::EarningUpgrade: return &save.customerEarningDatas.earningDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay DiningUpgradeUIElementsContainer::Display() const {
    if (upgradeType == UpgradeType::EatingTimeUpgrade)
        return {UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, true};
    return {UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored};
}

void DiningUpgradeUIElementsContainer::AfterLevelRises() {
    if (upgradeType == UpgradeType::EatingTimeUpgrade) {
        // Raises the level and requests the save itself.
        if (customerDataManager) customerDataManager->UpgradeCustomerEatingTime();
        return;
    }
    RequestSave();
    if (customerDataManager) customerDataManager->CheckForEarningUpgradeMissions();
}

void DiningUpgradeUIElementsContainer::AfterRefresh(UpgradeDatas&, int, bool) {
    Engine::Log::Info(upgradeType == UpgradeType::EatingTimeUpgrade ? "eating time upgrade" : "earning upgrade", name());
}

}  // namespace Game
