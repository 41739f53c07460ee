/*
 * Runs a drone's round trip: take a queue slot, pick up the accepted order in the front slot,
 * count the packed items down, lift the pile, fly off and return to the queue. The flights are
 * chained, each completion callback starting the next step after testing that the drone still
 * exists. Existing tweens on the drone are killed before a new flight begins. The order object is
 * shared with the drone demand list, so it must be removed there before the drone lets go of it.
 * FinishDelivery cuts the trip short and puts the drone straight back into the queue.
 */
#include "game/kitchen/delivery/DroneMover.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/customers/drone/DroneQueueManager.h"
#include "game/customers/drone/DroneQueueSlot.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"

#include <algorithm>

namespace Game {

// This and the next three getters look their object up on first use and keep it. A failed lookup
// is repeated on the next call, so start order does not matter, but callers must handle null.
DroneDeliveryManager* DroneMover::Manager() {
    if (!droneDeliveryManager) droneDeliveryManager = DroneDeliveryManager::Instance();
    return droneDeliveryManager.Get();
}

DroneQueueManager* DroneMover::Queue() {
    if (!droneQueueManager) droneQueueManager = DroneQueueManager::Instance();
    return droneQueueManager.Get();
}

DroneDeliveryOrderUIManager* DroneMover::Panel() {
    if (!droneDeliveryOrderUIManager) droneDeliveryOrderUIManager = DroneDeliveryOrderUIManager::Instance();
    return droneDeliveryOrderUIManager.Get();
}

SaveDatasManager* DroneMover::Save() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    return saveDatasManager.Get();
}

// Joins the fleet before asking for a slot, because landing in the front slot can take an order
// within this same call.
void DroneMover::Start() {
    Queue();
    Save();
    Panel();
    if (DroneDeliveryManager* manager = Manager()) manager->allDrones.emplace_back(*this);
    GetAndMoveToSlot(true);
    ChangeColor();
}

// Stops the tweens before the transform goes away, then releases the slot, the fleet entries and
// the demand entry. It uses the stored manager reference and does not look one up during teardown.
void DroneMover::OnDestroy() {
    Engine::Tweens::Kill(transform());
    FreeSlot();
    if (DroneDeliveryManager* manager = droneDeliveryManager.Get()) manager->Forget(*this);
    if (OrdersManger* orders = OrdersManger::Instance()) OrdersManger::RemoveOrder(orders->droneOrders, thisCustomersFoodOrder.get());
}

// Despite its name, elapsedTime holds the time left and runs down to 0. With 0.01 s left and a
// frame of 0.016 s, the clamp gives 0 instead of a negative value.
void DroneMover::LateUpdate() {
    if (elapsedTime <= 0.0f) return;
    elapsedTime = std::clamp(elapsedTime - world().time().deltaTime(), 0.0f, MaxElapsedTime);
}

void DroneMover::ChangeColor() {
    DroneDeliveryManager* manager = Manager();
    Engine::Renderer* body = droneBodyMeshRenderer.Get();
    if (manager == nullptr || body == nullptr || manager->droneColors.empty()) return;
    if (body->sharedMaterials().size() < 2) {
        Engine::Log::Warning("Drones: the drone body has no second material to colour", name());
        return;
    }
    // Relies on Range leaving out its upper bound: with 4 colours the pick is 0 to 3.
    const int pick = world().random().Range(0, static_cast<int>(manager->droneColors.size()));
    body->GetMaterial(1).SetColor(BodyColorProperty, manager->droneColors[static_cast<std::size_t>(pick)]);
}

// The slot is emptied only if it still names this drone, so a drone that has since taken it is not
// thrown out.
void DroneMover::FreeSlot() {
    if (DroneQueueSlot* slot = droneQueueSlot.Get(); slot && slot->droneInThisSlot.Get() == this) slot->droneInThisSlot = nullptr;
    droneQueueSlot = nullptr;
}

// Takes a slot only if it is nearer the front: from index 2 a drone moves to index 1 but not to 3.
// With no slot free it stays where it is and keeps its current one. startFromSlot places it at
// once instead of flying it there.
void DroneMover::GetAndMoveToSlot(bool startFromSlot) {
    DroneQueueManager* queue = Queue();
    DroneQueueSlot* slot = queue ? queue->GetAvailableQueueSlot() : nullptr;
    if (slot == nullptr) return;
    // Never backwards: a drone waits where it is rather than lose its place.
    if (droneQueueSlot && queue->IndexOf(slot) >= queue->IndexOf(droneQueueSlot.Get())) return;
    // Has to come before the new assignment, since it clears droneQueueSlot. From here the new
    // slot is claimed, before the flight begins rather than on landing.
    FreeSlot();
    droneQueueSlot = slot;
    slot->droneInThisSlot = this;
    Engine::Tweens::Kill(transform());
    DroneDeliveryManager* manager = Manager();
    // A drone sent to a slot behind the front must stop being the one that takes the accepted
    // order.
    if (manager && manager->currentDrone.Get() == this && !slot->finalSlot) manager->currentDrone = nullptr;
    // Keeps the world position, so the drone does not jump; local zero is then the slot's own
    // position and the goal of the flight.
    transform().SetParent(&slot->transform(), true);
    if (startFromSlot) {
        transform().SetLocalPosition(Engine::Vector3::zero());
        // Without a flight there is no completion callback, so the arrival is reported directly.
        if (slot->finalSlot) ArrivedInFrontSlot();
        return;
    }
    Engine::Ref<DroneMover> self(*this);
    const bool front = slot->finalSlot;
    Engine::Tweens::DOLocalMove(transform(), Engine::Vector3::zero(), SlotFlightSeconds)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([self, front] {
            if (self && front) self->ArrivedInFrontSlot();
        });
}

void DroneMover::ArrivedInFrontSlot() {
    if (DroneDeliveryManager* manager = Manager()) manager->currentDrone = this;
    CheckIfFoodOrderPlaced();
}

// Checks its own order first, so that answer does not depend on the manager or on being listed.
bool DroneMover::AnyDroneHoldsAnOrder() {
    if (thisCustomersFoodOrder) return true;
    const DroneDeliveryManager* manager = Manager();
    if (manager == nullptr) return false;
    return std::any_of(manager->allDrones.begin(), manager->allDrones.end(),
                       [](const Engine::Ref<DroneMover>& drone) { return drone && drone->thisCustomersFoodOrder; });
}

void DroneMover::RefreshPanel() {
    if (DroneDeliveryOrderUIManager* panel = Panel()) panel->UpdateUIs();
}

// Runs when a drone reaches the front slot. The panel is refreshed at the end whether or not an
// order was taken.
void DroneMover::CheckIfFoodOrderPlaced() {
    DroneDeliveryOrderUIManager* panel = Panel();
    if (panel != nullptr) panel->ManageOrderPopUp();
    OrdersManger* orders = OrdersManger::Instance();
    if (orders != nullptr) orders->ShowOrderHUDExclamationMark();
    SaveDatasManager* save = Save();
    // One drone serves an order: a second one entering the front slot
    // must not take it again.
    if (save != nullptr && save->allSaveDatas.droneDeliveryOrder.orderAccepted && !AnyDroneHoldsAnOrder()) {
        // Built from the saved order lines, so an order still marked as accepted when the scene
        // starts is taken up again.
        thisCustomersFoodOrder = std::make_shared<Order>(save->allSaveDatas.droneDeliveryOrder.acceptedOrder.orders);
        DroneDeliveryManager* manager = Manager();
        // The packers get a copy of their own; their countdown does not change the lines this
        // drone waits for.
        if (manager != nullptr) manager->SetCurrentOrderCopy(*thisCustomersFoodOrder);
        if (CustomerOrderUIManager* bubble = panel ? panel->customerOrderUIManager.Get() : nullptr)
            bubble->ShowOrderUI(thisCustomersFoodOrder.get());
        if (manager != nullptr) manager->currentDrone = this;
        // The list holds the same object, so items counted in ReceivedFood lower the demand too.
        if (orders != nullptr) orders->droneOrders.push_back(thisCustomersFoodOrder);
    }
    RefreshPanel();
}

// Counts one item against the order. An object without Food is ignored entirely; with no order
// held, the item is still counted and the UI event still fires.
void DroneMover::ReceivedFood(Engine::GameObject& item) {
    Food* food = item.GetComponent<Food>();
    if (food == nullptr) return;
    food->RemoveFoodFromFoodList();
    ++receivedCount_;
    if (!thisCustomersFoodOrder) {
        UpdateOrderUI.Invoke();
        return;
    }
    DroneDeliveryOrderUIManager* panel = Panel();
    CustomerOrderUIManager* bubble = panel ? panel->customerOrderUIManager.Get() : nullptr;
    auto& lines = thisCustomersFoodOrder->foodOrders;
    // The index advances only when nothing was erased. For a line of 2, the first matching item
    // leaves 1 and the loop moves on. The second gives 0 and erases the line, so the next line
    // slides into the same index and must be looked at there. The count drops only when the type
    // matches.
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i].foodType == food->foodType && --lines[i].foodCount <= 0) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            if (lines.empty()) {
                if (bubble) bubble->OpenOrCloseOrderUI(false);
                // The demand entry goes now, but the drone keeps its empty order until it flies
                // off.
                if (OrdersManger* orders = OrdersManger::Instance())
                    OrdersManger::RemoveOrder(orders->droneOrders, thisCustomersFoodOrder.get());
            }
            continue;
        }
        ++i;
    }
    if (bubble) bubble->ShowOrderUI(thisCustomersFoodOrder.get());
    // The busy test keeps further items from starting a second pick-up while the first one runs.
    if (lines.empty() && !busyInDelivery) CustomerFullyServed();
    UpdateOrderUI.Invoke();
}

void DroneMover::CustomerFullyServed() {
    busyInDelivery = true;
    PickUpFood();
}

// Flies to the top of the pile, then takes the pile along and sets off. Without a pile the target
// is the drone's own position, so the chain still continues.
void DroneMover::PickUpFood() {
    const DroneDeliveryManager* manager = Manager();
    const FoodStack* pile = manager ? manager->currentFoodStack.Get() : nullptr;
    Engine::Vector3 top = transform().position();
    if (pile != nullptr) {
        top = pile->transform().position();
        // Searches from the last item down and skips empty entries. The first item found gives its
        // stackTopPoint, or its own position if it has none; if there is no item, the pile's
        // position stays the target.
        for (auto it = pile->foodInThisStack.rbegin(); it != pile->foodInThisStack.rend(); ++it) {
            const Engine::Transform* item = it->Get();
            if (item == nullptr) continue;
            const Food* food = item->GetComponent<Food>();
            top = food && food->stackTopPoint ? food->stackTopPoint->position() : item->position();
            break;
        }
    }
    Engine::Tweens::Kill(transform());
    Engine::Ref<DroneMover> self(*this);
    Engine::Tweens::DOMove(transform(), top, PickUpSeconds).OnComplete([self] {
        if (!self) return;
        if (Engine::Animator* wings = self->animator.Get()) wings->SetTrigger(GrabTrigger);
        // The pile is read again on arrival and stored here, because FlyAwayAndDeliverFood clears
        // the manager's reference to it.
        if (DroneDeliveryManager* drones = self->Manager(); drones && drones->currentFoodStack) {
            Engine::GameObject& pileObject = drones->currentFoodStack->gameObject();
            pileObject.transform().SetParent(&self->transform(), true);
            self->pickedUpStackOfFood = pileObject;
        }
        self->FlyAwayAndDeliverFood();
        self->RewardMoney();
    });
}

// Base time minus one step per level: a base of 10 s, a step of 0.5 s and level 4 give 8 s. At
// level 20 the result would be 0, so 1 s is used and logged.
float DroneMover::DeliveryTime() {
    const SaveDatasManager* save = Save();
    if (save == nullptr) return 1.0f;
    const UpgradeDatas& speed = save->allSaveDatas.droneDatas.speedUpgradeDatas;
    const float t = speed.baseValue - speed.toIncreaseValue * static_cast<float>(speed.level);
    if (t > 0.0f) return t;
    Engine::Log::Warning("Drones: a delivery time of " + std::to_string(t) + " s at speed level " +
                             std::to_string(speed.level) + " is used as 1 s",
                         name());
    return 1.0f;
}

void DroneMover::FlyAwayAndDeliverFood() {
    // The entry is found by the order's pointer, so it has to be removed before the reset below.
    if (OrdersManger* orders = OrdersManger::Instance())
        OrdersManger::RemoveOrder(orders->droneOrders, thisCustomersFoodOrder.get());
    transform().SetParent(nullptr, true);
    thisCustomersFoodOrder.reset();
    if (DroneDeliveryManager* manager = Manager()) {
        // Clears the drone, the packing copy and the pile together, so that nothing of this order
        // is left for the next drone.
        manager->currentDrone = nullptr;
        manager->SetCurrentOrderCopy(std::nullopt);
        manager->currentFoodStack = nullptr;
    }
    FreeSlot();
    if (DroneQueueManager* queue = Queue()) {
        Engine::Ref<DroneQueueManager> queueRef(*queue);
        // Scheduled on the queue rather than on this drone, and after the slot was freed, so the
        // drones behind can move up.
        queue->Invoke(DroneQueueManager::RearrangeDelaySeconds, [queueRef] {
            if (queueRef) queueRef->RearrangeQueue();
        });
    }
    Engine::Tweens::Kill(transform());
    const DroneDeliveryManager* manager = Manager();
    const Engine::Vector3 to = manager && manager->foodDeliveryPos ? manager->foodDeliveryPos->position() : transform().position();
    Engine::Ref<DroneMover> self(*this);
    Engine::Tweens::DOMove(transform(), to, DeliveryFlightSeconds).SetDelay(SetOffDelaySeconds).OnComplete([self] {
        if (!self) return;
        if (Engine::GameObject* pile = self->pickedUpStackOfFood.Get()) self->world().Destroy(*pile);
        self->pickedUpStackOfFood = nullptr;
        self->ComeBackToQueue();
    });
    // Starts the countdown in LateUpdate with the full delivery time, although the drone has yet
    // to set off.
    elapsedTime = std::clamp(DeliveryTime(), 0.0f, MaxElapsedTime);
    if (DroneDeliveryManager* drones = Manager()) drones->dronesOutForDelivery.emplace_back(*this);
}

void DroneMover::ComeBackToQueue() {
    Engine::Tweens::Kill(transform());
    const DroneDeliveryManager* manager = Manager();
    const Engine::Vector3 to =
        manager && manager->droneQueueWaitPos ? manager->droneQueueWaitPos->position() : transform().position();
    // The wait begins once the outward flight has ended. With a delivery time of 8 s and a lead of
    // 3 s it is 5 s; if the lead is longer, it is 0.
    const float wait = std::max(DeliveryTime() - ReturnLeadSeconds, 0.0f);
    Engine::Ref<DroneMover> self(*this);
    Engine::Tweens::DOMove(transform(), to, ReturnFlightSeconds).SetDelay(wait).OnComplete([self] {
        if (!self) return;
        // The slot is requested while the drone is still busy, and only then does it count as
        // available. If no slot is free, it stays at the waiting place.
        self->GetAndMoveToSlot(false);
        self->busyInDelivery = false;
        if (DroneDeliveryManager* drones = self->Manager())
            std::erase_if(drones->dronesOutForDelivery,
                          [&](const Engine::Ref<DroneMover>& held) { return !held || held.Get() == self.Get(); });
    });
}

void DroneMover::RewardMoney() {
    if (DroneDeliveryOrderUIManager* panel = Panel()) panel->OrderCompleted();
}

// Ends a delivery at once, wherever the drone is: the pile is destroyed, the countdown stopped and
// the drone put into a slot without a flight.
void DroneMover::FinishDelivery() {
    if (Engine::GameObject* pile = pickedUpStackOfFood.Get()) world().Destroy(*pile);
    // Must come before GetAndMoveToSlot: landing in the front slot checks this flag at once and
    // could take the finished order again.
    if (SaveDatasManager* save = Save()) save->allSaveDatas.droneDeliveryOrder.orderAccepted = false;
    DroneDeliveryManager* manager = Manager();
    transform().SetParent(nullptr, true);
    // Moves the drone to the waiting place first, so that it stands there if no slot is free.
    if (manager && manager->droneQueueWaitPos) transform().SetPosition(manager->droneQueueWaitPos->position());
    Engine::Tweens::Kill(transform());
    pickedUpStackOfFood = nullptr;
    if (manager != nullptr)
        std::erase_if(manager->dronesOutForDelivery,
                      [&](const Engine::Ref<DroneMover>& held) { return !held || held.Get() == this; });
    elapsedTime = 0.0f;
    GetAndMoveToSlot(true);
    busyInDelivery = false;
    RefreshPanel();
}

}  // namespace Game
