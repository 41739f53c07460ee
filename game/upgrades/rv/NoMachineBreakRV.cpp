/*
 * Passes the grant on to the GameManager; without one, nothing is activated.
 */
#include "game/upgrades/rv/NoMachineBreakRV.h"

#include "game/core/GameManager.h"

namespace Game {

void NoMachineBreakRV::Grant() {
    if (GameManager* game = GameManager::Instance()) game->ActivateNoMachineBreaking();
}

}  // namespace Game
