/*
 * Hands the grant to the GameManager; without one, nothing is activated.
 */
#include "game/upgrades/rv/TwoXProductionSpeed.h"

#include "game/core/GameManager.h"

namespace Game {

void TwoXProductionSpeed::Grant() {
    if (GameManager* game = GameManager::Instance()) game->Activate2xProductionSpeed();
}

}  // namespace Game
