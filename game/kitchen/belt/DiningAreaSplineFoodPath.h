#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;
class JunctionSwitcherForDiningConveryorBelt;

// The dining carousel's record: the conveyor slot it loads from, and the
// ring's junctions, each of which serves its own held items.
class DiningAreaSplineFoodPath : public Engine::Component {
public:
    static inline DiningAreaSplineFoodPath* diningAreaSplineFoodPath = nullptr;
    static DiningAreaSplineFoodPath* Instance() { return diningAreaSplineFoodPath; }

    Engine::Ref<ArrowSlotInConveyorBelt> lastArrowSlot;
    // Registered by the junctions when they start.
    std::vector<Engine::Ref<JunctionSwitcherForDiningConveryorBelt>> junctions;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
