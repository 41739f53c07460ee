#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Routine.h"
#include "game/customers/CopiedEmptySubscription.h"

#include <cstdint>
#include <functional>

namespace Game {

class Customer;
class CustomerCar;
class CustomerQueueManager;
class QueueArrowSlot;
class SeatsManager;

// The walking half of a walk-in customer: outside queue, kiosk queue,
// ordering, waiting area, drink machine and the way out, with its patience,
// payment and rating. Stepped by the shared updater, never by a frame hook
// of its own.
class CustomerMover : public Engine::Component {
public:
    static constexpr float SeatArrivalDistance = 0.3f;
    static constexpr float ExitArrivalDistance = 1.25f;
    static constexpr float SlotArrivalDistance = 0.15f;
    static constexpr float TurnSeconds = 0.25f;
    static constexpr float CrossFadeSeconds = 0.15f;
    static constexpr float MovingSpeedSqr = 0.02f;
    static constexpr float RoamMinSeconds = 8.0f;
    static constexpr float RoamMaxSeconds = 30.0f;
    static constexpr float RatingDelaySeconds = 6.0f;
    static constexpr float FloatingTextHeight = 1.65f;
    static constexpr float DrinkLeaveRealSeconds = 1.0f;
    static constexpr std::int32_t NoDrinkQueue = 100;

    Engine::Ref<Engine::NavAgent> navMeshAgent;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<SeatsManager> seatsManager;
    bool canCheckIfReachedSeat = false;
    bool canCheckIfReachedOut = false;
    bool canCheckIfReachedQueueSlot = false;
    Engine::Vector3 destination;
    Engine::Ref<Customer> customer;
    Engine::Ref<CustomerQueueManager> customerQueueManager;
    Engine::Ref<QueueArrowSlot> currentQueuArrowSlot;
    Engine::Ref<Engine::ParticleSystem> moneyBurstEffect;
    Engine::Ref<Engine::ParticleSystem> disguistedEmoji;
    std::function<void()> AfterOrderFoodDoneFTUE;
    std::function<void()> TriggerCleanerFTUE;
    std::function<void()> AfterGettingSeatFTUE;
    Engine::Ref<Engine::AudioSource> cashRewardSound;
    float elapsedWaitTime = 0.0f;
    bool canDoTimerCheck = false;
    bool isReachedToMachineSlot = false;
    bool isReachedToDrinkMachineSlot = false;
    float elapsedRoamingTime = 0.0f;
    float seatQueueSlotWaitingTime = 180.0f;
    bool girlFtueCustomer = false;
    bool reachedDestinationNearToSeat = false;
    float tempQueueSlotWaitingTime = 0.0f;
    std::int32_t drinkMachineIndex = 0;
    bool canCheckSpeed = true;
    std::int32_t currentState = 0;
    // The parked car this customer walks back to, booked on the way out.
    Engine::Ref<CustomerCar> customerCar;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PerformUpdate();
    void GetSlotInOrderMachineQueue();
    void GetAndMoveToWaitingQueueSlot();
    void DecideMovementFromWaitingSlot();
    bool GetSeatAndMoveToSeat();
    void GetAndMoveToDrinkMachineSlot();
    void CheckCanOrder();
    bool CanSitOnSeat() const;
    std::int32_t GetDrinkOrderType() const;
    void StartWaitingTime();
    void StopWaitingTime();
    void RewardFromCustomer(bool isDrinkCustomer);
    void MakeCustomerMoveOut(bool isDrinkCustomer);
    void PlayAnimation(int clipNameHash, float transitionTime);
    // The same from a given normalised time (0 restarts a state that plays).
    void PlayAnimation(int clipNameHash, float transitionTime, float normalizedTime);
    void GetVipFTUESlot();
    void ShowDisguitedEmoji();

    // Clears the held place if this customer is its occupant, and forgets it.
    void FreeCurrentSlot();
    bool IsDrinkPatienceRunning() const { return drinkPatience_.IsRunning(); }

private:
    void WalkTo(Engine::Vector3 point);
    void StopAgent();
    void TakeSlot(QueueArrowSlot& slot);
    void OnReachedQueueSlot();
    void OnReachedExit();
    void SitOnSeat();
    void ManageAnimations();
    void HandleWaitTime();
    void LeaveFromQueue();
    Engine::Routine DoOrderInOrderMachine();
    Engine::Routine DrinkPatience();
    void ScheduleRating();

    Engine::RoutineHandle drinkPatience_;
    CopiedEmptySubscription update_;
};

}  // namespace Game
