#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class CustomerMover;

// A waypoint of one walking queue. Passive: the queue's owner hands it out
// and the walkers fill and clear the occupant; the slot only runs down its
// reservation timer.
class QueueArrowSlot : public Engine::Component {
public:
    // The food runner holding the slot (runners' queue only).
    Engine::Ref<Engine::Component> productionWorkerInThisSlot;
    Engine::Ref<CustomerMover> customerInThisSlot;
    bool finalSeatSlot = false;
    bool finalOrderMachineSlot = false;
    bool finalOutsideSlot = false;
    bool orderMachineSlot = false;
    bool drinkMachineSlot = false;
    bool finalDrinkMachineSlot = false;
    // While above zero the runners' queue does not hand the slot out.
    float slotTimeOut = 0.0f;

    void LateUpdate() override;
};

}  // namespace Game
