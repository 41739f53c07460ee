#include "app/autoplay/TutorialPurchaseSaving.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"

namespace App {

bool TutorialPurchaseSaving::UnlockTutorialLeads(const Game::FoodProductionMachineBuyButton& sign) {
    const Game::FTUEManager* ftue = Game::FTUEManager::Instance();
    const auto machine = static_cast<std::size_t>(sign.foodType);
    return ftue != nullptr && machine >= 1 && machine <= ftue->machineUnlockftueTriggerByCustomers.size() &&
           ftue->machineUnlockftueTriggerByCustomers[machine - 1].triggerEvent.PersistentCount() > 0;
}

double TutorialPurchaseSaving::Areas(Engine::World& world) {
    const Game::FTUEManager* ftue = Game::FTUEManager::Instance();
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (ftue == nullptr || save == nullptr) return 0.0;
    const std::int32_t ordered = Game::OrderAndPayMachineManager::totalCustomerOrdered;
    double saving = 0.0;
    for (const Game::PackageAreaBuyButton* sign : world.FindObjectsOfType<Game::PackageAreaBuyButton>()) {
        const char* key = sign->thisAreaIndex == 0 ? Game::TutorialKeys::DriveThruFTUEFinished
                                                   : Game::TutorialKeys::DroneDeliveryFTUEFinished;
        const auto point = static_cast<std::size_t>(sign->FtueIndex);
        if (world.prefs().GetInt(key, 0) != 0 || point >= ftue->ftueTriggerPointByMissions.size() ||
            ordered < ftue->ftueTriggerPointByMissions[point].targetCustomerCount)
            continue;
        const auto& drones = save->allSaveDatas.droneDatas.dronCosts;
        // The tutorial asks for the first drone only while none is hired.
        const bool hire = sign->thisAreaIndex == 1 && save->allSaveDatas.droneDatas.numberOfDroneHired == 0;
        const double drone = hire && !drones.empty() ? static_cast<double>(drones.front()) : 0.0;
        Cheapest(saving, static_cast<double>(sign->costOfThisPackingArea) + drone);
    }
    return Due(saving, AreaShare);
}

double TutorialPurchaseSaving::Machines(Engine::World& world) {
    const Game::FTUEManager* ftue = Game::FTUEManager::Instance();
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (ftue == nullptr || save == nullptr) return 0.0;
    const std::int32_t ordered = Game::OrderAndPayMachineManager::totalCustomerOrdered;
    double saving = 0.0;
    for (const Game::FoodProductionMachineBuyButton* sign : world.FindObjectsOfType<Game::FoodProductionMachineBuyButton>()) {
        const auto machine = static_cast<std::size_t>(sign->foodType);
        const auto& unlocked = save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
        if (!UnlockTutorialLeads(*sign) || ordered < ftue->machineUnlockftueTriggerByCustomers[machine - 1].targetCustomerCount ||
            std::find(unlocked.begin(), unlocked.end(), static_cast<std::int32_t>(machine)) != unlocked.end())
            continue;
        Cheapest(saving, static_cast<double>(sign->costToBuyThisMachine));
    }
    return Due(saving, MachineShare);
}

void TutorialPurchaseSaving::Cheapest(double& saving, double cost) { saving = saving > 0.0 ? std::min(saving, cost) : cost; }

double TutorialPurchaseSaving::Due(double saving, double share) {
    const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    return wallet != nullptr && wallet->CashCount() >= share * saving ? saving : 0.0;
}

}  // namespace App
