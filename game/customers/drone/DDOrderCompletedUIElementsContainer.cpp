/*
 * Adds the drone channel's portrait, amount format and claim route to the shared completed-order
 * card. The order panel creates the card, fills it through UpdateUIElements, and receives the
 * claim back through Claimer.
 */
#include "game/customers/drone/DDOrderCompletedUIElementsContainer.h"

#include "game/core/GlobalVariablesContainer.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/customers/drone/DronePortraits.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"

namespace Game {

void DDOrderCompletedUIElementsContainer::OnEnable() {
    if (!droneDeliveryManager) droneDeliveryManager = DroneDeliveryManager::Instance();
    CompletedOrderCard::OnEnable();
}

void DDOrderCompletedUIElementsContainer::UpdateUIElements(const CharacterOrders& record) {
    CompletedOrderCard::UpdateUIElements(record);
    const GlobalVariablesContainer* globals = globalVariablesContainer.Get();
    // The card can be filled without its own reference set, so the shared instance is used for
    // this call.
    if (globals == nullptr) globals = GlobalVariablesContainer::Instance();
    DronePortraits::Show(characterIcon.Get(), characterIconBG.Get(), globals, record.characterIconIndex,
                         DronePortraits::LargeBackground(globals, record.vipCharacter));
}

std::string DDOrderCompletedUIElementsContainer::ClaimAmountText(float amount) const {
    return ValuesCalculator::GetFormattedEconomyValue(amount, true);
}

// Captures nothing from the card and looks the panel up at the moment of the claim, because
// ClaimReward rebuilds the card list. Without a panel the call does nothing.
CompletedOrderCard::ClaimCall DDOrderCompletedUIElementsContainer::Claimer() const {
    return [](const std::string& orderID, int multiplier) {
        if (DroneDeliveryOrderUIManager* panel = DroneDeliveryOrderUIManager::Instance()) panel->ClaimReward(orderID, multiplier);
    };
}

}  // namespace Game
