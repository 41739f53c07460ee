#include "game/kitchen/rest/CharacterSleepManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/KitchenTapRule.h"

namespace Game {

void CharacterSleepManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!animator) animator = GetComponent<Engine::Animator>();
    canSleep = true;
    if (Engine::Button* button = sleepButton.Get()) {
        button->onClick.AddListener(this, &CharacterSleepManager::WakeUpButtonClicked);
    }
    ShowSleeping(sleeping);
}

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
    if (!downtime) return 0.0f;
    return static_cast<float>(downtime->toIncreaseValue) * static_cast<float>(downtime->level) +
           static_cast<float>(downtime->baseValue);
}

void CharacterSleepManager::Update() {
    currentTime += world().time().deltaTime();
    if (!canSleep || sleeping || currentTime < GetDownTime()) return;
    // No worker falls asleep by himself before the sleeping-worker tutorial
    // has run, and that tutorial is not here yet: the attempt is refused and
    // the whole downtime counts again.
    currentTime = 0.0f;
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
    currentTime = 0.0f;
    if (!sleeping) return;
    sleeping = false;
    ShowSleeping(false);
}

void CharacterSleepManager::WakeUpButtonClicked() {
    WakeUp();
    if (OnWakeUpFTUE) {
        auto hook = std::move(OnWakeUpFTUE);
        OnWakeUpFTUE = nullptr;
        hook();
    }
}

void CharacterSleepManager::ForceSleep() {
    if (sleeping) return;
    sleeping = true;
    ShowSleeping(true);
}

void CharacterSleepManager::OnTap() {
    if (!sleeping || KitchenTapRule::OverInterface() || KitchenTapRule::EndedADrag()) return;
    WakeUpButtonClicked();
}

}  // namespace Game
