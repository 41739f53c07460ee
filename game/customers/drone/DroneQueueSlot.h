#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class DroneMover;

// One hover place by the drone table. The drone holding it is its child and
// hovers at its origin.
class DroneQueueSlot : public Engine::Component {
public:
    Engine::Ref<DroneMover> droneInThisSlot;
    // Set on the front slot only: its drone takes the accepted order.
    bool finalSlot = false;
};

}  // namespace Game
