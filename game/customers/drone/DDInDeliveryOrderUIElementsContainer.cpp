/*
 * Draws the accepted drone order with its customer, reward and progress. The order comes from the
 * save, while the progress comes from the drone that currently holds it, so the card can be drawn
 * before a drone is there. Enabling draws first and then follows that drone's change event until
 * the card is disabled.
 */
#include "game/customers/drone/DDInDeliveryOrderUIElementsContainer.h"

#include "engine/core/Transform.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/drone/DronePortraits.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"

namespace Game {

void DDInDeliveryOrderUIElementsContainer::OnEnable() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!droneDeliveryManager) droneDeliveryManager = DroneDeliveryManager::Instance();
    UpdateUIElements();
    // Resetting first means that an enable without a drone leaves no old subscription behind.
    droneChanged_.Reset();
    if (const DroneDeliveryManager* manager = droneDeliveryManager.Get())
        if (DroneMover* drone = manager->currentDrone.Get())
            droneChanged_ = drone->UpdateOrderUI.Subscribe([this] { UpdateUIElements(); });
}

// Ends the callback before the card can go away, since it captures a bare this pointer.
void DDInDeliveryOrderUIElementsContainer::OnDisable() { droneChanged_.Reset(); }

void DDInDeliveryOrderUIElementsContainer::UpdateUIElements() {
    // Cleared before the save is checked, so a missing save leaves an empty list instead of old
    // lines.
    OrderLineElements::Clear(instantiatedUIPrefabs);
    const SaveDatasManager* save = saveDatasManager.Get();
    if (save == nullptr) return;
    // A reference into the save, not a copy; each redraw reads the order as it is now.
    const CharacterOrders& accepted = save->allSaveDatas.droneDeliveryOrder.acceptedOrder;
    const GlobalVariablesContainer* globals = globalVariablesContainer.Get();
    DronePortraits::Show(characterIcon.Get(), characterIconBG.Get(), globals, accepted.characterIconIndex,
                         DronePortraits::LargeBackground(globals, accepted.vipCharacter));
    DroneDeliveryOrderUIManager* panel = DroneDeliveryOrderUIManager::Instance();
    // The panel works out the reward for the whole order, customer included; without a panel the
    // card shows 0.
    const float reward = panel ? panel->RewardOf(accepted) : 0.0f;
    if (Engine::Text* cash = cashCountText.Get()) cash->SetText("+" + ValuesCalculator::GetFormattedEconomyValue(reward, true));
    const DroneDeliveryManager* manager = droneDeliveryManager.Get();
    const DroneMover* drone = manager ? manager->currentDrone.Get() : nullptr;
    const Order* remaining = drone ? drone->thisCustomersFoodOrder.get() : nullptr;
    Engine::Transform& parent = foodUIsParent ? foodUIsParent->transform() : transform();
    // The flag tells a missing drone from a finished order: with no remaining order at hand,
    // nothing may count as delivered. The drive-thru card passes false here instead.
    OrderLineElements::ShowDelivered(instantiatedUIPrefabs, orderUIToInstantiate.Get(), parent, accepted.orders, remaining,
                                     remaining == nullptr, globals, totalFoodDeliveredText.Get(), porgressBar.Get());
}

}  // namespace Game
