/*
 * Counts a worker's idle time and switches it between awake and asleep. Update asks the scene's
 * manager once the downtime has passed, and FallAsleep and WakeUp then keep three things in step:
 * the `sleeping` flag, the manager's list of sleepers and the visible effect with its animation.
 * Other code steers this through canSleep and WakeUp, which restarts the idle count. A tap or the
 * button goes through WakeUpButtonClicked, which also handles missions and the tutorial hook.
 */
#include "game/kitchen/rest/CharacterSleepManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Hooks.h"
#include "engine/storage/Prefs.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/SleepingWorkerFTUE.h"
#include "game/kitchen/KitchenTapRule.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"

namespace Game {

void CharacterSleepManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!animator) animator = GetComponent<Engine::Animator>();
    Manager();
    canSleep = true;
    if (Engine::Button* button = sleepButton.Get()) {
        button->onClick.AddListener(this, &CharacterSleepManager::WakeUpButtonClicked);
    }
    // Brings the effect and the animator in line with the flag, whatever state they were in at
    // load.
    ShowSleeping(sleeping);
}

// The three packing kinds share one upgrade. With base 30, increase 5 and level 2 a worker stays
// awake for 5 x 2 + 30 = 40 s.
float CharacterSleepManager::GetDownTime() const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save) return 0.0f;
    AllSaveDatas& data = save->allSaveDatas;
    const UpgradeDatas* downtime = nullptr;
    switch (workerType) {
        case WorkerType::productionWorker: downtime = &data.productionWorkersDatas.downtimeUpgradeDatas; break;
        case WorkerType::cleanerWorker: downtime = &data.cleanerWorkerDatas.downtimeUpgradeDatas; break;
        case WorkerType::mechanic: downtime = &data.mechanicDatas.downtimeUpgradeDatas; break;
        case WorkerType::diningPackingWorker:
        case WorkerType::driveThruPackingWorker:
        case WorkerType::dronePackingWorker: downtime = &data.packingAreaDatas.downtimeUpgradeDatas; break;
    }
    // A worker type outside the cases above ends here and gets no idle time at all.
    if (!downtime) return 0.0f;
    return static_cast<float>(downtime->toIncreaseValue) * static_cast<float>(downtime->level) +
           static_cast<float>(downtime->baseValue);
}

SleepingCharacterManager* CharacterSleepManager::Manager() {
    if (!sleepingCharacterManager) sleepingCharacterManager = SleepingCharacterManager::Instance();
    return sleepingCharacterManager.Get();
}

void CharacterSleepManager::RefreshButton() {
    if (SleepingCharacterManager* manager = Manager()) manager->ManageSleepingWorkerButton();
}

void CharacterSleepManager::Update() {
    currentTime += world().time().deltaTime();
    // The count goes on while canSleep is false, so a worker that is allowed to sleep again
    // without a WakeUp call may ask the manager at once.
    if (!canSleep || sleeping || currentTime < GetDownTime()) return;
    SleepingCharacterManager* manager = Manager();
    if (manager && manager->CheckToSleep(*this))
        FallAsleep();
    else
        currentTime = 0.0f;  // refused: a whole downtime again before the next try
    RefreshButton();
}

void CharacterSleepManager::FallAsleep() {
    // Set before the manager is told, so that it finds the worker already asleep when it is added.
    sleeping = true;
    if (SleepingCharacterManager* manager = Manager()) manager->AddSleeper(*this);
    ShowSleeping(true);
}

void CharacterSleepManager::ShowSleeping(bool asleep) {
    if (Engine::ParticleSystem* effect = sleepingEffect.Get()) {
        if (asleep)
            effect->Play();
        else
            effect->Stop();
        Engine::Transform& fx = effect->transform();
        if (fx.childCount() > 0) fx.GetChild(0).gameObject().SetActive(asleep);
    }
    if (Engine::Animator* anim = animator.Get()) anim->SetBool(SleepingParameter, asleep);
}

void CharacterSleepManager::WakeUp() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    // Reset even for a worker that is awake, since this is what holds off sleep while it is busy.
    currentTime = 0.0f;
    // Busy workers call this every time they act: an awake one has nothing more to clear.
    if (!sleeping) return;
    sleeping = false;
    ShowSleeping(false);
    if (SleepingCharacterManager* manager = Manager()) manager->RemoveSleeper(*this);
    RefreshButton();
}

void CharacterSleepManager::WakeUpButtonClicked() {
    // Remembered first because WakeUp clears the flag. Only a real waking counts towards
    // workersWoken, while the mission check and the hook run on every click.
    const bool wasAsleep = sleeping;
    WakeUp();
    if (SleepingCharacterManager* manager = Manager()) {
        if (wasAsleep) ++manager->workersWoken;
        manager->CheckForWakeUpMissions();
    }
    Engine::InvokeOnce(OnWakeUpFTUE);
    RefreshButton();
}

void CharacterSleepManager::ForceSleep() {
    // Neither canSleep nor the manager's CheckToSleep is consulted here, and a worker already
    // asleep is not added a second time.
    if (!sleeping) FallAsleep();
    RefreshButton();
    // A stored value other than 0 skips the tutorial, but the worker has been put to sleep by
    // then.
    if (world().prefs().GetInt(FTUEManager::SleepingWorkerFTUE, 0) != 0) return;
    SleepingCharacterManager* manager = Manager();
    if (SleepingWorkerFTUE* tutorial = manager ? manager->sleepingWorkerFTUE.Get() : nullptr)
        tutorial->ShowSleepingWorkerFTUE(*this);
}

void CharacterSleepManager::OnTap() {
    // The tap must land on a sleeping worker, not on the interface above it, and must not be the
    // end of a drag.
    if (!sleeping || KitchenTapRule::OverInterface() || KitchenTapRule::EndedADrag()) return;
    WakeUpButtonClicked();
}

}  // namespace Game
