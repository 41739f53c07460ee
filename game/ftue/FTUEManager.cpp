#include "game/ftue/FTUEManager.h"

namespace Game {

void FTUEManager::Awake() {
    if (!ftueManager) ftueManager = this;
}

void FTUEManager::OnDestroy() {
    if (ftueManager == this) ftueManager = nullptr;
}

}  // namespace Game
