/*
 * Supplies the drive-thru side of a completed order card, sending its claim to the drive-thru
 * panel.
 */
#include "game/customers/drivethru/DriveThruOrderCompletedUIElementsContainer.h"

#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/delivery/DriveThruManager.h"

namespace Game {

void DriveThruOrderCompletedUIElementsContainer::OnEnable() {
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    CompletedOrderCard::OnEnable();
}

// Captures nothing and finds the panel when called, because a claim rebuilds the card list and may
// remove the calling card.
CompletedOrderCard::ClaimCall DriveThruOrderCompletedUIElementsContainer::Claimer() const {
    return [](const std::string& orderID, int multiplier) {
        if (DriveThruOrderUIManger* panel = DriveThruOrderUIManger::Instance()) panel->ClaimReward(orderID, multiplier);
    };
}

}  // namespace Game
