/*
 * Hands out queue places and runs the timed pass that keeps customers moving through the outside
 * line, the kiosks and the waiting area. The lookups only report a free place and reserve nothing;
 * it counts as taken once a customer has written itself into it. A pass closes up the kiosk and
 * outside queues, tries to seat the customer on the VIP place, then fills waiting places from the
 * pending list before asking the waiting customers to move on, and finally reports how full the
 * area is.
 */
#include "game/customers/CustomerQueueManager.h"

#include "engine/core/World.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/DrinkMachineQueue.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/QueueArrowSlot.h"

#include <algorithm>

namespace Game {
namespace {

bool FreeAndActive(const Engine::Ref<QueueArrowSlot>& slot) {
    return slot && !slot->customerInThisSlot && slot->gameObject().activeInHierarchy();
}

bool KioskInPlay(const Engine::Ref<OrderAndPayMachine>& kiosk) {
    return kiosk && kiosk->gameObject().activeInHierarchy();
}

// Visits the customers standing on the places, front to back. The list is read
// by index each step, so a customer that moves within the pass may be skipped
// or seen again, as the queues have always behaved.
template <class Fn>
void ForEachCustomer(const std::vector<Engine::Ref<QueueArrowSlot>>& slots, Fn&& fn) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        if (CustomerMover* mover = slots[i]->customerInThisSlot.Get()) fn(*mover);
    }
}

}  // namespace

void CustomerQueueManager::Awake() {
    // The first instance to wake keeps the role. The matching test in OnDestroy stops a later one
    // from clearing the pointer and the events.
    if (queueManager == nullptr) queueManager = this;
}

void CustomerQueueManager::OnDestroy() {
    if (queueManager == this) {
        queueManager = nullptr;
        // The events are static and outlive the component, so subscribers would stay attached
        // after its destruction without this.
        OnFiveCustomerWaiting.Clear();
        OnLessThanFiveCustomerWaiting.Clear();
    }
}

void CustomerQueueManager::Start() {
    // Records the poses that ResetFirstTwoSlotPosition puts back, so this has to run before
    // ChangeFirstTwoSlotPositionForFTUE moves the places.
    if (seatQueueArrowSlots.size() >= 2 && seatQueueArrowSlots[0] && seatQueueArrowSlots[1]) {
        firstSlotOrignalPos = seatQueueArrowSlots[0]->transform().position();
        firstSlotOrignalRot = seatQueueArrowSlots[0]->transform().rotation();
        secondSlotOrignalPos = seatQueueArrowSlots[1]->transform().position();
        secondSlotOrignalRot = seatQueueArrowSlots[1]->transform().rotation();
    }
}

void CustomerQueueManager::LateUpdate() { AllocateSeatFreaquently(); }

// The current place decides where to look: the final outside place leads to the kiosks, a kiosk
// place leads to one further ahead at the same kiosk, and any other place, or null, leads to the
// first free outside place. Null is returned when that search finds nothing.
QueueArrowSlot* CustomerQueueManager::GetAvailableSlotInOrderMachineQueue(const QueueArrowSlot* current) const {
    if (current != nullptr && current->finalOutsideSlot) {
        // Lowest free index over the kiosks; the kiosk listed first wins a tie.
        QueueArrowSlot* best = nullptr;
        std::size_t bestIndex = 0;
        for (const Engine::Ref<OrderAndPayMachine>& kiosk : orderAndPayMachines) {
            if (!KioskInPlay(kiosk)) continue;
            const auto& slots = kiosk->queueArrowSlots;
            // The bound shrinks to the best index so far, so a later kiosk wins only with a
            // strictly lower one. With first free places at 2, 1 and 1, the second kiosk's is
            // returned.
            for (std::size_t i = 0; i < slots.size() && (best == nullptr || i < bestIndex); ++i) {
                if (FreeAndActive(slots[i])) {
                    best = slots[i].Get();
                    bestIndex = i;
                    break;
                }
            }
        }
        return best;
    }
    if (current != nullptr && current->orderMachineSlot) {
        for (const Engine::Ref<OrderAndPayMachine>& kiosk : orderAndPayMachines) {
            if (!KioskInPlay(kiosk)) continue;
            const auto& slots = kiosk->queueArrowSlots;
            const auto here = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot.Get() == current; });
            if (here == slots.end()) continue;
            // Stops short of the customer's own place, so nobody is sent backwards; at the front
            // the range is empty and the answer is null.
            for (auto it = slots.begin(); it != here; ++it) {
                if (FreeAndActive(*it)) return it->Get();
            }
            return nullptr;
        }
        return nullptr;
    }
    for (const Engine::Ref<QueueArrowSlot>& slot : outsideQueueArrowSlots) {
        if (FreeAndActive(slot)) return slot.Get();
    }
    return nullptr;
}

// List order is the priority here, so the lowest free index is handed out first.
QueueArrowSlot* CustomerQueueManager::GetAvailableSlotInQueue() const {
    for (const Engine::Ref<QueueArrowSlot>& slot : seatQueueArrowSlots) {
        if (slot && !slot->customerInThisSlot) return slot.Get();
    }
    return nullptr;
}

// An index outside 0 to 2 gives null instead of reading past the array. CustomerMover's
// NoDrinkQueue, 100, falls in that range too.
QueueArrowSlot* CustomerQueueManager::GetAvailableSlotInDrinkMachineQueue(std::int32_t drinkMachineIndex) const {
    if (drinkMachineIndex < 0 || drinkMachineIndex >= DrinkQueueCount) return nullptr;
    const Engine::Ref<DrinkMachineQueue>& queue = drinkMachineQueues[static_cast<std::size_t>(drinkMachineIndex)];
    return queue ? queue->GetQueueArrowSlot() : nullptr;
}

// Kiosk customers are asked first, so the places they give up can be taken by the outside queue in
// the same pass. Front to back order does the same within a queue.
void CustomerQueueManager::RearrangeOrderMachineQueue() {
    for (std::size_t k = 0; k < orderAndPayMachines.size(); ++k) {
        if (!KioskInPlay(orderAndPayMachines[k])) continue;
        ForEachCustomer(orderAndPayMachines[k]->queueArrowSlots, [](CustomerMover& mover) { mover.GetSlotInOrderMachineQueue(); });
    }
    ForEachCustomer(outsideQueueArrowSlots, [](CustomerMover& mover) { mover.GetSlotInOrderMachineQueue(); });
}

void CustomerQueueManager::RearrangeSeatQueue() {
    ForEachCustomer(seatQueueArrowSlots, [](CustomerMover& mover) { mover.GetAndMoveToWaitingQueueSlot(); });
}

void CustomerQueueManager::RearrangeDrinkMachineQueue(std::int32_t drinkMachineIndex) {
    if (drinkMachineIndex < 0 || drinkMachineIndex >= DrinkQueueCount) return;
    if (DrinkMachineQueue* queue = drinkMachineQueues[static_cast<std::size_t>(drinkMachineIndex)].Get()) queue->RearrangeQueue();
}

void CustomerQueueManager::AllocateSeatFreaquently() {
    currentTime += world().time().deltaTime();
    if (currentTime <= AllocationSeconds) return;
    // Time beyond the interval is dropped, not carried over: a single 7 s frame causes one pass,
    // not three.
    currentTime = 0.0f;

    RearrangeOrderMachineQueue();
    if (ftueVipQueueSlot && ftueVipQueueSlot->customerInThisSlot && !FTUEManager::StepShown()) {
        ftueVipQueueSlot->customerInThisSlot->GetSeatAndMoveToSeat();
    }
    // Tested afresh, since the call above may have changed the occupant. While the VIP place stays
    // occupied, this pass sends no pending or waiting customer onward, which leaves free seats to
    // the VIP.
    if (!ftueVipQueueSlot || !ftueVipQueueSlot->customerInThisSlot) {
        // Runs before the waiting customers are asked to leave, so pending ones are offered only
        // the places already free at this point.
        SendPendingToWaitingArea();
        ForEachCustomer(seatQueueArrowSlots, [](CustomerMover& mover) { mover.DecideMovementFromWaitingSlot(); });
    }
    CheckIfFiveCustomerInWaitingQueue();
}

// Looks at the first ten places at most and counts customers whose CanSitOnSeat is true: four
// raise the second event, five the first. One of the two is raised on every pass, not just on a
// change, so subscribers must cope with repeats.
void CustomerQueueManager::CheckIfFiveCustomerInWaitingQueue() {
    int ready = 0;
    const std::size_t places = std::min<std::size_t>(seatQueueArrowSlots.size(), WaitingCountPlaces);
    for (std::size_t i = 0; i < places; ++i) {
        const Engine::Ref<QueueArrowSlot>& slot = seatQueueArrowSlots[i];
        if (slot && slot->customerInThisSlot && slot->customerInThisSlot->CanSitOnSeat()) ++ready;
    }
    if (ready > WaitingCountThreshold) {
        OnFiveCustomerWaiting.Invoke();
    } else {
        OnLessThanFiveCustomerWaiting.Invoke();
    }
}

// Both places must exist, but each marker is optional on its own, so one place can move while the
// other stays.
void CustomerQueueManager::ChangeFirstTwoSlotPositionForFTUE() {
    if (seatQueueArrowSlots.size() < 2 || !seatQueueArrowSlots[0] || !seatQueueArrowSlots[1]) return;
    if (firstWaitingSlotPosFTUE) {
        seatQueueArrowSlots[0]->transform().SetPositionAndRotation(firstWaitingSlotPosFTUE->transform().position(),
                                                                   firstWaitingSlotPosFTUE->transform().rotation());
    }
    if (secondWaitingSlotPosFTUE) {
        seatQueueArrowSlots[1]->transform().SetPositionAndRotation(secondWaitingSlotPosFTUE->transform().position(),
                                                                   secondWaitingSlotPosFTUE->transform().rotation());
    }
}

void CustomerQueueManager::ResetFirstTwoSlotPosition() {
    if (seatQueueArrowSlots.size() < 2 || !seatQueueArrowSlots[0] || !seatQueueArrowSlots[1]) return;
    seatQueueArrowSlots[0]->transform().SetPositionAndRotation(firstSlotOrignalPos, firstSlotOrignalRot);
    seatQueueArrowSlots[1]->transform().SetPositionAndRotation(secondSlotOrignalPos, secondSlotOrignalRot);
}

// Every rule based on list position follows the new order: which place fills first, which two the
// FTUE methods move and which ten are counted.
void CustomerQueueManager::ReverseQueueArrowSlotsList() {
    std::reverse(seatQueueArrowSlots.begin(), seatQueueArrowSlots.end());
}

void CustomerQueueManager::AddPendingWaitingCustomer(CustomerMover& mover) {
    // Adding a customer again keeps its earlier position, so a retry doesn't cost it its turn.
    if (!IsPendingWaitingCustomer(mover)) pendingWaitingCustomers_.emplace_back(mover);
}

void CustomerQueueManager::RemovePendingWaitingCustomer(const CustomerMover& mover) {
    // Also sweeps out references whose customer no longer exists.
    std::erase_if(pendingWaitingCustomers_, [&](const Engine::Ref<CustomerMover>& held) { return held.Get() == &mover || !held; });
}

bool CustomerQueueManager::IsPendingWaitingCustomer(const CustomerMover& mover) const {
    return std::any_of(pendingWaitingCustomers_.begin(), pendingWaitingCustomers_.end(),
                       [&](const Engine::Ref<CustomerMover>& held) { return held.Get() == &mover; });
}

void CustomerQueueManager::SendPendingToWaitingArea() {
    // Empty references go first because the loop below uses the front entry without testing it.
    std::erase_if(pendingWaitingCustomers_, [](const Engine::Ref<CustomerMover>& held) { return !held; });
    // The free place is looked up again on each turn, so the loop relies on the customer taking
    // the place it is sent to.
    while (!pendingWaitingCustomers_.empty() && GetAvailableSlotInQueue() != nullptr) {
        Engine::Ref<CustomerMover> next = pendingWaitingCustomers_.front();
        // Taken off the list before the move, as that call may add the customer again; the copy in
        // next stays usable after the erase.
        pendingWaitingCustomers_.erase(pendingWaitingCustomers_.begin());
        next->GetAndMoveToWaitingQueueSlot();
    }
}

}  // namespace Game
