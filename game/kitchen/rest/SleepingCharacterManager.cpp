/*
 * Answers workers that ask to fall asleep, keeps the list of those asleep and shows or hides the
 * button that leads the camera to one. CheckToSleep only gives the answer; the list changes
 * through AddSleeper and RemoveSleeper, and the limit, the button and the camera focus all read
 * it. A separate routine, started only while the tutorial flag is unset, puts one chosen worker to
 * sleep.
 */
#include "game/kitchen/rest/SleepingCharacterManager.h"

#include "engine/core/GameObject.h"
#include "engine/time/RoutineWaits.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "game/core/HapticManager.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>

namespace Game {

// A maximum of 3 reserves room for 4. The clamp to 0 comes before the cast, since a negative
// maximum such as -5 would otherwise become a huge unsigned size.
void SleepingCharacterManager::Awake() {
    if (sleepingCharacterManager == nullptr) sleepingCharacterManager = this;
    // Falling asleep in a steady frame takes nothing from the heap.
    currentSleepingCharacters.reserve(static_cast<std::size_t>(std::max(maxSleepingCharacters, 0)) + 1);
}

void SleepingCharacterManager::OnDestroy() {
    // A second instance did not register itself, so its end must leave the first one in place.
    if (sleepingCharacterManager == this) sleepingCharacterManager = nullptr;
}

bool SleepingCharacterManager::TutorialFlagSet() const {
    return world().prefs().GetInt(FTUEManager::SleepingWorkerFTUE, 0) != 0;
}

// Counts live references only, so an entry whose worker is gone takes up no place under the
// maximum.
std::int32_t SleepingCharacterManager::SleeperCount() const {
    return static_cast<std::int32_t>(std::count_if(currentSleepingCharacters.begin(), currentSleepingCharacters.end(),
                                                   [](const Engine::Ref<CharacterSleepManager>& c) { return c.Get(); }));
}

void SleepingCharacterManager::AddSleeper(CharacterSleepManager& worker) {
    for (const auto& listed : currentSleepingCharacters)
        if (listed.Get() == &worker) return;
    currentSleepingCharacters.emplace_back(worker);
}

void SleepingCharacterManager::RemoveSleeper(const CharacterSleepManager& worker) {
    // Also sweeps out entries whose worker is gone. The rest keep their order, on which
    // FocusOnASleepingWorker relies to find the earliest sleeper.
    std::erase_if(currentSleepingCharacters,
                  [&](const Engine::Ref<CharacterSleepManager>& c) { return !c || c.Get() == &worker; });
}

// With a maximum of 2 and two asleep, 2 < 2 fails and no random number is drawn. A grant does not
// list the worker; the count rises only at AddSleeper.
bool SleepingCharacterManager::CheckToSleep(CharacterSleepManager&) {
    bool granted = false;
    // The limit is the number asleep at once: at the maximum nobody more falls asleep.
    if (TutorialFlagSet() && SleeperCount() < maxSleepingCharacters) granted = world().random().Value() > GrantAbove;
    ManageSleepingWorkerButton();
    return granted;
}

void SleepingCharacterManager::ManageSleepingWorkerButton() {
    Engine::CanvasGroup* button = sleepingButton.Get();
    if (!button) return;
    const bool anyone = SleeperCount() > 0;
    button->SetAlpha(anyone ? 1.0f : 0.0f);
    button->SetBlocksRaycasts(anyone);
    button->SetInteractable(anyone);
}

void SleepingCharacterManager::LateUpdate() {
    sleepingButtonCheckTime -= world().time().deltaTime();
    if (sleepingButtonCheckTime > 0.0f) return;
    sleepingButtonCheckTime = ButtonCheckInterval;
    ManageSleepingWorkerButton();
}

void SleepingCharacterManager::CheckForWakeUpMissions() {
    UpdateMissionProgress(wakeUpMissions);
    // Refreshed here because the next timed check may be seconds away.
    ManageSleepingWorkerButton();
}

void SleepingCharacterManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions, 1); }

void SleepingCharacterManager::CompleteAllSleepingMissions() { PushMissionProgress(wakeUpMissions, CompleteAllValue); }

void SleepingCharacterManager::ResetCharacterSleepTime() {
    for (const auto& worker : allCharacterSleepManagers)
        if (CharacterSleepManager* sleep = worker.Get()) sleep->currentTime = 0.0f;
}

void SleepingCharacterManager::FocusOnASleepingWorker() {
    if (FTUEManager::StepShown()) return;
    CharacterSleepManager* first = nullptr;
    for (const auto& sleeper : currentSleepingCharacters)
        if ((first = sleeper.Get())) break;
    if (!first) return;
    CameraTargetMover* follow = cameraTargetMover.Get();
    if (!follow) follow = world().FindObjectOfType<CameraTargetMover>(true);
    if (follow) {
        follow->target = first->transform();
        // The delayed call holds its own reference, so a mover destroyed within the half second is
        // skipped.
        Engine::Ref<CameraTargetMover> release(*follow);
        Invoke(FocusReleaseSeconds, [release] {
            if (release) release->target = nullptr;
        });
    }
    if (CameraMover* camera = CameraMover::Instance()) camera->ChangeZoom(FocusZoom);
    if (HapticManager* haptics = HapticManager::Instance()) haptics->PlayLightViberation();
}

void SleepingCharacterManager::MakeOneCharacterForceSleepForMission() {
    if (TutorialFlagSet()) return;
    StartRoutine(ForceSleepForMission());
}

Engine::Routine SleepingCharacterManager::ForceSleepForMission() {
    co_await Engine::Seconds(ForceSleepFirstWait);
    while (true) {
        // A missing packer counts as free. Checks come at about 10, 12 and 14 s, so a packer done
        // at 13 s lets the worker sleep at 14 s, provided no tutorial is running.
        const PackagingWorker* packer = firstPackingWorker.Get();
        if ((!packer || !packer->busyInPacking) && !FTUEManager::InFTUE()) break;
        co_await Engine::Seconds(ForceSleepCheckEvery);
    }
    if (CharacterSleepManager* sleeper = packagingCharacterToForceSleep.Get()) sleeper->ForceSleep();
}

}  // namespace Game
