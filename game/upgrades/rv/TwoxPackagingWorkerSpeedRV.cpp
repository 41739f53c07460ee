/*
 * Passes the grant on to the packing area's manager; without one, nothing is activated.
 */
#include "game/upgrades/rv/TwoxPackagingWorkerSpeedRV.h"

#include "game/kitchen/packing/PackingAreaDataManager.h"

namespace Game {

void TwoxPackagingWorkerSpeedRV::Grant() {
    if (PackingAreaDataManager* packing = PackingAreaDataManager::Instance()) packing->ActivateTwoXPackagingWorkerSpeed();
}

}  // namespace Game
