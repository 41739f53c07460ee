/*
 * Lets one row class serve two mechanic upgrades: upgradeType picks the save record, the display
 * style and the mission check, and these three choices must agree.
 */
#include "game/upgrades/MechanicUpgradeUIElementsContainer.h"

#include "game/kitchen/repair/MachineRepairManager.h"

namespace Game {

UpgradeDatas* MechanicUpgradeUIElementsContainer::Datas() {
    if (!saveDatasManager) return nullptr;
    MechanicDatas& mechanic = saveDatasManager->allSaveDatas.mechanicDatas;
    return upgradeType == UpgradeType::RepairSpeed ? &mechanic.speedUpgradeDatas : &mechanic.downtimeUpgradeDatas;
}

UpgradeRowDisplay MechanicUpgradeUIElementsContainer::Display() const {
    // Repair time falls with each level, with a plus before the next value; at the maximum the
    // current value is shown.
    if (upgradeType == UpgradeType::RepairSpeed)
        return {UpgradeValueKind::FallingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot, true, false};
    return {UpgradeValueKind::RisingTime, UpgradeLevelFormat::Dot, UpgradeLevelFormat::Dot};
}

void MechanicUpgradeUIElementsContainer::AfterLevelRises() {
    MachineRepairManager* repair = MachineRepairManager::Instance();
    // Without a repair manager the mission check is skipped; the level has already risen by then.
    if (repair == nullptr) return;
    if (upgradeType == UpgradeType::RepairSpeed) repair->CheckForRepairSpeedUpgradeMissions();
    else repair->CheckForDowntimeMissions();
}

}  // namespace Game
