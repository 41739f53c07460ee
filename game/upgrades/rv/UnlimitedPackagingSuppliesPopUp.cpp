/*
 * Passes the grant on to the storage room's manager; without one, nothing is activated.
 */
#include "game/upgrades/rv/UnlimitedPackagingSuppliesPopUp.h"

#include "game/kitchen/packaging/StorageRoomManager.h"

namespace Game {

void UnlimitedPackagingSuppliesPopUp::Grant() {
    if (StorageRoomManager* storage = StorageRoomManager::Instance) storage->ActivateUnlimitedSupply();
}

}  // namespace Game
