#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/kitchen/IDrinkMachineQueue.h"

#include <vector>

namespace Game {

class QueueArrowSlot;

// The queue of one drink machine; hands the dispensed drink to the customer
// that has reached its front.
class DrinkMachineQueue : public Engine::Component, public IDrinkMachineQueue {
public:
    // Front first: the front place is the handing-over place.
    std::vector<Engine::Ref<QueueArrowSlot>> queueArrowSlots;

    // The dispensed drink waiting to be taken; set by the drink machine.
    Engine::GameObject* drink() const override { return drink_.Get(); }
    void SetDrink(Engine::GameObject* value) override { drink_ = value; }
    // Raised after a customer took the drink.
    Engine::Event<>& OnGiveOrder() override { return onGiveOrder_; }

    QueueArrowSlot* GetQueueArrowSlot() const;
    void RearrangeQueue();
    void GiveOrderToCustomer() override;

private:
    Engine::Ref<Engine::GameObject> drink_;
    Engine::Event<> onGiveOrder_;
};

}  // namespace Game
