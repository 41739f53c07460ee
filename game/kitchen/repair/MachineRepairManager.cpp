#include "game/kitchen/repair/MachineRepairManager.h"

namespace Game {

void MachineRepairManager::Awake() {
    if (machineRepairManager == nullptr) machineRepairManager = this;
}

void MachineRepairManager::OnDestroy() {
    if (machineRepairManager == this) machineRepairManager = nullptr;
}

}  // namespace Game
