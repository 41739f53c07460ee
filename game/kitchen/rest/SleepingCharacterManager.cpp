#include "game/kitchen/rest/SleepingCharacterManager.h"

#include "game/missions/MissionProgress.h"

namespace Game {

void SleepingCharacterManager::Awake() {
    if (sleepingCharacterManager == nullptr) sleepingCharacterManager = this;
}

void SleepingCharacterManager::OnDestroy() {
    if (sleepingCharacterManager == this) sleepingCharacterManager = nullptr;
}

void SleepingCharacterManager::CheckForWakeUpMissions() { PushMissionProgress(wakeUpMissions); }

}  // namespace Game
