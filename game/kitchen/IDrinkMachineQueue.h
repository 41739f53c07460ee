#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Game {

// The queue of customers at one drink machine, as the machine uses it: the
// dispensed drink waiting in it, the hand-over, and the event raised when a
// customer has taken it. The customer queue implements it.
class IDrinkMachineQueue {
public:
    virtual ~IDrinkMachineQueue() = default;
    // The drink waiting to be taken; null when none.
    virtual Engine::GameObject* drink() const = 0;
    virtual void SetDrink(Engine::GameObject* drink) = 0;
    virtual void GiveOrderToCustomer() = 0;
    virtual Engine::Event<>& OnGiveOrder() = 0;
};

}  // namespace Game
