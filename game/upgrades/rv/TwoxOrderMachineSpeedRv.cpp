/*
 * Passes the grant on to the kiosk manager; without one, nothing is activated.
 */
#include "game/upgrades/rv/TwoxOrderMachineSpeedRv.h"

#include "game/customers/OrderAndPayMachineManager.h"

namespace Game {

void TwoxOrderMachineSpeedRv::Grant() {
    if (OrderAndPayMachineManager* kiosks = OrderAndPayMachineManager::Instance()) kiosks->ActivateTwoXOrderMachineSpeed();
}

}  // namespace Game
