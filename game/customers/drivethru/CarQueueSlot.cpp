/*
 * Copies the percent of a lane walker on the same object into the slot; without a walker the
 * stored value stays.
 */
#include "game/customers/drivethru/CarQueueSlot.h"

#include "engine/core/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/customers/drivethru/CarMover.h"

namespace Game {

void CarQueueSlot::GetValue() {
    if (const auto* walker = GetComponent<Engine::SplineFollower>())
        splinePointValue = static_cast<float>(walker->GetPercent());
}

}  // namespace Game
