#pragma once
#include "engine/math/Vector3.h"

namespace Game {

// The effects a held buy button shows: the cash burst placed at the button
// and the progress-bar-and-cash effect of each repeat. Implemented by the
// interface effects manager, found in the scene by interface; optional.
class IHoldEffects {
public:
    virtual ~IHoldEffects() = default;
    virtual void MoveCashBurstTo(Engine::Vector3 worldPosition) = 0;
    virtual void PlayProgressBarAndCashEffect() = 0;
    virtual void StopProgressBarAndCashEffect() = 0;
};

}  // namespace Game
