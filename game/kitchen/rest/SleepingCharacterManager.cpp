#include "game/kitchen/rest/SleepingCharacterManager.h"

namespace Game {

void SleepingCharacterManager::Awake() {
    if (sleepingCharacterManager == nullptr) sleepingCharacterManager = this;
}

void SleepingCharacterManager::OnDestroy() {
    if (sleepingCharacterManager == this) sleepingCharacterManager = nullptr;
}

}  // namespace Game
