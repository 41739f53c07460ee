#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Color.h"
#include "game/core/IMachineSounds.h"
#include "game/core/save/Order.h"
#include "game/kitchen/FoodStack.h"
#include "game/kitchen/IDroneOrderWindow.h"
#include "game/kitchen/delivery/DroneMover.h"
#include "game/kitchen/delivery/OrderCopyKeeper.h"
#include "game/missions/IMissions.h"

#include <functional>
#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;
class CameraFocusPoint;
class SaveDatasManager;

// The drone fleet: the hired drones made at scene start and at each hire,
// the pile anchor on the drone table, the current pile and drone, the end
// slot of the drone line and the order copy its packers count down.
class DroneDeliveryManager : public Engine::Component,
                             public OrderCopyKeeper<IDroneOrderWindow>,
                             public IDroneHoverSounds {
public:
    static constexpr const char* HireConfettiPoolTag = "ConfettiEffectSeats";
    static constexpr float FocusDelaySeconds = 0.02f;

    static inline DroneDeliveryManager* droneDeliveryManager = nullptr;
    static DroneDeliveryManager* Instance() { return droneDeliveryManager; }

    // Where the current order's pile is built; its parent is the table.
    Engine::Ref<Engine::Transform> foodStackPosInTable;
    // Made by the conveyor with the pile's first item.
    Engine::Ref<FoodStack> currentFoodStack;
    // The drone that entered the front slot last; it takes the accepted order.
    Engine::Ref<DroneMover> currentDrone;
    // The last slot of the drone line; its packers pack only while it is empty.
    Engine::Ref<ArrowSlotInConveyorBelt> finalArrowSlot;
    Engine::Ref<Engine::Transform> foodDeliveryPos;
    // Where a returning drone arrives before it flies into the queue.
    Engine::Ref<Engine::Transform> droneQueueWaitPos;
    Engine::Ref<Engine::GameObject> dronePrefab;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    std::vector<Engine::Color> droneColors;

    // Missions waiting for the drone rows and hires.
    std::vector<Engine::Ref<IMissions>> earningUpgradeMissions;
    std::vector<Engine::Ref<IMissions>> deliverySpeedUpgradeMissions;
    std::vector<Engine::Ref<IMissions>> droneHireMissions;
    // The fleet, in the order the drones started.
    std::vector<Engine::Ref<DroneMover>> allDrones;
    // Run once after the next hire, then cleared.
    std::function<void()> AfterHiringDroneFTUE;
    // Away on a delivery, in the order they left.
    std::vector<Engine::Ref<DroneMover>> dronesOutForDelivery;
    Engine::Ref<Engine::Transform> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HasCurrentDrone() const override { return static_cast<bool>(currentDrone); }

    // At least one drone of the fleet is not away on a delivery.
    bool CheckIfDronesAvailable() const;
    bool CheckAllDroneUnlocked();
    // One more drone as a new hire; the hire row has raised the saved count.
    void DroneHired();
    void CheckForEarningUpgradeMissions();
    void CheckForDeliverySpeedUpgradeMissions();
    void CheckForDroneHireMissions();
    static void UpdateMissionProgress(const std::vector<Engine::Ref<IMissions>>& missions);
    void EnableOrDisableDroneHoverSounds(bool enable) override;
    // The saved number of hired drones, clamped to what the queue can hold.
    void SpawnDrones();
    DroneMover* SpawnOneDrone(bool hiredNow);
    void FocusOnDrone(CameraFocusPoint& point);
    void PlayUpgradeEffect();

    SaveDatasManager* Save();
    // Drops a drone from the lists (it is being destroyed).
    void Forget(const DroneMover& drone);
};

}  // namespace Game
