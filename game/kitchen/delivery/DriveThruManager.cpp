#include "game/kitchen/delivery/DriveThruManager.h"

namespace Game {

void DriveThruManager::Awake() {
    if (driveThruManager == nullptr) driveThruManager = this;
}

void DriveThruManager::OnDestroy() {
    if (driveThruManager == this) driveThruManager = nullptr;
}

}  // namespace Game
