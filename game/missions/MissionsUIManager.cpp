#include "game/missions/MissionsUIManager.h"

namespace Game {

void MissionsUIManager::Awake() {
    if (Instance_ == nullptr) Instance_ = this;
}

void MissionsUIManager::OnDestroy() {
    if (Instance_ == this) Instance_ = nullptr;
}

void MissionsUIManager::UpdateUIs() { ++updateUIsCalls; }

void MissionsUIManager::FadeOutMissionPanel() { ++fadeOutCalls; }

}  // namespace Game
