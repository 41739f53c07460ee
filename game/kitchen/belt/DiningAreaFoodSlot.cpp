/*
 * Moves food from the belt and the ring's junctions onto one carousel slot. The loading point's
 * event first counts a lap for the carried item, then takes the belt's last item if the slot is
 * free. Each LateUpdate compares the follower's position with that of the frame before and picks
 * up from a junction passed in between. Both ways end in GrabFoodFromJunction, and foodInThisSlot
 * keeps the slot to one item.
 */
#include "game/kitchen/belt/DiningAreaFoodSlot.h"

#include "engine/tween/Tweens.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/DiningAreaSplineFoodPath.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/belt/JunctionSwitcherForDiningConveryorBelt.h"

#include <cmath>

namespace Game {
namespace {

// Half the width of a junction's pick-up window, in ring fractions.
constexpr double PickUpWindow = 0.0009;

// Brings a ring position into 0 to just under 1: 1.25 becomes 0.25 and -0.25 becomes 0.75.
double Wrap(double value) { return value - std::floor(value); }

}  // namespace

void DiningAreaFoodSlot::Start() {
    globalVariablesContainer = GlobalVariablesContainer::Instance();
    diningAreaSplineFoodPath = DiningAreaSplineFoodPath::Instance();
    splineFollower = GetComponent<Engine::SplineFollower>();
    if (Engine::SplineFollower* follower = splineFollower.Get()) {
        lastPercent_ = follower->GetPercent();
        hasLastPercent_ = true;
    }
}

void DiningAreaFoodSlot::CheckToGrabFood() {
    if (Engine::GameObject* item = foodInThisSlot.Get()) {
        // The fifth count destroys the item and frees this slot through its mover.
        if (Food* food = item->GetComponent<Food>()) food->CheckThisFoodCompleteItsLoops();
    }
    // Tested again because the lap count above may just have emptied the slot.
    if (foodInThisSlot) return;
    DiningAreaSplineFoodPath* path = diningAreaSplineFoodPath.Get();
    if (!path) path = DiningAreaSplineFoodPath::Instance();
    ArrowSlotInConveyorBelt* last = path ? path->lastArrowSlot.Get() : nullptr;
    Engine::GameObject* waiting = last ? last->foodInThisSlot.Get() : nullptr;
    if (!waiting) return;
    // The belt slot is freed here, as the grab itself fills just the carousel slot.
    last->foodInThisSlot = nullptr;
    GrabFoodFromJunction(*waiting);
}

void DiningAreaFoodSlot::GrabFoodFromJunction(Engine::GameObject& item) {
    if (auto* mover = item.GetComponent<FoodMoverInConveyorBelt>()) {
        // The mover is stopped so it cannot pull the item back to the belt; its link to this slot
        // lets it clear the slot later.
        mover->inConveyorBelt = false;
        mover->SetEnabled(false);
        mover->diningAreaFoodSlot = this;
    }
    foodInThisSlot = item;
    // A belt move still running would fight the loading move for the same transform.
    Engine::Tweens::Kill(item.transform());
    item.transform().SetParent(&transform(), true);
    Engine::Tweens::DOLocalMove(item.transform(), Engine::Vector3{}, LoadSeconds);
}

bool DiningAreaFoodSlot::Passed(float value, double from, double to) const {
    const double target = Wrap(value);
    const double gap = std::abs(Wrap(to) - target);
    // Measures the short way round: positions 0.9996 and 0.0002 are 0.0006 apart, inside the
    // window.
    if (std::min(gap, 1.0 - gap) <= PickUpWindow) return true;
    const Engine::SplineFollower* follower = splineFollower.Get();
    const bool backwards = follower && follower->speed() < 0.0f;
    // The way travelled this frame and the way to the value, both along the
    // direction of travel; less than a lap per frame is assumed.
    const double travelled = backwards ? Wrap(from - to) : Wrap(to - from);
    // Going forwards from 0.98 to 0.02 travels 0.04; a junction at 0.99 is 0.01 away, so it was
    // passed.
    const double toValue = backwards ? Wrap(from - target) : Wrap(target - from);
    return travelled > 0.0 && toValue > 0.0 && toValue <= travelled;
}

void DiningAreaFoodSlot::LateUpdate() {
    Engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) return;
    const double now = follower->GetPercent();
    const double before = hasLastPercent_ ? lastPercent_ : now;
    // Stored before the early returns, so a slot that was full for a while does not see that whole
    // stretch as one frame's travel.
    lastPercent_ = now;
    hasLastPercent_ = true;
    if (foodInThisSlot) return;

    DiningAreaSplineFoodPath* path = diningAreaSplineFoodPath.Get();
    if (!path) path = DiningAreaSplineFoodPath::Instance();
    if (!path) return;
    for (std::size_t i = 0; i < path->junctions.size() && !foodInThisSlot; ++i) {
        JunctionSwitcherForDiningConveryorBelt* junction = path->junctions[i].Get();
        if (!junction || !Passed(junction->junctionDetectionValue, before, now)) continue;
        Engine::Transform* held = junction->FirstHeldFood();
        if (!held) continue;
        GrabFoodFromJunction(held->gameObject());
        junction->FoodGrabbed();
    }
}

}  // namespace Game
