#include "game/customers/drone/DroneDeliveryOrderUIManager.h"

namespace Game {

void DroneDeliveryOrderUIManager::Awake() {
    if (droneDeliveryOrderUIManager == nullptr) droneDeliveryOrderUIManager = this;
}

void DroneDeliveryOrderUIManager::OnDestroy() {
    if (droneDeliveryOrderUIManager == this) droneDeliveryOrderUIManager = nullptr;
}

}  // namespace Game
