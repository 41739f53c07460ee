#include "app/autoplay/TutorialPurchaseSaving.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"

namespace App {

bool TutorialPurchaseSaving::UnlockTutorialLeads(const Engine::GameObject& object) {
    const auto* sign = object.GetComponent<Game::FoodProductionMachineBuyButton>();
    const Game::FTUEManager* ftue = Game::FTUEManager::Instance();
    if (sign == nullptr) return false;
    const auto machine = static_cast<std::size_t>(sign->foodType);
    return ftue != nullptr && machine >= 1 && machine <= ftue->machineUnlockftueTriggerByCustomers.size() &&
           ftue->machineUnlockftueTriggerByCustomers[machine - 1].triggerEvent.PersistentCount() > 0;
}

double TutorialPurchaseSaving::Area(Engine::World& world) {
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (save == nullptr) return 0.0;
    double saving = 0.0;
    for (const Game::PackageAreaBuyButton* sign : world.FindObjectsOfType<Game::PackageAreaBuyButton>()) {
        // The sign's label reads "Unlock Now" once its tutorial's trigger count is reached, and goes with the purchase.
        const std::optional<ScreenText::Item> label = ScreenText::Get(world, sign->thisAreaIndex == 0 ? DriveThruLabelId : DroneLabelId);
        if (!label || label->text != UnlockNowText) continue;
        // Read from the game: the screen shows neither the area's price nor the first drone's before the tutorial.
        const auto& drones = save->allSaveDatas.droneDatas.dronCosts;
        // The tutorial asks for the first drone only while none is hired.
        const bool hire = sign->thisAreaIndex == 1 && save->allSaveDatas.droneDatas.numberOfDroneHired == 0;
        const double drone = hire && !drones.empty() ? static_cast<double>(drones.front()) : 0.0;
        Cheapest(saving, static_cast<double>(sign->costOfThisPackingArea) + drone);
    }
    return saving;
}

double TutorialPurchaseSaving::Machine(Engine::World& world) {
    // Read from the game: the screen does not tell which machine's unlock a tutorial leads.
    const Game::FTUEManager* ftue = Game::FTUEManager::Instance();
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (ftue == nullptr || save == nullptr) return 0.0;
    const std::int32_t ordered = Game::OrderAndPayMachineManager::totalCustomerOrdered;
    double saving = 0.0;
    for (const Game::FoodProductionMachineBuyButton* sign : world.FindObjectsOfType<Game::FoodProductionMachineBuyButton>()) {
        const auto machine = static_cast<std::size_t>(sign->foodType);
        const auto& unlocked = save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
        if (!UnlockTutorialLeads(sign->gameObject()) || ordered < ftue->machineUnlockftueTriggerByCustomers[machine - 1].targetCustomerCount ||
            std::find(unlocked.begin(), unlocked.end(), static_cast<std::int32_t>(machine)) != unlocked.end())
            continue;
        Cheapest(saving, static_cast<double>(sign->costToBuyThisMachine));
    }
    return saving;
}

void TutorialPurchaseSaving::Cheapest(double& saving, double cost) { saving = saving > 0.0 ? std::min(saving, cost) : cost; }

SavingGoal::Offer TutorialPurchaseSaving::Next(Engine::World& world) {
    double cheapest = 0.0;
    if (const double area = Area(world); area > 0.0) Cheapest(cheapest, area);
    if (const double machine = Machine(world); machine > 0.0) Cheapest(cheapest, machine);
    return {cheapest, cheapest > 0.0};
}

}  // namespace App
