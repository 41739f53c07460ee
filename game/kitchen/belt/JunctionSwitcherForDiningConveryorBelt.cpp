/*
 * Takes listed food off the carousel as it enters the trigger and keeps it in a queue that a
 * caller empties through FirstHeldFood and FoodGrabbed. Junctions share one pointer in the globals
 * that names the active junction: it goes to whichever took an item last, and is passed on or
 * cleared when that junction runs empty. Start adds the junction to the path's list, which
 * FoodGrabbed searches for a successor, and OnDestroy removes it from both places.
 */
#include "game/kitchen/belt/JunctionSwitcherForDiningConveryorBelt.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/DiningAreaSplineFoodPath.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"

#include <algorithm>

namespace Game {

void JunctionSwitcherForDiningConveryorBelt::Start() {
    globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (DiningAreaSplineFoodPath* path = DiningAreaSplineFoodPath::Instance())
        path->junctions.emplace_back(this);
}

void JunctionSwitcherForDiningConveryorBelt::OnDestroy() {
    if (DiningAreaSplineFoodPath* path = DiningAreaSplineFoodPath::Instance())
        std::erase_if(path->junctions, [this](const auto& j) { return !j || j.Get() == this; });
    if (GlobalVariablesContainer* globals = globalVariablesContainer.Get();
        globals && globals->junctionSwitcherForDiningConveryorBelt.Get() == this)
        globals->junctionSwitcherForDiningConveryorBelt = nullptr;
}

void JunctionSwitcherForDiningConveryorBelt::OnTriggerEnter(Engine::Collider& other) {
    if (std::find(foodTagsToDetect.begin(), foodTagsToDetect.end(), other.tag()) == foodTagsToDetect.end()) return;
    Engine::Transform& item = other.transform();
    // An item can enter the trigger again while it is held; a second entry would offer it twice.
    if (std::any_of(foodsInThisJunction.begin(), foodsInThisJunction.end(),
                    [&item](const auto& held) { return held.Get() == &item; }))
        return;
    item.SetParent(nullptr, true);
    if (auto* mover = item.GetComponent<FoodMoverInConveyorBelt>()) {
        mover->SetEnabled(false);
        mover->ClearDiningAreaFoodSlot();
    }
    // Tweens still running on the item could keep moving it after the junction has taken it.
    Engine::Tweens::Kill(item);
    foodsInThisJunction.emplace_back(item);
    if (GlobalVariablesContainer* globals = globalVariablesContainer.Get())
        globals->junctionSwitcherForDiningConveryorBelt = this;
}

Engine::Transform* JunctionSwitcherForDiningConveryorBelt::FirstHeldFood() {
    // An item destroyed while held (taken by a customer, say) leaves no hole.
    while (!foodsInThisJunction.empty() && !foodsInThisJunction.front()) foodsInThisJunction.erase(foodsInThisJunction.begin());
    return foodsInThisJunction.empty() ? nullptr : foodsInThisJunction.front().Get();
}

// Drops the front entry without checking which item was taken, so call it right after
// FirstHeldFood, which has cleared dead entries from the front.
void JunctionSwitcherForDiningConveryorBelt::FoodGrabbed() {
    if (!foodsInThisJunction.empty()) foodsInThisJunction.erase(foodsInThisJunction.begin());
    if (!foodsInThisJunction.empty()) return;
    GlobalVariablesContainer* globals = globalVariablesContainer.Get();
    if (!globals || globals->junctionSwitcherForDiningConveryorBelt.Get() != this) return;
    // Cleared first, so the pointer stays null when no other junction holds food. If several do,
    // the last in the list wins, as the loop does not stop at a match.
    globals->junctionSwitcherForDiningConveryorBelt = nullptr;
    // Another junction still holding items stays the active one.
    if (DiningAreaSplineFoodPath* path = DiningAreaSplineFoodPath::Instance())
        for (const auto& junction : path->junctions)
            if (junction && junction.Get() != this && junction->FirstHeldFood())
                globals->junctionSwitcherForDiningConveryorBelt = junction;
}

}  // namespace Game
