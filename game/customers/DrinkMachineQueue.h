#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

class QueueArrowSlot;

// The queue of one drink machine; hands the dispensed drink to the customer
// that has reached its front.
class DrinkMachineQueue : public Engine::Component {
public:
    // Front first: the front place is the handing-over place.
    std::vector<Engine::Ref<QueueArrowSlot>> queueArrowSlots;
    // The dispensed drink waiting to be taken; set by the drink machine.
    Engine::Ref<Engine::GameObject> drink;
    Engine::Event<> OnGiveOrder;

    QueueArrowSlot* GetQueueArrowSlot() const;
    void RearrangeQueue();
    void GiveOrderToCustomer();
};

}  // namespace Game
