/*
 * Fills the card that shows how far the accepted order has come. Enabling it looks up the shared
 * managers, draws once and then subscribes to the current car, whose order changes trigger a full
 * redraw until the card is disabled. Each redraw compares the accepted order, kept by the manager,
 * with what the car still waits for.
 */
#include "game/customers/drivethru/DriveThruInDeliveryOrderUIElementsContainer.h"

#include "engine/core/Transform.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/delivery/DriveThruManager.h"

namespace Game {

void DriveThruInDeliveryOrderUIElementsContainer::OnEnable() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    UpdateUIElements();
    // Ends a subscription left from an earlier enable, so none to a former car remains if the
    // window is now empty.
    carChanged_.Reset();
    if (const DriveThruManager* manager = driveThruManager.Get())
        if (CarMover* car = manager->currentCarInDriveThru.Get())
            carChanged_ = car->UpdateOrderUI.Subscribe([this] { UpdateUIElements(); });
}

// The callback holds a bare this pointer, so it must not outlive the time the card is enabled.
void DriveThruInDeliveryOrderUIElementsContainer::OnDisable() { carChanged_.Reset(); }

void DriveThruInDeliveryOrderUIElementsContainer::UpdateUIElements() {
    const DriveThruManager* manager = driveThruManager.Get();
    // Points into the manager's own optional, so it is valid only while that order stays set; it
    // is not kept beyond this call.
    const Order* accepted = manager && manager->staticAcceptedOrder ? &*manager->staticAcceptedOrder : nullptr;
    const CarMover* car = manager ? manager->currentCarInDriveThru.Get() : nullptr;
    const Order* remaining = car ? car->thisCustomersFoodOrder.get() : nullptr;
    DriveThruOrderUIManger* panel = DriveThruOrderUIManger::Instance();
    // Every item earns the same: at 2.5 per item, an order of four shows 10. Without a panel the
    // reward is 0.
    const float reward = (panel ? panel->EarningPerItem() : 0.0f) *
                         static_cast<float>(ValuesCalculator::CalculateTotalCountOfFoodsInOrder(accepted));
    if (Engine::Text* cash = cashCountText.Get()) cash->SetText("+" + ValuesCalculator::GetFormattedEconomyValue(reward, true));
    OrderLineElements::Clear(instantiatedUIPrefabs);
    // The old lines are already cleared here, so a card without an accepted order shows none.
    if (accepted == nullptr) return;
    Engine::Transform& parent = foodUIsParent ? foodUIsParent->transform() : transform();
    OrderLineElements::ShowDelivered(instantiatedUIPrefabs, orderUIToInstantiate.Get(), parent, *accepted, remaining, false,
                                     globalVariablesContainer.Get(), totalFoodDeliveredText.Get(), porgressBar.Get());
}

}  // namespace Game
