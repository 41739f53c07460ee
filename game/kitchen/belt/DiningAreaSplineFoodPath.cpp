/*
 * Keeps the first carousel path that awakes as the shared instance; a later one neither replaces
 * it nor clears it when destroyed.
 */
#include "game/kitchen/belt/DiningAreaSplineFoodPath.h"

#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/JunctionSwitcherForDiningConveryorBelt.h"

namespace Game {

void DiningAreaSplineFoodPath::Awake() {
    if (diningAreaSplineFoodPath == nullptr) diningAreaSplineFoodPath = this;
}

void DiningAreaSplineFoodPath::OnDestroy() {
    if (diningAreaSplineFoodPath == this) diningAreaSplineFoodPath = nullptr;
}

}  // namespace Game
