#include "game/ftue/FTUEManager.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"

namespace Game {

void FTUEManager::Awake() {
    if (!ftueManager) ftueManager = this;
    inFTUE = world().prefs().GetInt(OnBoardFTUEDone, 0) == 0;
}

void FTUEManager::OnDestroy() {
    if (ftueManager == this) ftueManager = nullptr;
}

}  // namespace Game
