/*
 * Drives one car through the lane as a small state machine run by Update. With canMove set the car
 * speeds up until it reaches its slot's point; then the stop tilt plays, and its completion calls
 * PlaceFoodOrder, which acts only at the final slot. ReceivedFood counts the order down and, once
 * no line is left, pays and calls MoveOut, which frees the slot, lets the queue move up and sends
 * the car on to the end of the lane. The tweened flag must be cleared at a change between driving
 * and standing, or the next tilt is skipped.
 */
#include "game/customers/drivethru/CarMover.h"

#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "game/customers/CarModel.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/drivethru/CarQueueSlot.h"
#include "game/customers/drivethru/CarsQueueManager.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/delivery/DriveThruManager.h"

namespace Game {
namespace {

// One item of `type` off every matching line; a line at 0 or below goes.
void CountDownCarOrder(Order& order, FoodType type) {
    auto& lines = order.foodOrders;
    for (std::size_t i = 0; i < lines.size();) {
        // The count is lowered only when the type matches: a line of 2 becomes 1 and stays, a line
        // of 1 becomes 0 and goes. After an erase the next line sits at the same index, so i must
        // not advance.
        if (lines[i].foodType == type && --lines[i].foodCount <= 0) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace

void CarMover::Start() {
    if (!splineFollower) splineFollower = GetComponent<Engine::SplineFollower>();
    if (Engine::SplineFollower* walker = splineFollower.Get()) {
        // The callback stays on the walker for good, so it holds a checked reference instead of a
        // bare this.
        Engine::Ref<CarMover> self(*this);
        walker->onEndReached.AddPersistent([self] {
            if (self) self->ReachedEndOfSpline();
        });
    }
    if (!carsInQueueMover) carsInQueueMover = CarsQueueManager::Instance();
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    if (!driveThruOrderUIManger) driveThruOrderUIManger = DriveThruOrderUIManger::Instance();
    if (!carPrefabs.empty()) {
        const int index = world().random().Range(0, static_cast<int>(carPrefabs.size()));
        if (const Engine::GameObject* body = carPrefabs[static_cast<std::size_t>(index)].Get()) {
            Engine::GameObject& made = world().Instantiate(*body, &transform());
            made.transform().SetLocalPosition(Engine::Vector3::zero());
            made.transform().SetLocalRotation(Engine::Quaternion::identity());
            made.transform().SetLocalScale(Engine::Vector3::one());
            made.SetActive(true);
            carModel = made.GetComponent<CarModel>();
        }
    }
    GetAndMoveToSlot();
    thisCustomersFoodOrder.reset();
}

Engine::Transform* CarMover::Body() const {
    const CarModel* model = carModel.Get();
    return model ? model->carBody.Get() : nullptr;
}

void CarMover::Accelerate(Engine::SplineFollower& walker, float target, float k) {
    // Closes a share k of the gap to the target. From 0 towards 12 with k = 0.08 (a 0.02 s frame)
    // the first step gives 0.96.
    walker.SetSpeed(walker.speed() + (target - walker.speed()) * k);
}

void CarMover::Update() {
    Engine::SplineFollower* walker = splineFollower.Get();
    if (walker == nullptr) return;
    // Frames longer than 0.25 s would give k above 1 and overshoot the target speed, hence the
    // clamp.
    const float k = Engine::Mathf::Clamp(world().time().deltaTime() * SpeedEasing, 0.0f, 1.0f);
    // Tested before the slot, because MoveOut has already given the slot up and the check below
    // would leave a served car without its drive-off.
    if (customerFullyServed) {
        if (!canMove) return;
        Accelerate(*walker, DriveSpeed, k);
        HandleCarBodyTweens(true);
        return;
    }
    const CarQueueSlot* slot = carQueueSlot.Get();
    if (slot == nullptr) return;
    if (canMove) {
        Accelerate(*walker, DriveSpeed, k);
        HandleCarBodyTweens(true);
        if (walker->GetPercent() >= static_cast<double>(slot->splinePointValue)) {
            canMove = false;
            // Lets the next frame's standing branch play the stop tilt, which leads to the order.
            tweened = false;
        }
        return;
    }
    Accelerate(*walker, StandingSpeed, k);
    HandleCarBodyTweens(false);
}

void CarMover::GetAndMoveToSlot() {
    if (!carsInQueueMover) carsInQueueMover = CarsQueueManager::Instance();
    CarsQueueManager* queue = carsInQueueMover.Get();
    // Searched while the car still holds its own slot, so it can't be handed that one again. If
    // nothing is free it returns below and keeps what it has.
    CarQueueSlot* next = queue ? queue->GetAvailableQueueSlot() : nullptr;
    if (next == nullptr) return;
    FreeSlot();
    next->carMoverInThisSlot = this;
    carQueueSlot = next;
    canMove = true;
    tweened = false;
}

void CarMover::FreeSlot() {
    // The slot is cleared only if it still names this car, so a slot already passed to another car
    // keeps its new holder.
    if (CarQueueSlot* held = carQueueSlot.Get())
        if (held->carMoverInThisSlot.Get() == this) held->carMoverInThisSlot = {};
    carQueueSlot = {};
}

void CarMover::HandleCarBodyTweens(bool moveForward) {
    // Update calls this on each driving or standing frame; the flag lets one tilt through per
    // change of state.
    if (tweened) return;
    tweened = true;
    HandleCarWheelRotations(moveForward);
    Engine::Transform* body = Body();
    if (body == nullptr) {
        // No body to tilt: the order still waits for the stop's settle.
        if (!moveForward) {
            Engine::Ref<CarMover> self(*this);
            Engine::Tweens::DelayedCall(world(), StopTiltSeconds, [self] {
                if (self) self->PlaceFoodOrder();
            }).SetTarget(*this);
        }
        return;
    }
    // A start tilt may still be running when the car stops, and two rotations on one body would
    // fight over it.
    Engine::Tweens::Kill(*body);
    Engine::Ref<Engine::Transform> bodyRef(*body);
    if (moveForward) {
        Engine::Tweens::DOLocalRotate(*body, {StartTilt, 0.0f, 0.0f}, StartTiltSeconds).OnComplete([bodyRef] {
            if (bodyRef) Engine::Tweens::DOLocalRotate(*bodyRef, Engine::Vector3::zero(), StartSettleSeconds);
        });
        return;
    }
    Engine::Ref<CarMover> self(*this);
    Engine::Tweens::DOLocalRotate(*body, {StopTilt, 0.0f, 0.0f}, StopTiltSeconds).OnComplete([bodyRef, self] {
        if (bodyRef)
            Engine::Tweens::DOLocalRotate(*bodyRef, Engine::Vector3::zero(), StopSettleSeconds).SetEase(Engine::Ease::OutBack);
        // The order follows the tilt, 0.45 s after the stop, and doesn't wait for the body to
        // settle back. It hangs on the car's reference alone, so a lost body doesn't hold it up.
        if (self) self->PlaceFoodOrder();
    });
}

void CarMover::HandleCarWheelRotations(bool enableRotation) {
    if (CarModel* model = carModel.Get()) model->EnableWheels(enableRotation);
}

void CarMover::PlaceFoodOrder() {
    const CarQueueSlot* slot = carQueueSlot.Get();
    // Runs after a stop at any slot, so the stops before the window end here. An order already
    // placed also ends it, which keeps a car from ordering twice.
    if (slot == nullptr || !slot->finalSlot || thisCustomersFoodOrder || customerFullyServed) return;
    OrdersManger* orders = OrdersManger::Instance();
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    DriveThruManager* manager = driveThruManager.Get();
    if (orders == nullptr || manager == nullptr) {
        Engine::Log::Error("Drive-thru car: no order manager or drive-thru manager to order from", name());
        return;
    }
    thisCustomersFoodOrder = orders->PlaceOrder(false, false, false, 0);
    manager->currentCarInDriveThru = this;
    // The manager gets a copy by value; counting down the car's own order doesn't change it.
    manager->currentWaitingOrderCopy = *thisCustomersFoodOrder;
    if (DriveThruOrderUIManger* panel = driveThruOrderUIManger.Get()) {
        panel->UpdateUIs();
        panel->ManageOrderPopUp();
    }
    orders->ShowOrderHUDExclamationMark();
    Engine::InvokeOnce(AfterPlacingOrderFTUE);
}

void CarMover::ReceivedFood(Engine::GameObject& item) {
    Food* food = item.GetComponent<Food>();
    if (food == nullptr) {
        Engine::Log::Warning("Drive-thru car: handed an object that is no food item (" + item.name() + ")", name());
        return;
    }
    OrdersManger* orders = OrdersManger::Instance();
    std::shared_ptr<Order> registered;
    // The order registered under this ID may be the car's own object or a separate one, so both
    // pointers are kept for the steps below.
    if (orders != nullptr && thisCustomersFoodOrder) registered = orders->GetAnOrderWithID(thisCustomersFoodOrder->orderID);
    food->RemoveFoodFromFoodList();
    DriveThruOrderUIManger* panel = driveThruOrderUIManger.Get();
    CustomerOrderUIManager* bubble = panel ? panel->customerOrderUIManager.Get() : nullptr;
    if (thisCustomersFoodOrder) {
        CountDownCarOrder(*thisCustomersFoodOrder, food->foodType);
        if (thisCustomersFoodOrder->foodOrders.empty() && bubble) bubble->OpenOrCloseOrderUI(false);
    }
    // Skipped when both pointers share one object: otherwise a single item would take a line of 2
    // down to 0.
    if (registered && registered != thisCustomersFoodOrder) CountDownCarOrder(*registered, food->foodType);
    if (bubble) bubble->ShowOrderUI(thisCustomersFoodOrder.get());
    // The served flag keeps an item that arrives after completion from paying a second time.
    if (thisCustomersFoodOrder && thisCustomersFoodOrder->foodOrders.empty() && !customerFullyServed) {
        RewardMoney();
        MoveOut();
        // MoveOut removes the car's own order object; this covers a registered order that is a
        // different object.
        if (orders && registered) OrdersManger::RemoveOrder(orders->driveThruOrders, registered.get());
        // The status card turns to "no car" as the car drives off.
        if (panel) panel->UpdateUIs();
    }
    UpdateOrderUI.Invoke();
}

void CarMover::RewardMoney() {
    if (DriveThruOrderUIManger* panel = driveThruOrderUIManger.Get()) panel->OrderCompleted();
}

void CarMover::MoveOut() {
    if (OrdersManger* orders = OrdersManger::Instance(); orders && thisCustomersFoodOrder)
        OrdersManger::RemoveOrder(orders->driveThruOrders, thisCustomersFoodOrder.get());
    customerFullyServed = true;
    canMove = true;
    tweened = false;
    // Only the car at the window may clear the window's state; another car's order must survive
    // this one's departure.
    if (DriveThruManager* manager = driveThruManager.Get(); manager && manager->currentCarInDriveThru.Get() == this) {
        manager->currentCarInDriveThru = {};
        manager->SetCurrentOrderCopy(std::nullopt);
        manager->acceptedOrder.reset();
        manager->staticAcceptedOrder.reset();
    }
    // Has to come before RearrangeQueue, which offers the cars behind only slots that are free by
    // then.
    FreeSlot();
    if (CarsQueueManager* queue = carsInQueueMover.Get()) queue->RearrangeQueue();
}

void CarMover::CustomerFullyServed() {
    RewardMoney();
    MoveOut();
}

void CarMover::Restart() {
    FreeSlot();
    canMove = false;
    tweened = false;
    // The tiny speed constant serves here as a position, practically the start of the lane.
    if (Engine::SplineFollower* walker = splineFollower.Get()) walker->SetPercent(StandingSpeed);
    GetAndMoveToSlot();
}

void CarMover::ReachedEndOfSpline() {
    gameObject().SetActive(false);
    if (Engine::Transform* body = Body()) Engine::Tweens::Kill(*body);
    // Also drops the delayed order call, which has the car as its target when there is no body.
    Engine::Tweens::Kill(*this);
    world().Destroy(gameObject());
}

}  // namespace Game
