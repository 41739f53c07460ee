#include "game/upgrades/rv/TwoxOrderMachineSpeedRv.h"

#include "engine/core/GameObject.h"
#include "game/customers/OrderAndPayMachineManager.h"

namespace Game {

void TwoxOrderMachineSpeedRv::Grant() {
    if (OrderAndPayMachineManager* kiosks = OrderAndPayMachineManager::Instance()) kiosks->ActivateTwoXOrderMachineSpeed();
}

void TwoxOrderMachineSpeedRv::OnVideoAnswered(bool watched) {
    if (watched) {
        Grant();
        SendEvent("rv:");
    } else {
        RvPopup::OnVideoAnswered(false);
    }
    gameObject().SetActive(false);
}

}  // namespace Game
