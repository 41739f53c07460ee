#include "game/kitchen/cleaners/CleanerWorkersManager.h"

namespace Game {

void CleanerWorkersManager::Awake() {
    if (!cleanerWorkersManager) cleanerWorkersManager = this;
}

void CleanerWorkersManager::Start() {}

void CleanerWorkersManager::OnDestroy() {
    if (cleanerWorkersManager == this) cleanerWorkersManager = nullptr;
}

void CleanerWorkersManager::EnableHiredCleaners() {}
void CleanerWorkersManager::CleanerWorkerHired() {}
void CleanerWorkersManager::CheckForCleaningSpeedUpgradeMissions() {}
void CleanerWorkersManager::CheckForDowntimeMissions() {}
void CleanerWorkersManager::CheckForCleanerHireMissions() {}
bool CleanerWorkersManager::CheckAllCleanerWorkerUnlocked() const { return false; }
void CleanerWorkersManager::PlayUpgradeEffectOnWorkers() {}
void CleanerWorkersManager::UpdateMissionProgress(const MissionList&) {}
bool CleanerWorkersManager::ManagerHired() const { return false; }
float CleanerWorkersManager::ManagerMultiplier() const { return 1.0f; }
std::int32_t CleanerWorkersManager::HiredCount() const { return 0; }

}  // namespace Game
