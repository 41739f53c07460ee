/*
 * Prices and unlocks the next parking slot through the parking manager; without one the price is 0
 * and the grant does nothing.
 */
#include "game/upgrades/rv/AddParkingSlotRv.h"

#include "game/customers/ParkingManager.h"

namespace Game {

double AddParkingSlotRv::NextPrice() const {
    ParkingManager* parking = ParkingManager::Instance();
    return parking != nullptr ? static_cast<double>(parking->GetSlotUpgradeCost()) : 0.0;
}

void AddParkingSlotRv::Grant() {
    if (ParkingManager* parking = ParkingManager::Instance()) parking->UnlockNextSlot();
}

}  // namespace Game
