/*
 * Carries one item along the belt, slot by slot. Update starts a step, MoveOnConveyorBelt picks
 * the next slot, MoveTo claims it and starts the tween, and Arrived decides between waiting for a
 * packer, jumping to the drone table and stepping on. An item's slot reference and that slot's
 * foodInThisSlot must agree, so they are changed together in MoveTo. moving_ covers both the tween
 * and the wait at a junction; waitingAtJunction_ tells them apart.
 */
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodStack.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/FiveFoodOnConveyourBeltDetector.h"
#include "game/kitchen/belt/PackerAvailability.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"

namespace Game {

// A copy takes over moveTime alone; slot links and state flags start at their defaults, so it does
// not claim the original's slot.
FoodMoverInConveyorBelt::FoodMoverInConveyorBelt(const FoodMoverInConveyorBelt& other)
    : Component(other), moveTime(other.moveTime) {}

void FoodMoverInConveyorBelt::Start() {
    droneDeliveryManager = DroneDeliveryManager::Instance();
    globalVariablesContainer = GlobalVariablesContainer::Instance();
    food = GetComponent<Food>();
    // Until this is set, Update does nothing.
    canMove_ = true;
}

void FoodMoverInConveyorBelt::Update() {
    if (!canMove_) return;
    moveCallTimeOut -= world().time().deltaTime();
    // The timer spaces out attempts; an item in the middle of a tween passes this test but matches
    // neither branch below.
    if (!inConveyorBelt || moveCallTimeOut > 0.0f) return;
    if (!moving_) {
        MoveOnConveyorBelt();
    } else if (waitingAtJunction_) {
        // The packer found at the last search may have gone to sleep or
        // taken another item since: look again, or pass on.
        moveCallTimeOut = RetrySeconds;
        CheckForAvailablePackageWorker();
    }
}

// Without a slot, as after packing, the item's own facing decides where the next slot is looked
// for.
Engine::Vector3 FoodMoverInConveyorBelt::StepDirection() const {
    if (ArrowSlotInConveyorBelt* slot = arrowSlotInConveyor.Get()) return slot->transform().forward();
    return transform().forward();
}

void FoodMoverInConveyorBelt::MoveOnConveyorBelt() {
    // Set before the early returns, so a blocked item tries again after RetrySeconds instead of
    // casting a ray every frame.
    moveCallTimeOut = RetrySeconds;
    ArrowSlotInConveyorBelt* current = arrowSlotInConveyor.Get();
    ArrowSlotInConveyorBelt* target = nullptr;
    // A slot found occupied earlier is remembered and just tested again, which saves the ray while
    // the belt is jammed.
    if (ArrowSlotInConveyorBelt* remembered = occupiedPreDetectedSlot.Get(); remembered && remembered != current) {
        if (!remembered->IsFree()) return;
        target = remembered;
    } else {
        GlobalVariablesContainer* globals = globalVariablesContainer.Get();
        if (!globals) globals = GlobalVariablesContainer::Instance();
        const int layer = globals ? globals->arrowsInBeltLayer : 0;
        // Layer 8 gives mask 256. The range test is needed because shifting a 32-bit value by 32
        // or more is undefined.
        const std::uint32_t mask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
        const auto hit = world().GetSystem<Engine::Physics>().Raycast(
            Engine::Ray(transform().position(), StepDirection()), RayLength, mask);
        if (!hit || hit->collider == nullptr) return;
        if (!packed && current && current->finalDiningSlot) return;
        auto* slot = hit->collider->GetComponent<ArrowSlotInConveyorBelt>();
        if (!slot) return;
        // A slot already holding this very item does not block it.
        if (!slot->IsFree() && slot->foodInThisSlot.Get() != &gameObject()) {
            occupiedPreDetectedSlot = slot;
            return;
        }
        target = slot;
    }
    MoveTo(*target);
}

// Frees the old slot and claims the new one before the tween starts, not on arrival. The item
// behind can follow at once, and no other item can pick the same target meanwhile.
void FoodMoverInConveyorBelt::MoveTo(ArrowSlotInConveyorBelt& target) {
    occupiedPreDetectedSlot = nullptr;
    // The old slot is cleared only if it still names this item, so another item's claim is not
    // wiped.
    if (ArrowSlotInConveyorBelt* current = arrowSlotInConveyor.Get();
        current && current->foodInThisSlot.Get() == &gameObject())
        current->foodInThisSlot = nullptr;
    arrowSlotInConveyor = target;
    target.foodInThisSlot = gameObject();
    transform().SetParent(&target.transform(), true);
    moving_ = true;
    waitingAtJunction_ = false;
    Engine::Tweens::Kill(transform());
    // The tween may outlive the mover, so its callback tests this reference first.
    Engine::Ref<FoodMoverInConveyorBelt> self(this);
    Engine::Tweens::DOLocalMove(transform(), Engine::Vector3{}, moveTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->Arrived();
        });
    if (Food* item = food.Get()) item->foodInWhichAreaIndex = target.slotAreaIndex;
}

// The order matters: belt checks come first and count this item, whose slot was claimed in MoveTo.
// A packing junction goes before the drone table, and it is skipped by packed items.
void FoodMoverInConveyorBelt::Arrived() {
    ArrowSlotInConveyorBelt* slot = arrowSlotInConveyor.Get();
    if (!slot) {
        moving_ = false;
        return;
    }
    if (FiveFoodOnConveyourBeltDetector* detector = FiveFoodOnConveyourBeltDetector::Instance()) {
        if (slot->fiveFoodConveyorBeltCheck) detector->CheckCanShowRvButton();
        if (slot->tenthFoodConveyorBeltCheck) detector->CheckConveyorBeltFull();
    }
    if (slot->packJunction && !packed) {
        CheckForAvailablePackageWorker();
        return;
    }
    if (slot->finalDroneDeliverySlot) {
        JumpToDroneDeliveryTable();
        return;
    }
    // Cleared before the next attempt, so that if no slot is free Update keeps retrying.
    moving_ = false;
    MoveOnConveyorBelt();
}

// Decides whether the item waits here. The drone and drive-thru tables need to be active, to have
// an order for this food and to have a free worker; a dining table needs just a free worker.
// Update repeats the search while the item waits, so it moves on once no packer qualifies.
void FoodMoverInConveyorBelt::CheckForAvailablePackageWorker() {
    ArrowSlotInConveyorBelt* slot = arrowSlotInConveyor.Get();
    // Each search starts afresh, so a flag left by an earlier search that no
    // longer holds cannot keep the item waiting.
    waitToBeGrabbedByDriveThruOrDronePackageWorker = false;
    waitToBeGrabbedByDiningPackageWorker_ = false;
    Food* item = food.Get();
    if (slot && item) {
        if (PackerAvailability::TableActive(slot->droneDeliveryPackageWorkers.Get()) &&
            item->CheckThisFoodNeededForDroneDelivery() &&
            PackerAvailability::HasFreeWorker(slot->droneDeliveryPackageWorkers.Get()))
            waitToBeGrabbedByDriveThruOrDronePackageWorker = true;
        if (PackerAvailability::TableActive(slot->driveThruPackageWorkers.Get()) &&
            item->CheckThisFoodNeededForDriveThru() &&
            PackerAvailability::HasFreeWorker(slot->driveThruPackageWorkers.Get()))
            waitToBeGrabbedByDriveThruOrDronePackageWorker = true;
        if (PackerAvailability::HasFreeWorker(slot->diningPackageWorkers.Get()) ||
            PackerAvailability::HasFreeWorker(slot->diningPackageWorkers2.Get()))
            waitToBeGrabbedByDiningPackageWorker_ = true;
    }
    if (!waitToBeGrabbedByDriveThruOrDronePackageWorker && !waitToBeGrabbedByDiningPackageWorker_) {
        // Both flags are dropped first, so a step blocked by a full slot is retried as an ordinary
        // move rather than as a junction wait.
        waitingAtJunction_ = false;
        moving_ = false;
        MoveOnConveyorBelt();
        return;
    }
    // moving_ stays true to keep Update from stepping the item off the junction.
    moving_ = true;
    waitingAtJunction_ = true;
    moveCallTimeOut = RetrySeconds;
}

// Takes the item off the belt for good and puts it on the pile at the drone table. The first item
// creates the pile, later ones land on top of it, and the drone is told on landing.
void FoodMoverInConveyorBelt::JumpToDroneDeliveryTable() {
    DroneDeliveryManager* drones = droneDeliveryManager.Get();
    if (!drones) drones = DroneDeliveryManager::Instance();
    Engine::Transform* anchor = drones ? drones->foodStackPosInTable.Get() : nullptr;
    if (!anchor) {
        // Nowhere to pile it: it stays on the end slot, which stays taken.
        Engine::Log::Error("Conveyor: no drone table to take " + name(), name());
        canMove_ = false;
        return;
    }
    // Stops stepping before the slot is given up, so Update cannot start a new belt move during
    // the jump.
    canMove_ = false;
    if (ArrowSlotInConveyorBelt* current = arrowSlotInConveyor.Get();
        current && current->foodInThisSlot.Get() == &gameObject())
        current->foodInThisSlot = nullptr;
    arrowSlotInConveyor = nullptr;
    Engine::Tweens::Kill(transform());

    Engine::Ref<FoodStack> stack = drones->currentFoodStack;
    Engine::Tween jump;
    if (!stack) {
        // The pile copies the anchor's parent and local pose, so it sits exactly where the anchor
        // is. Storing it in the manager is what lets the next item join it.
        Engine::GameObject& pile = world().CreateGameObject(FoodStackName, anchor->parent());
        pile.transform().SetLocalPosition(anchor->localPosition());
        pile.transform().SetLocalRotation(anchor->localRotation());
        pile.transform().SetLocalScale(anchor->localScale());
        stack = pile.AddComponent<FoodStack>();
        drones->currentFoodStack = stack;
        stack->foodInThisStack.emplace_back(transform());
        transform().SetParent(&pile.transform(), true);
        jump = Engine::Tweens::DOLocalJump(transform(), Engine::Vector3{}, JumpPower, 1, JumpSeconds);
    } else {
        transform().SetParent(&stack->transform(), true);
        Engine::Vector3 top = stack->transform().position();
        // Searches from the newest entry down, skipping items that are gone: if the third of three
        // was destroyed, the second one's top point is used. An empty pile leaves the pile's own
        // position.
        for (auto it = stack->foodInThisStack.rbegin(); it != stack->foodInThisStack.rend(); ++it) {
            Engine::Transform* below = it->Get();
            if (!below) continue;
            const Food* belowFood = below->GetComponent<Food>();
            top = belowFood && belowFood->stackTopPoint ? belowFood->stackTopPoint->position() : below->position();
            break;
        }
        jump = Engine::Tweens::DOJump(transform(), top, JumpPower, 1, JumpSeconds);
        // Added after the search, or the item would find itself as the top.
        stack->foodInThisStack.emplace_back(transform());
    }
    Engine::Ref<Engine::GameObject> item(gameObject());
    Engine::Ref<DroneDeliveryManager> manager(drones);
    // The callback holds the item and the manager rather than this mover, which is disabled below.
    // The drone is looked up on landing, so one that changed during the jump is respected.
    jump.OnComplete([item, manager] {
        if (!item) return;
        DroneMover* drone = manager ? manager->currentDrone.Get() : nullptr;
        if (!drone) {
            Engine::Log::Warning("Conveyor: no drone at the table; " + item->name() + " stays on the pile");
            return;
        }
        drone->ReceivedFood(*item);
    });
    SetEnabled(false);
}

// Puts a packed item back into the stepping state. It has no slot now, so the next ray follows its
// own facing: the caller must have placed it facing a belt slot. The old slot's foodInThisSlot is
// not touched here. With packed set, the item passes junctions and may leave the final dining
// slot.
void FoodMoverInConveyorBelt::FoodPackedReadyToMove() {
    arrowSlotInConveyor = nullptr;
    occupiedPreDetectedSlot = nullptr;
    moving_ = false;
    waitingAtJunction_ = false;
    waitToBeGrabbedByDiningPackageWorker_ = false;
    pickedForPacking = false;
    inConveyorBelt = true;
    packed = true;
}

// Undoes the link made by GrabFoodFromJunction. The slot is emptied only while it still holds this
// item; the link is dropped either way.
void FoodMoverInConveyorBelt::ClearDiningAreaFoodSlot() {
    if (DiningAreaFoodSlot* slot = diningAreaFoodSlot.Get(); slot && slot->foodInThisSlot.Get() == &gameObject())
        slot->foodInThisSlot = nullptr;
    diningAreaFoodSlot = nullptr;
}

}  // namespace Game
