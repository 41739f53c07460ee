#include "game/customers/ParkingManager.h"

namespace Game {

void ParkingManager::Awake() {
    if (parkingManager == nullptr) parkingManager = this;
}

void ParkingManager::OnDestroy() {
    if (parkingManager == this) parkingManager = nullptr;
}

}  // namespace Game
