#include "game/kitchen/QueueArrowSlot.h"

#include "engine/core/World.h"

namespace Game {

void QueueArrowSlot::LateUpdate() {
    // Not clamped: it ends at zero or just below, both meaning "not reserved".
    if (slotTimeOut > 0.0f) slotTimeOut -= world().time().deltaTime();
}

}  // namespace Game
