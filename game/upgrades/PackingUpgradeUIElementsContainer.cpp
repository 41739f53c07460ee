/*
 * Ties a levelled upgrade row to the packing area's saved earning record: the overrides give the
 * base class the record to level, the way its value reads and the mission check to run after a
 * level rises.
 */
#include "game/upgrades/PackingUpgradeUIElementsContainer.h"

namespace Game {

void PackingUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!packingAreaDataManager) packingAreaDataManager = PackingAreaDataManager::Instance();
}

// Null without a save manager or for a type not listed; otherwise it points into the live save,
// not at a copy.
UpgradeDatas* PackingUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::Earning: return &save.packingAreaDatas.earningDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay PackingUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::Earning: return UpgradeRowDisplay{UpgradeValueKind::Earning, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, false, false, 0.0f};
        default: return {};
    }
}

void PackingUpgradeUIElementsContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::Earning:
            if (packingAreaDataManager) packingAreaDataManager->CheckForEarningsUpgradeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
