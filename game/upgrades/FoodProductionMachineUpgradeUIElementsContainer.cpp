/*
 * Connects the shared upgrade row to one food machine. The food type and upgradeType together pick
 * a record from the food production manager, which the base row then shows, prices and raises.
 * After a purchase the live machine of the same food type, looked up separately from its record,
 * runs the matching mission check.
 */
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"

#include "game/kitchen/FoodProductionMachine.h"

namespace Game {

void FoodProductionMachineUpgradeUIElementsContainer::CacheAreaManagers() {
    if (!foodProductionManager) foodProductionManager = FoodProductionManager::Instance();
}

// The record is looked up on each call and not kept, so a changed foodTypeOfThisUI takes effect at
// the next refresh or tap.
FoodMachineDatasSO* FoodProductionMachineUpgradeUIElementsContainer::GetThisMachineData() const {
    return foodProductionManager ? foodProductionManager->GetFoodMachineData(foodTypeOfThisUI) : nullptr;
}

UpgradeDatas* FoodProductionMachineUpgradeUIElementsContainer::Datas() {
    FoodMachineDatasSO* machine = GetThisMachineData();
    // Without the manager or the record the base row neither refreshes nor charges.
    if (machine == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::ProductionSpeed: return &machine->speedUpgradeDatas;
        case UpgradeType::EaringsForProduction: return &machine->earningUpgradeDatas;
        case UpgradeType::MachineReliabilty: return &machine->reliabilityUpgradeDatas;
    }
    // Reached when upgradeType holds a number outside the three named values.
    return nullptr;
}

UpgradeRowDisplay FoodProductionMachineUpgradeUIElementsContainer::Display() const {
    switch (upgradeType) {
        case UpgradeType::ProductionSpeed:
            return {UpgradeValueKind::FallingTime, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored, false, true};
        case UpgradeType::EaringsForProduction:
            // The settings left out here take their defaults.
            return {UpgradeValueKind::Earning, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored};
        case UpgradeType::MachineReliabilty:
            return {UpgradeValueKind::Reliability, UpgradeLevelFormat::Colored, UpgradeLevelFormat::Colored};
    }
    return {};
}

void FoodProductionMachineUpgradeUIElementsContainer::AfterLevelRises() {
    FoodProductionMachine* machine = foodProductionManager ? foodProductionManager->Machine(foodTypeOfThisUI) : nullptr;
    // The level is already raised at this point, so a missing machine skips the mission check but
    // does not undo the purchase.
    if (machine == nullptr) return;
    switch (upgradeType) {
        case UpgradeType::ProductionSpeed: machine->CheckForSpeedUpgradeMissions(); break;
        case UpgradeType::EaringsForProduction: machine->CheckForEarningUpgradeMissions(); break;
        case UpgradeType::MachineReliabilty: machine->CheckForReliabilityUpgradeMissions(); break;
    }
}

}  // namespace Game
