/*
 * Turns the saved hire count into active cleaner objects and reacts to hires and upgrades. Start
 * shows the saved cleaners unless the onboarding runs, and a hire goes through CleanerWorkerHired,
 * which shows them again and then handles missions, camera and confetti. Indexes into cleaners
 * come from HiredCount, which clamps the saved number but does not write it back. The saved count
 * must therefore be raised before CleanerWorkerHired is called, or the previous cleaner is
 * celebrated as the newest.
 */
#include "game/kitchen/cleaners/CleanerWorkersManager.h"

#include "engine/core/Hooks.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/cleaners/CleanerWorkerMover.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>
#include <string>

namespace Game {

void CleanerWorkersManager::Awake() {
    if (!cleanerWorkersManager) cleanerWorkersManager = this;
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
}

void CleanerWorkersManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    // The onboarding shows its cleaner when it ends.
    if (!FTUEManager::InFTUE()) EnableHiredCleaners();
}

// Clears the shared pointer only if it names this object, so destroying a second manager leaves
// the registered one in place.
void CleanerWorkersManager::OnDestroy() {
    if (cleanerWorkersManager == this) cleanerWorkersManager = nullptr;
}

// Limits the saved count to the cleaners in the scene: with 5 cleaners, a saved 7 gives 5 and a
// saved -1 gives 0. Without save data it is 0, so no cleaner is shown.
std::int32_t CleanerWorkersManager::HiredCount() const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save) return 0;
    const std::int32_t stored = save->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired;
    const auto places = static_cast<std::int32_t>(cleaners.size());
    const std::int32_t used = std::clamp(stored, 0, places);
    // A single hire calls this function twice, so the flag keeps the warning to one per manager.
    if (used != stored && !loggedCount_) {
        Engine::Log::Warning("Cleaners: " + std::to_string(stored) + " hired cleaners saved, the scene has " +
                             std::to_string(places) + "; " + std::to_string(used) + " used");
        loggedCount_ = true;
    }
    return used;
}

// Only activates, so a repeated call after a hire adds the new cleaner and leaves the others as
// they are. Empty entries are skipped but still use up a place in the count.
void CleanerWorkersManager::EnableHiredCleaners() {
    const std::int32_t hired = HiredCount();
    for (std::int32_t i = 0; i < hired; ++i)
        if (Engine::GameObject* cleaner = cleaners[static_cast<std::size_t>(i)].Get()) cleaner->SetActive(true);
}

void CleanerWorkersManager::CleanerWorkerHired() {
    EnableHiredCleaners();
    CheckForCleanerHireMissions();
    const std::int32_t hired = HiredCount();
    // Hiring order is list order, so with 3 hired the newest is cleaners[2]. With none hired it
    // stays null, and camera and confetti are skipped.
    Engine::GameObject* newest = hired > 0 ? cleaners[static_cast<std::size_t>(hired - 1)].Get() : nullptr;
    if (newest) {
        CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
        if (const CameraFocusPoint* point = newest->GetComponentInChildren<CameraFocusPoint>(true); camera && point)
            camera->TweenCameraFocus(*point, FocusSeconds);
        // Before the pools are built (a hire made while the scene wakes) there is no confetti.
        if (ObjectPooling* pools = ObjectPooling::Instance; pools && pools->poolDictionary.contains(ConfettiPoolTag)) {
            if (Engine::GameObject* confetti = pools->SpawnFromPool(ConfettiPoolTag, newest->transform().position(),
                                                                    Engine::Quaternion::identity())) {
                // Parenting makes the burst follow the cleaner; the local offset then replaces the
                // spawn position.
                confetti->transform().SetParent(&newest->transform(), true);
                confetti->transform().SetLocalPosition(ConfettiOffset);
                if (auto* burst = confetti->GetComponentInChildren<Engine::ParticleSystem>(true)) burst->Play();
            }
        }
    }
    // Runs last, when the cleaner is active and the missions have been updated.
    Engine::InvokeOnce(OnCleanerWorkerHire);
}

void CleanerWorkersManager::CheckForCleaningSpeedUpgradeMissions() {
    PlayUpgradeEffectOnWorkers();
    UpdateMissionProgress(cleaningSpeedUpgradeMissions);
}

void CleanerWorkersManager::CheckForDowntimeMissions() {
    PlayUpgradeEffectOnWorkers();
    UpdateMissionProgress(downtimeUpgradeMissions);
}

void CleanerWorkersManager::CheckForCleanerHireMissions() { UpdateMissionProgress(cleanerHireMissions); }

// Compares the unclamped saved number, so a count above the number of cleaners also means all are
// unlocked. Without save data the answer is false.
bool CleanerWorkersManager::CheckAllCleanerWorkerUnlocked() const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    return save && save->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired >= static_cast<std::int32_t>(cleaners.size());
}

void CleanerWorkersManager::PlayUpgradeEffectOnWorkers() {
    for (const auto& worker : allCleanerWorkers)
        if (CleanerWorkerMover* cleaner = worker.Get()) cleaner->PlayUpgradeEffect();
}

void CleanerWorkersManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

bool CleanerWorkersManager::ManagerHired() const {
    const IMachineManager* manager = managerCharacter.Get();
    return manager && manager->IsHired();
}

// Does not ask IsHired itself; with a manager set, the value is whatever CurrentMultiplier
// returns.
float CleanerWorkersManager::ManagerMultiplier() const {
    IMachineManager* manager = managerCharacter.Get();
    return manager ? manager->CurrentMultiplier() : 1.0f;
}

}  // namespace Game
