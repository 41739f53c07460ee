/*
 * Supplies the drive-thru figures that the shared upgrade row shows and sells. The base class runs
 * refreshes and taps; it asks Datas for the record in the save and Display for the wording, and
 * calls AfterLevelRises once a purchase is applied. The upgradeType field steers all three, so
 * they have to agree on each case.
 */
#include "game/upgrades/DriveThruUpgradeUIElementsContainer.h"

namespace Game {

void DriveThruUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!driveThruCarSpawner) driveThruCarSpawner = DriveThruCarSpawner::Instance();
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
}

// A null result makes the base row skip its refresh and refuse the tap before any cash is taken.
UpgradeDatas* DriveThruUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    AllSaveDatas& save = saveDatasManager->allSaveDatas;
    switch (upgradeType) {
        case UpgradeType::ArrivalRate: return &save.driveThruDatas.arrivalRateUpgradeDatas;
        case UpgradeType::Earning: return &save.driveThruDatas.earningUpgradeDatas;
        default: return nullptr;
    }
}

UpgradeRowDisplay DriveThruUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        // The closing 0.2f is a fixed step used in place of the record's toIncreaseValue: at level
        // 3 the row shows the base time less 0.4 seconds.
        case UpgradeType::ArrivalRate: return UpgradeRowDisplay{UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, true, false, 0.2f};
        case UpgradeType::Earning: return UpgradeRowDisplay{UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, false, 0.0f};
        default: return {};
    }
}

void DriveThruUpgradeUIElementsContainer::AfterLevelRises() {
    switch (upgradeType) {
        case UpgradeType::ArrivalRate:
            // By now the base row has stored the new level, so the spawner and the mission check
            // work from the raised value.
            if (driveThruCarSpawner) driveThruCarSpawner->ArrivalRateUpgraded();
            if (driveThruManager) driveThruManager->CheckForArrivalRateUpgradeMissions();
            break;
        case UpgradeType::Earning:
            if (driveThruManager) driveThruManager->CheckForEarningUpgradeMissions();
            break;
        default: break;
    }
}

}  // namespace Game
