/*
 * Turns a tap on the sign into the booth purchase: a tap that ended a drag is ignored, otherwise
 * the repair manager sets up the booth. The sign then hides itself, even if no manager was found.
 */
#include "game/kitchen/repair/MechanicBuyButton.h"

#include "engine/core/GameObject.h"
#include "game/core/EconomyManager.h"
#include "game/core/camera/CameraMover.h"
#include "game/kitchen/KitchenTapRule.h"
#include "game/kitchen/repair/MachineRepairManager.h"

namespace Game {

void MechanicBuyButton::Start() {
    cameraMover = CameraMover::Instance();
    economyManager = EconomyManager::Instance();
}

void MechanicBuyButton::BuyButtonClicked() {
    if (KitchenTapRule::EndedADrag()) return;
    UnlockMechanic();
}

void MechanicBuyButton::UnlockMechanic() {
    if (MachineRepairManager* repair = MachineRepairManager::Instance()) repair->BuyMechanicBooth();
    gameObject().SetActive(false);
}

}  // namespace Game
