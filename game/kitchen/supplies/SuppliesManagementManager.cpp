#include "game/kitchen/supplies/SuppliesManagementManager.h"

namespace Game {

void SuppliesManagementManager::Awake() {
    if (suppliesManagementManager == nullptr) suppliesManagementManager = this;
}

void SuppliesManagementManager::OnDestroy() {
    if (suppliesManagementManager == this) suppliesManagementManager = nullptr;
}

}  // namespace Game
