/*
 * Creates the drone fleet from the saved count at scene start and adds one drone per hire. Both
 * ways end in SpawnOneDrone, where only a new hire gets confetti and a camera move. The drones are
 * not listed here when they are made: each adds itself to allDrones in its own Start and is taken
 * out through Forget when destroyed. Code that walks allDrones therefore misses a drone that has
 * not started yet.
 */
#include "game/kitchen/delivery/DroneDeliveryManager.h"

#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/log/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/effects/PlayEffectAt.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/drone/DroneQueueManager.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>

namespace Game {

void DroneDeliveryManager::Awake() {
    if (droneDeliveryManager == nullptr) droneDeliveryManager = this;
}

void DroneDeliveryManager::OnDestroy() {
    if (droneDeliveryManager == this) droneDeliveryManager = nullptr;
}

void DroneDeliveryManager::Start() {
    Save();
    SpawnDrones();
    if (!upgradeEffect)
        if (const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) upgradeEffect = globals->upgradeEffect;
}

// Looks the save manager up on first need and keeps it; while none exists, each call tries again
// and returns null.
SaveDatasManager* DroneDeliveryManager::Save() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    return saveDatasManager.Get();
}

// The limit is the smaller of the saved maximum and the queue's slots. With 5 hired, a maximum of
// 8 and 4 slots, 4 drones are made, and the 4 is written back to the save data. Without a queue
// the slot count is 0 and no drone is made.
void DroneDeliveryManager::SpawnDrones() {
    SaveDatasManager* save = Save();
    if (save == nullptr) return;
    DroneDatas& drones = save->allSaveDatas.droneDatas;
    const DroneQueueManager* queue = DroneQueueManager::Instance();
    const auto slots = static_cast<std::int32_t>(queue ? queue->droneQueueSlots.size() : 0);
    const std::int32_t most = std::max(0, std::min(drones.maxDronesCanBeHired, slots));
    const std::int32_t hired = std::clamp(drones.numberOfDroneHired, 0, most);
    if (hired != drones.numberOfDroneHired) {
        Engine::Log::Warning("Drones: " + std::to_string(drones.numberOfDroneHired) + " hired drones read as " +
                                 std::to_string(hired) + " (the queue holds " + std::to_string(most) + ")",
                             name());
        drones.numberOfDroneHired = hired;
    }
    for (std::int32_t i = 0; i < hired; ++i) SpawnOneDrone(false);
}

// Returns null when there is no template or it lacks a DroneMover. The saved count is not touched
// here.
DroneMover* DroneDeliveryManager::SpawnOneDrone(bool hiredNow) {
    if (!dronePrefab) {
        Engine::Log::Error("Drones: no drone template; no drone made", name());
        return nullptr;
    }
    Engine::GameObject& made = world().Instantiate(*dronePrefab);
    made.SetActive(true);
    DroneMover* drone = made.GetComponent<DroneMover>();
    if (drone == nullptr) {
        Engine::Log::Error("Drones: the drone template has no DroneMover", name());
        return nullptr;
    }
    // EnableOrDisableDroneHoverSounds reaches only listed drones, so a new one has to read the
    // current sound setting itself.
    if (Engine::AudioSource* hover = drone->droneHoverSound.Get()) {
        const AudioManager* audio = AudioManager::Instance();
        hover->SetMute(audio != nullptr && !audio->sfxOn);
    }
    // Drones restored at scene start stop here, without confetti or camera move.
    if (!hiredNow) return drone;
    if (ObjectPooling* pools = ObjectPooling::Instance) {
        if (Engine::GameObject* confetti =
                pools->SpawnFromPool(HireConfettiPoolTag, made.transform().position(), Engine::Quaternion::identity())) {
            confetti->transform().SetParent(&made.transform(), false);
            confetti->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            PlayEffectAt(confetti->GetComponent<Engine::ParticleSystem>(), nullptr);
        }
    }
    if (CameraFocusPoint* point = drone->cameraFocusPoint.Get()) FocusOnDrone(*point);
    return drone;
}

// The drone can be destroyed during the delay, so the callback holds a Ref and tests it before
// use. The camera is looked up only when the delay ends.
void DroneDeliveryManager::FocusOnDrone(CameraFocusPoint& point) {
    Engine::Ref<CameraFocusPoint> target(point);
    Invoke(FocusDelaySeconds, [target] {
        CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
        if (target && camera != nullptr) camera->TweenCameraFocus(*target, CameraFocusOnPoints::FocusTime);
    });
}

// Makes the drone before pushing the hire missions and running the onboarding hook.
void DroneDeliveryManager::DroneHired() {
    SpawnOneDrone(true);
    UpdateMissionProgress(droneHireMissions);
    if (AfterHiringDroneFTUE) {
        // The hook is moved out and the member cleared before the call. A hook that sets a
        // follow-up hook keeps it, and a hire made inside the hook does not run the same one
        // again.
        const std::function<void()> hook = std::move(AfterHiringDroneFTUE);
        AfterHiringDroneFTUE = nullptr;
        hook();
    }
}

// A drone counts as away from the moment its order is complete, before it leaves the table. An
// empty fleet gives false.
bool DroneDeliveryManager::CheckIfDronesAvailable() const {
    return std::any_of(allDrones.begin(), allDrones.end(),
                       [](const Engine::Ref<DroneMover>& drone) { return drone && !drone->busyInDelivery; });
}

// Compares with the saved maximum alone, not with the queue's slots. Without save data the answer
// is false.
bool DroneDeliveryManager::CheckAllDroneUnlocked() {
    const SaveDatasManager* save = Save();
    if (save == nullptr) return false;
    const DroneDatas& drones = save->allSaveDatas.droneDatas;
    return drones.numberOfDroneHired >= drones.maxDronesCanBeHired;
}

void DroneDeliveryManager::UpdateMissionProgress(const std::vector<Engine::Ref<IMissions>>& missions) {
    PushMissionProgress(missions);
}

void DroneDeliveryManager::CheckForEarningUpgradeMissions() {
    PlayUpgradeEffect();
    UpdateMissionProgress(earningUpgradeMissions);
}

void DroneDeliveryManager::CheckForDeliverySpeedUpgradeMissions() {
    PlayUpgradeEffect();
    UpdateMissionProgress(deliverySpeedUpgradeMissions);
}

void DroneDeliveryManager::CheckForDroneHireMissions() { UpdateMissionProgress(droneHireMissions); }

// Plays nothing while no place for the effect is set.
void DroneDeliveryManager::PlayUpgradeEffect() {
    if (effectTransform) PlayEffectAt(upgradeEffect.Get(), effectTransform.Get());
}

void DroneDeliveryManager::EnableOrDisableDroneHoverSounds(bool enable) {
    for (const Engine::Ref<DroneMover>& drone : allDrones)
        if (drone && drone->droneHoverSound) drone->droneHoverSound->SetMute(!enable);
}

// Called by a drone's OnDestroy. The same pass also removes entries whose drone is already gone,
// and currentDrone is emptied only if it was this drone.
void DroneDeliveryManager::Forget(const DroneMover& drone) {
    const auto same = [&](const Engine::Ref<DroneMover>& held) { return !held || held.Get() == &drone; };
    std::erase_if(allDrones, same);
    std::erase_if(dronesOutForDelivery, same);
    if (currentDrone.Get() == &drone) currentDrone = nullptr;
}

}  // namespace Game
