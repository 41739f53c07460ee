#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;

// Watches how full the belt is: with its first slots full it offers the
// double packing speed, with all of them full it starts the drone tutorial.
class FiveFoodOnConveyourBeltDetector : public Engine::Component {
public:
    static inline FiveFoodOnConveyourBeltDetector* fiveFoodOnConveyourBeltDetector = nullptr;
    static FiveFoodOnConveyourBeltDetector* Instance() { return fiveFoodOnConveyourBeltDetector; }
    // Slots at the end of the array that the offer check leaves out.
    static constexpr std::size_t FreeTail = 5;

    std::vector<Engine::Ref<ArrowSlotInConveyorBelt>> arrowSlotInConveyorBelts;
    // Where the offer and the tutorial are started; wired by the scene.
    Engine::SceneEvent<> showRvButton;
    Engine::SceneEvent<> triggerDroneDeliveryFTUE;

    void Awake() override;
    void OnDestroy() override;

    // Every one of the first (count - 5) slots holds an item; true with 5 or fewer.
    bool CheckFiveArrowSlots() const;
    // Every slot holds an item.
    bool CheckSixthArrowSlots() const;
    void CheckCanShowRvButton();
    // Starts the drone tutorial when the belt is full and the tutorial not finished.
    void CheckConveyorBeltFull();
};

}  // namespace Game
