/*
 * Finds free places in a drink machine's queue, moves its customers up and hands over the waiting
 * drink. The handover does nothing until a drink is set and the front customer has arrived and
 * wants it, so calling it early or repeatedly is harmless.
 */
#include "game/customers/DrinkMachineQueue.h"

#include "engine/log/Log.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"
#include "game/kitchen/QueueArrowSlot.h"

namespace Game {

QueueArrowSlot* DrinkMachineQueue::GetQueueArrowSlot() const {
    for (const Engine::Ref<QueueArrowSlot>& slot : queueArrowSlots) {
        if (slot && !slot->customerInThisSlot) return slot.Get();
    }
    return nullptr;
}

// Goes front to back, so a customer further ahead looks for a place before those behind.
void DrinkMachineQueue::RearrangeQueue() {
    for (const Engine::Ref<QueueArrowSlot>& slot : queueArrowSlots) {
        if (!slot) continue;
        if (CustomerMover* mover = slot->customerInThisSlot.Get()) mover->GetAndMoveToDrinkMachineSlot();
    }
}

void DrinkMachineQueue::GiveOrderToCustomer() {
    if (queueArrowSlots.empty() || !queueArrowSlots[0] || !drink_) return;
    CustomerMover* mover = queueArrowSlots[0]->customerInThisSlot.Get();
    if (mover == nullptr || !mover->isReachedToDrinkMachineSlot || !mover->customer) return;
    // A drink no line wants stays here: taking it would stop that customer's
    // patience for good without serving it.
    if (!mover->customer->WantsDrink(*drink_)) {
        Engine::Log::Warning("The front customer ordered no " + drink_->name() + "; the drink waits", name());
        return;
    }
    // The drink is released before the handover, so whatever the grab or the event triggers finds
    // the place empty.
    Engine::GameObject& handed = *drink_;
    drink_ = nullptr;
    mover->customer->GrabFoodFromDrinkMachine(&handed);
    onGiveOrder_.Invoke();
}

}  // namespace Game
