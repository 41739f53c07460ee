#include "game/kitchen/delivery/DroneDeliveryManager.h"

namespace Game {

void DroneDeliveryManager::Awake() {
    if (droneDeliveryManager == nullptr) droneDeliveryManager = this;
}

void DroneDeliveryManager::OnDestroy() {
    if (droneDeliveryManager == this) droneDeliveryManager = nullptr;
}

}  // namespace Game
