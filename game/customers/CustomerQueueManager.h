#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

class CustomerMover;
class DrinkMachineQueue;
class OrderAndPayMachine;
class QueueArrowSlot;

// Owns the outside queue and the waiting area, knows the kiosks and the drink
// queues, answers which place a customer may take next and, every 2 s, moves
// the queues up and sends waiting customers on to a seat or a drink machine.
// Places are written by the customers, never cleared here.
class CustomerQueueManager : public Engine::Component {
public:
    static inline CustomerQueueManager* queueManager = nullptr;
    static CustomerQueueManager* Instance() { return queueManager; }

    static constexpr float AllocationSeconds = 2.0f;
    static constexpr int WaitingCountPlaces = 10;
    static constexpr int WaitingCountThreshold = 4;
    static constexpr int DrinkQueueCount = 3;

    std::vector<Engine::Ref<QueueArrowSlot>> seatQueueArrowSlots;
    std::vector<Engine::Ref<QueueArrowSlot>> outsideQueueArrowSlots;
    float currentTime = 0.0f;
    std::vector<Engine::Ref<OrderAndPayMachine>> orderAndPayMachines;
    std::array<Engine::Ref<DrinkMachineQueue>, DrinkQueueCount> drinkMachineQueues;
    Engine::Ref<QueueArrowSlot> ftueVipQueueSlot;
    Engine::Ref<Engine::GameObject> firstWaitingSlotPosFTUE;
    Engine::Ref<Engine::GameObject> secondWaitingSlotPosFTUE;
    Engine::Vector3 firstSlotOrignalPos;
    Engine::Vector3 secondSlotOrignalPos;
    Engine::Quaternion firstSlotOrignalRot;
    Engine::Quaternion secondSlotOrignalRot;

    static inline Engine::Event<> OnFiveCustomerWaiting;
    static inline Engine::Event<> OnLessThanFiveCustomerWaiting;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    QueueArrowSlot* GetAvailableSlotInOrderMachineQueue(const QueueArrowSlot* currentCustomersQueueArrowSlot) const;
    QueueArrowSlot* GetAvailableSlotInQueue() const;
    QueueArrowSlot* GetAvailableSlotInDrinkMachineQueue(std::int32_t drinkMachineIndex) const;
    void RearrangeOrderMachineQueue();
    void RearrangeSeatQueue();
    void RearrangeDrinkMachineQueue(std::int32_t drinkMachineIndex);
    void AllocateSeatFreaquently();
    void CheckIfFiveCustomerInWaitingQueue();
    void ChangeFirstTwoSlotPositionForFTUE();
    void ResetFirstTwoSlotPosition();
    void ReverseQueueArrowSlotsList();

    // A customer that found no free waiting place (after ordering, or back
    // from its drink). Each allocation beat tries these first, in arrival order.
    void AddPendingWaitingCustomer(CustomerMover& mover);
    void RemovePendingWaitingCustomer(const CustomerMover& mover);
    bool IsPendingWaitingCustomer(const CustomerMover& mover) const;

private:
    void SendPendingToWaitingArea();

    std::vector<Engine::Ref<CustomerMover>> pendingWaitingCustomers_;
};

}  // namespace Game
