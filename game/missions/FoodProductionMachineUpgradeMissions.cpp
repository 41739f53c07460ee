/*
 * Judges machine missions and names them. foodType selects the machine data that ReadStanding
 * checks and the machine whose list OwnerList returns, while TotalSupplies works with the save and
 * the supplies manager instead. ModifyMission changes foodType, so later calls of both follow the
 * new machine.
 */
#include "game/missions/FoodProductionMachineUpgradeMissions.h"

#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

namespace Game {

bool FoodProductionMachineUpgradeMissions::ReadStanding() {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    // Null data makes the level cases report false, but Research can still pass on its count and
    // TotalSupplies doesn't use it.
    const FoodMachineDatasSO* data = machines != nullptr ? machines->GetFoodMachineData(foodType) : nullptr;
    switch (upgradeType) {
        case UpgradeType::ProductionSpeed: return data != nullptr && LevelReached(data->speedUpgradeDatas.level);
        case UpgradeType::EaringsForProduction: return data != nullptr && LevelReached(data->earningUpgradeDatas.level);
        case UpgradeType::MachineReliabilty: return data != nullptr && LevelReached(data->reliabilityUpgradeDatas.level);
        case UpgradeType::Research:
            // Either the mission's own count or the machine's level is enough: a machine at level
            // 2 completes it even with a count of 0.
            return missionDatas.currentValue >= missionDatas.toValue || (data != nullptr && data->machineLevel > 1);
        // There is no stored figure to compare per machine, so this type is never reached from
        // here.
        case UpgradeType::PurchaseSupplies: return false;
        case UpgradeType::TotalSupplies: {
            const AllSaveDatas* save = Save();
            return save != nullptr && LevelReached(save->totalOfSuppliesPurchased);
        }
    }
    return false;
}

MissionKind::MissionList* FoodProductionMachineUpgradeMissions::OwnerList() {
    // Comes before the machine lookup because this list doesn't depend on any machine being
    // present.
    if (upgradeType == UpgradeType::TotalSupplies) {
        SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
        return supplies != nullptr ? &supplies->totalSuppliesMissions : nullptr;
    }
    FoodProductionMachine* machine = MachineOf(foodType);
    if (machine == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::ProductionSpeed: return &machine->speedUpgradeMissions;
        case UpgradeType::EaringsForProduction: return &machine->earningUpgradeMissions;
        case UpgradeType::MachineReliabilty: return &machine->reliabilityUpgradeMissions;
        case UpgradeType::Research: return &machine->researchMissions;
        case UpgradeType::PurchaseSupplies: return &machine->purchaseSuppliesMissions;
        case UpgradeType::TotalSupplies: break;
    }
    return nullptr;
}

// Rewrites foodType and the mission's name but keeps the target and progress. The index is cast
// unchecked and also used for the name lookup, so it must be a valid FoodType number. With target
// 5 and a machine named Burger, a speed mission reads "Upgrade Burger Machine Speed to Level 5".
void FoodProductionMachineUpgradeMissions::ModifyMission(std::int32_t swapFoodMachineIndex) {
    foodType = static_cast<FoodType>(swapFoodMachineIndex);
    const std::string target = Engine::TextFormat::RoundTrip(missionDatas.toValue);
    const std::string machine = GlobalVariablesContainer::GetMachineName(swapFoodMachineIndex);
    std::string& name = missionDatas.missionName;
    switch (upgradeType) {
        case UpgradeType::ProductionSpeed:
            name = Engine::TextFormat::FormatComposite("Upgrade {0} Machine Speed to Level {1}", machine, target);
            break;
        case UpgradeType::EaringsForProduction:
            name = Engine::TextFormat::FormatComposite("Upgrade {0} Machine Earnings to Level {1}", machine, target);
            break;
        case UpgradeType::MachineReliabilty:
            name = Engine::TextFormat::FormatComposite("Upgrade {0} Machine Reliabilty to Level {1}", machine, target);
            break;
        // The wording has no number, so the target isn't shown for research.
        case UpgradeType::Research: name = "Research " + machine + " Machine One More Time"; break;
        case UpgradeType::PurchaseSupplies:
        case UpgradeType::TotalSupplies:
            // The arguments are swapped compared with the upgrade texts: here {0} is the amount
            // and {1} the machine.
            name = Engine::TextFormat::FormatComposite("Purchase {0} {1} supplies", target, machine);
            break;
    }
}

}  // namespace Game
