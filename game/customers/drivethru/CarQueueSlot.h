#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class CarMover;

// One stopping point of the drive-thru lane.
class CarQueueSlot : public Engine::Component {
public:
    // Where along the lane (0 to 1) a car holding this slot stops.
    float splinePointValue = 0.0f;
    Engine::Ref<CarMover> carMoverInThisSlot;
    // Set on the window slot only.
    bool finalSlot = false;

    // Authoring aid: takes the position of a lane walker placed on the slot.
    void GetValue();
};

}  // namespace Game
