#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

// One slot of the car park's waiting queue on the road.
class CarWaitingQueueSlot : public Engine::Component {
public:
    // The car holding the slot; empty while free.
    Engine::Ref<Engine::GameObject> carInThisSlot;
    // The front slot, from which a car goes on to a parking slot.
    bool finalSlot = false;

    Engine::Vector3 GetSlotPosition() const { return transform().position(); }
};

}  // namespace Game
