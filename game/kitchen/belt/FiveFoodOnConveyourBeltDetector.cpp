/*
 * Tests whether the belt's slots hold items and raises the scene's events for the packing offer or
 * the drone tutorial. Movers call the two checks when they arrive on marked slots; the detector
 * does not poll.
 */
#include "game/kitchen/belt/FiveFoodOnConveyourBeltDetector.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"

namespace Game {
namespace {

// A missing slot counts as not holding, so one lost reference among the tested slots keeps a check
// false.
bool Holds(const Engine::Ref<ArrowSlotInConveyorBelt>& slot) { return slot && !slot->IsFree(); }

}  // namespace

void FiveFoodOnConveyourBeltDetector::Awake() {
    if (fiveFoodOnConveyourBeltDetector == nullptr) fiveFoodOnConveyourBeltDetector = this;
}

void FiveFoodOnConveyourBeltDetector::OnDestroy() {
    if (fiveFoodOnConveyourBeltDetector == this) fiveFoodOnConveyourBeltDetector = nullptr;
}

bool FiveFoodOnConveyourBeltDetector::CheckFiveArrowSlots() const {
    // Also keeps the unsigned subtraction below from wrapping. With 15 slots the first 10 are
    // tested.
    if (arrowSlotInConveyorBelts.size() <= FreeTail) return true;
    for (std::size_t i = 0; i < arrowSlotInConveyorBelts.size() - FreeTail; ++i)
        if (!Holds(arrowSlotInConveyorBelts[i])) return false;
    return true;
}

bool FiveFoodOnConveyourBeltDetector::CheckSixthArrowSlots() const {
    // A detector without slots watches nothing, so it never calls the belt full.
    if (arrowSlotInConveyorBelts.empty()) return false;
    for (const auto& slot : arrowSlotInConveyorBelts)
        if (!Holds(slot)) return false;
    return true;
}

void FiveFoodOnConveyourBeltDetector::CheckCanShowRvButton() {
    if (CheckFiveArrowSlots()) showRvButton.Invoke();
}

void FiveFoodOnConveyourBeltDetector::CheckConveyorBeltFull() {
    // The saved setting is read after the slots, so a belt with gaps costs no lookup.
    if (CheckSixthArrowSlots() && world().prefs().GetInt(TutorialKeys::DroneDeliveryFTUEFinished, 0) == 0)
        triggerDroneDeliveryFTUE.Invoke();
}

}  // namespace Game
