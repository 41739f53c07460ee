/*
 * Opens the bus popup and hides itself, granting nothing; with no bus assigned it can still be
 * offered.
 */
#include "game/upgrades/rv/GetCustomersRV.h"

namespace Game {

void GetCustomersRV::Clicked() {
    if (Engine::GameObject* popup = getCustomersPopUp.Get()) popup->SetActive(true);
    gameObject().SetActive(false);
}

bool GetCustomersRV::CanBeOffered() const {
    const BusController* driving = bus.Get();
    return driving == nullptr || !driving->Driving();
}

}  // namespace Game
