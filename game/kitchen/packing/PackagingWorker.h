#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "game/core/save/FoodType.h"

#include <cstdint>
#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;
class ManagerCharacter;
class CameraFocusPoint;
class CharacterSleepManager;
class CharactersIdleAnimationManager;
class DriveThruManager;
class DroneDeliveryManager;
class EconomyManager;
class PackingAreaDataManager;
class SaveDatasManager;
class ValuesCalculator;

// A packer at a packing table. It watches its junction slot on the belt,
// takes the item the belt holds there for it, packs it with one piece of
// packaging material, is paid the packing earning and puts the packed item
// back on the belt at its drop point.
class PackagingWorker : public Engine::Component {
public:
    enum class WorkerType : std::int32_t {
        DiningPackingWorker = 0,
        DriveThruPackingWorker = 1,
        DronePackingWorker = 2,
    };

    static constexpr const char* PackFoodTrigger = "PackFood";
    static constexpr const char* RewardTextPoolTag = "RewardCountText";
    static constexpr float RetryTime = 1.0f;
    static constexpr float DropRetryTime = 0.35f;
    static constexpr float RewardTextHeight = 1.65f;
    // A packing time that is not positive and finite.
    static constexpr float FallbackPackingTime = 0.1f;

    // Raised when a worker becomes active in the scene (hired, or shown when
    // the scene starts); the packaging storage watches it.
    static inline Engine::Event<PackagingWorker&> OnPackingWorkerActivated;

    bool busyInPacking = false;
    bool waitingForSlotInDining = false;
    Engine::Ref<Engine::Transform> packingPosInTable;
    Engine::Ref<Engine::Transform> foodPickupAndDropPointInConveyorBelt;
    Engine::Ref<ArrowSlotInConveyorBelt> foodArrowJunctionSlot;
    Engine::Ref<Engine::Animator> animator;
    WorkerType workerType = WorkerType::DiningPackingWorker;
    float packCallTimeOut = 0.0f;
    Engine::Ref<Engine::Transform> foodToPack;
    Engine::Ref<CharactersIdleAnimationManager> charactersIdleAnimationManager;
    Engine::Ref<Engine::ParticleSystem> moneyBurstEffect;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    // Packaging material at hand; set and cleared by the worker's container.
    bool canPackFood = true;
    Engine::Ref<DriveThruManager> driveThruManager;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<PackingAreaDataManager> packingAreaDataManager;
    Engine::Ref<CharacterSleepManager> characterSleepManager;
    Engine::Ref<ManagerCharacter> managerCharacter;
    Engine::Ref<ArrowSlotInConveyorBelt> diningAreaLastArrowSlot;
    Engine::Ref<CameraFocusPoint> cameraFocusPoint;
    std::vector<Engine::Ref<ArrowSlotInConveyorBelt>> nextSlotsWhenDropped;
    Engine::Ref<Engine::AudioSource> cashRewardSound;
    // Raised when the packing animation starts; uses one piece of material.
    Engine::Event<> OnFoodPackingStart;

    // The worker's place among the nine packaging-material containers:
    // dining 0-2, drive-thru 3-5, drone 6-8, in table order.
    std::int32_t packingWorkerIndex = 0;

    Engine::Ref<EconomyManager> economyManager;

    PackagingWorker() = default;
    PackagingWorker(const PackagingWorker& other) = default;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The area manager of this worker's kind, from the packing area.
    Engine::Ref<ManagerCharacter> GetThisManager() const;
    void GrabFoodForPacking();
    void PackTheFood();
    void AddBoxToFood();
    Engine::Routine FinishedPackingFood();
    bool CheckIfSlotsOccupied() const;
    void RewardCash();
    double GetRewardAmount() const;

    // Active, awake, not packing and not waiting for its outlet.
    bool IsFree() const;
    bool IsAsleep() const;
    // Packing time of the speed level, halved under the boost; a time that
    // is not positive and finite reads as FallbackPackingTime, logged.
    float PackingTime() const;
    // Its outlet slot holds nothing.
    bool IsOutletFree() const;

private:
    ArrowSlotInConveyorBelt* OutletSlot() const;
    void CountOrderDown(FoodType type);
    void StartPacking();
    void Dropped();

    // A bad packing time is reported once per worker, not at every packing.
    mutable bool packingTimeReported_ = false;
};

}  // namespace Game
