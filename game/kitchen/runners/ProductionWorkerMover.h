#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class CharacterSleepManager;
class CharactersIdleAnimationManager;
class FoodProductionMachine;
class ProductionWorkersManager;
class QueueArrowSlot;
class SaveDatasManager;

// A food runner bound to one production machine: it waits at the machine's
// pick-up point, takes the finished items from the tray into its hands,
// queues in front of the conveyor's drop-off slot and puts the items onto it
// one by one.
class ProductionWorkerMover : public Engine::Component {
public:
    static constexpr float PollSeconds = 1.65f;
    static constexpr float PollAtSlotSeconds = 0.5f;
    static constexpr float PickUpReach = 0.8f;
    static constexpr float ReachedSlotDistance = 0.5f;
    static constexpr float LeftSlotDistance = 2.0f;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr float RetrySeconds = 1.0f;
    static constexpr float DeliverySeconds = 1.0f;

    // --- scene values ---
    Engine::Ref<FoodProductionMachine> foodProductionMachine;
    Engine::Ref<Engine::NavAgent> navMeshAgent;
    // "MoveThreshold" (float), "FoodInHand" (bool), "PickUpFood" (trigger).
    Engine::Ref<Engine::Animator> animator;

    // --- state ---
    float foodCheckTimeOut = 0.0f;
    bool pickedUpFood = false;
    bool canCheckForReachedDestination = false;
    bool movingToDeliverFood = false;
    Engine::Ref<ProductionWorkersManager> productionWorkersManager;
    Engine::Ref<Engine::Transform> destination;
    Engine::Ref<QueueArrowSlot> currentQueuArrowSlot;
    Engine::Ref<CharactersIdleAnimationManager> charactersIdleAnimationManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<CharacterSleepManager> characterSleepManager;
    // Hand positions, bottom first; position i holds the i-th item picked up.
    std::vector<Engine::Ref<Engine::Transform>> foodStackPositions;
    // The items carried, in pick-up order.
    std::vector<Engine::Ref<Engine::Transform>> foodsInHand;
    bool reachedSlot = false;
    // Run once after the next delivery.
    std::function<void()> AfterDeliveringFoodFTUE;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    Engine::Routine DeliverFood();
    void MoveToDeliverFood();
    void CheckNextQueueSlotIsFree();
    void GetOtherSlot();
    Engine::Routine MoveAfterSometime();
    // The pick-up clip's event: takes up to the capacity from the tray's end.
    void PickUpFood();
    void PlayPickUpFoodAnimation();
    void FoodDelivered();
    void PlayUpgradeEffect();

    // The most items taken per pick-up: the capacity upgrade's level, read
    // as 1 below 1 and as the number of hand positions above it.
    std::int32_t Capacity();
    // The walk time of the speed upgrade, in seconds (0.1 s for a bad value).
    float WalkTime();
    bool DeliveryRunning() const { return delivery_.IsRunning(); }

private:
    void PollEmptyHanded();
    void PollCarrying();
    void OnItemInHand();
    void TakeSlot(QueueArrowSlot& slot);
    void ReleaseSlot();
    void WalkTo(Engine::Vector3 point);
    void AdjustSpeed();
    bool HoldsFrontSlot() const;
    bool IsAsleep() const;
    void WakeUp();
    void SetCanSleep(bool value);
    void SetIdleActivities(bool allowed);
    bool ManagerHired() const;
    float DistanceTo(const Engine::Transform& target) const;

    Engine::RoutineHandle delivery_;
    bool loggedCapacity_ = false;
    bool loggedWalkTime_ = false;
};

}  // namespace Game
