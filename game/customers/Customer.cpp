/*
 * Runs a customer's visit from order to leaving, for seated, drink-only and VIP customers.
 * PlaceOrder fetches the order; the two grab methods take delivered items, count them off and keep
 * them in foodInStack or myDrinks. The late update starts eating one stacked item at a time, and
 * DoneEatingFood then either frees the customer for the next or ends the visit through
 * CustomerFullyServed. The flags eating, leavingSeat_ and servedAtSeat_ keep these steps from
 * overlapping, while drink-only orders end in DrinkCustomerFullyServed.
 */
#include "game/customers/Customer.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/customers/CustomerAnimationStrings.h"
#include "game/customers/CustomerEatFoodAnimationsManager.h"
#include "game/customers/CustomerFoodGrabCollider.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/CustomerUpdater.h"
#include "game/customers/OneShotAction.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/Seat.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodEatingAnimtionsTriggerer.h"

#include <algorithm>

namespace Game {
namespace {

// Relies on the enum's order: every type from Soda upwards counts as a drink.
bool IsDrinkType(FoodType type) { return static_cast<int>(type) >= static_cast<int>(FoodType::Soda); }

// After `seconds` of real time on the queue manager, which outlives the customer.
void AfterRealSeconds(float seconds, std::function<void()> fn) {
    // Without a queue manager fn is dropped and does not run. As the customer may be gone by then,
    // callers capture checked references or plain values.
    if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->InvokeRealtime(seconds, std::move(fn));
}


}  // namespace

void Customer::Awake() {
    // Once per customer: re-enabling must not double the late step.
    if (!lateUpdate_.Connected()) lateUpdate_ = CustomerUpdater::customerLateUpdate.Subscribe([this] { PerformLateUpdate(); });
}

void Customer::Start() {
    if (CustomerSpawner* spawner = CustomerSpawner::Instance()) spawner->spawnedCustomers.emplace_back(*this);
    if (vipCustomer && orderUI) orderUI->transform().SetLocalScale(Engine::Vector3::zero());
}

void Customer::OnDestroy() {
    // The handler captures this, so it must not stay subscribed after the customer is gone.
    lateUpdate_.Reset();
    RemoveFromSpawner();
}

void Customer::RemoveFromSpawner() {
    if (CustomerSpawner* spawner = CustomerSpawner::Instance()) spawner->Remove(*this);
}

void Customer::PerformLateUpdate() {
    // An item can be destroyed while it waits in the stack; GrabFoodFromStackAndEat relies on the
    // last entry being a live one.
    std::erase_if(foodInStack, [](const Engine::Ref<Food>& food) { return !food; });
    if (!eating && !servedAtSeat_ && !foodInStack.empty()) {
        // Set before the grab, so that the next late update does not take a second item while this
        // one is still on its way.
        eating = true;
        GrabFoodFromStackAndEat();
    }
    if (canDoTimerCheck && !isFTUECustomer) HandleWaitTime();
}

// Drinks brought along from a drink machine are dealt with first; without any, the wait for food
// starts at once.
void Customer::AfterSittingOnSeat() {
    if (!myDrinks.empty()) {
        StartRoutine(StartDrinking());
    } else {
        StartConsumingFood();
    }
}

Engine::Routine Customer::StartDrinking() {
    // Holds off the late update and further belt items until the drink is finished.
    eating = true;
    std::erase_if(myDrinks, [](const Engine::Ref<Engine::GameObject>& drink) { return !drink; });
    // Has to be read before the release below empties myDrinks. Soda is the fallback when no
    // carried drink is left.
    const FoodType type = myDrinks.empty() ? FoodType::Soda : DrinkType(*myDrinks.front());
    ReleaseDrinkObjectToPool();
    // The table's own drink prop takes the place of the released drinks: it is shown at once and
    // animated after the pause.
    Engine::Transform* spot = customerEatFoodAnimationsManager ? customerEatFoodAnimationsManager->GetPreplacedFoodPosInTable(type) : nullptr;
    if (spot != nullptr) spot->gameObject().SetActive(true);
    co_await Engine::Seconds(SeatedPauseSeconds);
    auto* prop = spot != nullptr ? spot->gameObject().GetComponent<FoodEatingAnimtionsTriggerer>() : nullptr;
    if (prop != nullptr) {
        prop->TriggerFoodAnimation();
    } else {
        // Without its table prop the drink cannot be drunk: go on to the food.
        Engine::Log::Error("Customer table has no prop for its drink", name());
        // This order matters: DoneEatingFood may end the visit, and StartConsumingFood called
        // after it would switch the wait timer on again.
        StartConsumingFood();
        DoneEatingFood();
    }
}

void Customer::StartConsumingFood() {
    canDoTimerCheck = true;
    if (customerOrderUIManager && customerOrderUIManager->emojiBarUi) customerOrderUIManager->emojiBarUi->SetActive(!isFTUECustomer);
    // A VIP's order is not placed in the seat here; VipCustomerAccepted does that once the offer
    // is accepted.
    if (vipCustomer) {
        AfterSeated.Invoke(*this);
        // A seated VIP has ordered too: the VIP tutorial waits for this.
        RunOneShot(AfterOrderingFoodFTUE);
        return;
    }
    if (seat) seat->PlaceOdrderInSeat(thisCustomersFoodOrder.get(), false);
    if (customerMover) totalTimeforSeverAllFood += customerMover->tempQueueSlotWaitingTime;
    // Adds one full seat wait per open item to the time allowed. A tempQueueSlotWaitingTime of 4
    // and three items at 20 each add 4 + 60 = 64.
    if (seat) totalTimeforSeverAllFood += seat->maxWaitTimeForCustomerInThisSeat * static_cast<float>(ItemsStillOrdered());
    RunOneShot(AfterOrderingFoodFTUE);
}

void Customer::HandleWaitTime() {
    elapsedSittingTime += world().time().deltaTime();
    // A VIP, or a customer without a seat, gets VipAcceptSeconds; the others get their seat's
    // limit.
    const float limit = vipCustomer ? VipAcceptSeconds : (seat ? seat->maxWaitTimeForCustomerInThisSeat : VipAcceptSeconds);
    if (customerOrderUIManager) customerOrderUIManager->UpdateEmojiBar(elapsedSittingTime, limit);
    // Food already in the stack holds off the leaving even when the time is up.
    if (elapsedSittingTime >= limit && foodInStack.empty()) {
        // Switched off first, so that the next late update does not start a second leaving
        // routine.
        canDoTimerCheck = false;
        StartRoutine(MakeCustomerLeaveAsNotReceivedFood());
    }
}

// Lets a bite in progress finish by polling eating, then swaps the order display for the emoji and
// ends the visit. If that bite has already ended the visit, servedAtSeat_ makes the last call
// return at once.
Engine::Routine Customer::MakeCustomerLeaveAsNotReceivedFood() {
    // From here nothing more is taken: an item caught in the gap after the
    // last bite would be eaten by a customer who has already paid.
    leavingSeat_ = true;
    if (seat && seat->customerFoodGrabCollider) seat->customerFoodGrabCollider->Disarm();
    while (eating) co_await Engine::Seconds(SeatedPauseSeconds);
    if (orderUI) orderUI->SetActive(false);
    if (emojiUI) emojiUI->SetActive(true);
    CustomerFullyServed();
}

void Customer::MoveFoodToSpot(Engine::GameObject& food, Engine::Transform& spot, Engine::Callback landed) {
    Engine::Transform& item = food.transform();
    // With the same parent as the spot, the item can use the spot's local position, scale and
    // rotation directly as tween targets.
    item.SetParent(spot.parent());
    // Only the end of the jump calls landed; the scaling and turning run beside it and report
    // nothing.
    Engine::Tweens::DOLocalJump(item, spot.localPosition(), FoodJumpPower, 1, FoodJumpSeconds).OnComplete(std::move(landed));
    Engine::Tweens::DOScale(item, spot.localScale(), FoodTurnSeconds);
    Engine::Tweens::DOLocalRotateQuaternion(item, spot.localRotation(), FoodTurnSeconds);
}

// Takes one item from the belt and counts it off the order. The order changes at once, but an item
// with a table spot joins foodInStack only when it lands, so eating cannot start in mid-air.
// Nothing is taken during a bite or while leaving.
void Customer::GrabFoodFromConveyorBeltToStack(Engine::GameObject* item) {
    if (eating || leavingSeat_ || item == nullptr) return;
    Food* food = item->GetComponent<Food>();
    if (food == nullptr) return;
    food->RemoveFoodFromFoodList();
    // Banks the wait so far and restarts the timer, so the next item gets the full limit. With 5
    // seconds banked and 12 waited, the total becomes 17 and the timer 0.
    timeTakenToSeverAllFood += elapsedSittingTime;
    elapsedSittingTime = 0.0f;

    const FoodType type = food->foodType;
    Engine::Transform* spot = customerEatFoodAnimationsManager ? customerEatFoodAnimationsManager->GetPreplacedFoodPosInTable(type) : nullptr;
    Engine::Ref<Customer> self(*this);
    Engine::Ref<Food> taken(*food);
    if (spot != nullptr) {
        MoveFoodToSpot(*item, *spot, [self, taken] {
            // Customer or item may be gone before the jump ends, so both are checked.
            if (self && taken) self->foodInStack.push_back(taken);
        });
    } else {
        Engine::Log::Error("Customer table has no place for food type " + std::to_string(static_cast<int>(type)), name());
        // Without a spot there is no jump to wait for, so the item goes straight into the stack.
        item->transform().SetParent(&transform());
        foodInStack.push_back(taken);
    }
    foodCost += food->costToMakeThisFood;

    if (vipCustomer) {
        // A VIP's items are counted whatever their type. With 5 required, the fifth sets
        // fullyServed and closes the order display.
        ++vipFoodAteCount;
        if (vipFoodAteCount >= vipFoodRequiredCount) {
            fullyServed = true;
            if (customerOrderUIManager) customerOrderUIManager->OpenOrCloseOrderUI(false);
        }
        if (customerOrderUIManager) customerOrderUIManager->IncreaseVIPBar(vipFoodAteCount, vipFoodRequiredCount);
    } else if (thisCustomersFoodOrder) {
        auto& lines = thisCustomersFoodOrder->foodOrders;
        for (FoodOrder& line : lines) {
            if (line.foodType == type) line.foodCount -= 1;
        }
        // Done after the loop, because erasing inside it would invalidate the iteration. A single
        // line of 2 drops to 1 with the first item and is removed with the second, which leaves
        // the order empty.
        std::erase_if(lines, [](const FoodOrder& line) { return line.foodCount <= 0; });
        if (lines.empty()) {
            fullyServed = true;
            if (customerOrderUIManager) customerOrderUIManager->OpenOrCloseOrderUI(false);
        }
        if (customerOrderUIManager) customerOrderUIManager->ShowOrderUI(thisCustomersFoodOrder.get());
    }
    ++foodItemsCount;
}

// Needs a stack that is not empty and whose last entry is live, as the late update ensures. The
// item added last is eaten first.
void Customer::GrabFoodFromStackAndEat() {
    Engine::Ref<Food> food = foodInStack.back();
    foodInStack.pop_back();
    const FoodType type = food->foodType;
    Engine::Transform* spot = customerEatFoodAnimationsManager ? customerEatFoodAnimationsManager->GetPreplacedFoodPosInTable(type) : nullptr;
    timeTakenToSeverAllFood += elapsedSittingTime;
    elapsedSittingTime = 0.0f;
    if (spot == nullptr) {
        StartRoutine(EatFoodAfterFewSeconds(food, type));
        return;
    }
    Engine::Transform& item = food->transform();
    item.SetParent(spot->parent());
    // An item already within FoodOnSpotDistance of its spot is eaten without another jump.
    if (Engine::Vector3::Distance(item.position(), spot->position()) > FoodOnSpotDistance) {
        Engine::Ref<Customer> self(*this);
        MoveFoodToSpot(food->gameObject(), *spot, [self, food, type] {
            if (self) self->StartRoutine(self->EatFoodAfterFewSeconds(food, type));
        });
    } else {
        StartRoutine(EatFoodAfterFewSeconds(food, type));
    }
}

// Replaces the delivered item with the table's prop for its type and starts the prop's animation.
// The parameters are taken by value because the routine resumes after its caller has returned.
Engine::Routine Customer::EatFoodAfterFewSeconds(Engine::Ref<Food> food, FoodType type) {
    co_await Engine::Seconds(SeatedPauseSeconds);
    // The item left the registry when it was taken; eaten, it leaves play.
    if (food) world().Destroy(food->gameObject());
    Engine::Transform* spot = customerEatFoodAnimationsManager ? customerEatFoodAnimationsManager->GetPreplacedFoodPosInTable(type) : nullptr;
    auto* prop = spot != nullptr ? spot->gameObject().GetComponent<FoodEatingAnimtionsTriggerer>() : nullptr;
    if (prop == nullptr) {
        Engine::Log::Error("Customer table has no prop for food type " + std::to_string(static_cast<int>(type)), name());
        // No animation will run here to end the bite, so it ends now; otherwise eating would stay
        // set and block every later item.
        DoneEatingFood();
        co_return;
    }
    spot->gameObject().SetActive(true);
    prop->TriggerFoodAnimation();
}

// Decides after each bite whether the visit goes on. Stacked food counts as more to come even when
// the order is already empty; beyond that a VIP goes by the item count and the others by the lines
// left. A VIP at 3 of 5 stays, one at 5 of 5 with an empty stack is done.
void Customer::DoneEatingFood() {
    std::erase_if(foodInStack, [](const Engine::Ref<Food>& food) { return !food; });
    const bool moreToCome = !foodInStack.empty() ||
                            (vipCustomer ? vipFoodAteCount < vipFoodRequiredCount
                                         : thisCustomersFoodOrder && !thisCustomersFoodOrder->foodOrders.empty());
    // Clearing eating is what lets the late update start the next item and the belt deliver again.
    if (moreToCome || servedAtSeat_) {
        eating = false;
        return;
    }
    eating = false;
    CustomerFullyServed();
}

void Customer::CustomerFullyServed() {
    // Both the last bite and the expired wait lead here; the flag keeps the reward and the leaving
    // from happening twice.
    if (servedAtSeat_) return;
    servedAtSeat_ = true;
    leavingSeat_ = true;
    if (vipCustomer) {
        OnCustomerLeave.Invoke(*this);
    } else {
        WithdrawOrder();
    }
    if (seat) {
        seat->MakeCustomerGetOutOfSeat();
    } else if (customerMover) {
        // With no seat to get up from, the mover is asked for the reward directly.
        customerMover->RewardFromCustomer(false);
    }
    if (vipEffect) vipEffect->SetActive(false);
    if (customerOrderUIManager && customerOrderUIManager->vipEatingBar) customerOrderUIManager->vipEatingBar->SetActive(false);
    canDoTimerCheck = false;
    RunOneShot(AfterEatingFoodFTUE);
    RemoveFromSpawner();
}

void Customer::PlaceOrder() {
    OrdersManger* orders = OrdersManger::Instance();
    if (orders == nullptr) {
        Engine::Log::Error("Customer.PlaceOrder without an order manager", name());
        return;
    }
    thisCustomersFoodOrder = orders->PLaceCustomerOrder(orderType, isFTUECustomer);
    if (customerOrderUIManager) customerOrderUIManager->ShowOrderUI(thisCustomersFoodOrder.get());
}

// Takes the order off the manager's dining list only; thisCustomersFoodOrder still refers to it
// afterwards.
void Customer::WithdrawOrder() {
    if (!thisCustomersFoodOrder) return;
    if (OrdersManger* orders = OrdersManger::Instance()) OrdersManger::RemoveOrder(orders->diningOrders, thisCustomersFoodOrder.get());
}

std::int32_t Customer::ItemsStillOrdered() const {
    std::int32_t total = 0;
    if (!thisCustomersFoodOrder) return 0;
    // A negative count adds 0, so it cannot cancel out other lines: 2, 3 and -1 give 5.
    for (const FoodOrder& line : thisCustomersFoodOrder->foodOrders) total += std::max(0, line.foodCount);
    return total;
}

FoodType Customer::DrinkType(const Engine::GameObject& drink) const {
    if (const Food* food = drink.GetComponent<Food>()) return food->foodType;
    // A bare object from a drink queue is that queue's machine's drink.
    const std::int32_t index = customerMover ? std::clamp(customerMover->drinkMachineIndex, 0, 2) : 0;
    // Relies on the three drink types following one another from Soda. Index 1 gives the type
    // after Soda, and an index of 7 is clamped to 2.
    return static_cast<FoodType>(static_cast<int>(FoodType::Soda) + index);
}

double Customer::DrinkCost(const Engine::GameObject& drink) const {
    const Food* food = drink.GetComponent<Food>();
    return food != nullptr ? food->costToMakeThisFood : 0.0;
}

bool Customer::WantsDrink(const Engine::GameObject& drink) const {
    if (!thisCustomersFoodOrder) return false;
    const FoodType type = DrinkType(drink);
    return std::any_of(thisCustomersFoodOrder->foodOrders.begin(), thisCustomersFoodOrder->foodOrders.end(),
                       [&](const FoodOrder& line) { return line.foodType == type && line.foodCount > 0; });
}

// Takes one drink from a machine, attaches it to the customer and lowers the matching order line.
// When that line is used up, a drink-only order with nothing left ends the visit after a delay,
// while a food-and-drink customer gives up the machine slot and moves to the waiting queue. If
// more of the drink is due, the wait starts again.
void Customer::GrabFoodFromDrinkMachine(Engine::GameObject* drink) {
    if (drink == nullptr) return;
    const FoodType type = DrinkType(*drink);
    if (Food* food = drink->GetComponent<Food>()) food->RemoveFoodFromFoodList();
    foodCost += DrinkCost(*drink);
    if (customerMover) {
        customerMover->PlayAnimation(CustomerAnimationStrings::Stand_With_Food, CrossFadeSeconds);
        customerMover->StopWaitingTime();
    }

    if (thisCustomersFoodOrder) {
        auto& lines = thisCustomersFoodOrder->foodOrders;
        // The index advances only when nothing was erased, since an erase moves the next line into
        // place i.
        for (std::size_t i = 0; i < lines.size();) {
            if (lines[i].foodType != type) {
                ++i;
                continue;
            }
            Engine::Transform& held = drink->transform();
            if (orderType == OrderType::OnlyDrink) {
                Engine::GameObject* point = nullptr;
                if (!stackPoints.empty()) {
                    // foodItemsCount is raised at the end of the method, so the first drink gets
                    // point 0. With three points, the third drink and all later ones share point
                    // 2.
                    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, foodItemsCount)), stackPoints.size() - 1);
                    point = stackPoints[index].Get();
                }
                held.SetParent(point != nullptr ? &point->transform() : &transform());
                Engine::Tweens::DOLocalJump(held, Engine::Vector3::zero(), DrinkJumpPower, 1, DrinkJumpSeconds);
            } else {
                held.SetParent(hand ? &hand->transform() : &transform());
                Engine::Tweens::DOLocalJump(held, DrinkHandPosition, DrinkJumpPower, 1, DrinkJumpSeconds);
                Engine::Tweens::DOLocalRotate(held, DrinkHandEuler, DrinkTurnSeconds);
            }
            // Set after the parenting, so that the scale of one is relative to the new parent.
            held.SetLocalScale(Engine::Vector3::one());
            myDrinks.emplace_back(*drink);
            lines[i].foodCount -= 1;

            if (lines[i].foodCount <= 0) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                if (orderType == OrderType::OnlyDrink && lines.empty()) {
                    // The customer may be gone when the delay ends, hence the checked reference.
                    Engine::Ref<Customer> self(*this);
                    AfterRealSeconds(DrinkDelayRealSeconds, [self] {
                        if (!self) return;
                        self->DrinkCustomerFullyServed();
                        if (self->customerOrderUIManager) self->customerOrderUIManager->OpenOrCloseOrderUI(false);
                    });
                } else if (orderType == OrderType::FoodAndDrink && customerMover) {
                    // Read before the customer moves on and captured by value, so the delayed
                    // rearranging does not need the customer any more.
                    const std::int32_t queue = customerMover->drinkMachineIndex;
                    customerMover->FreeCurrentSlot();
                    AfterRealSeconds(DrinkDelayRealSeconds, [queue] {
                        if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->RearrangeDrinkMachineQueue(queue);
                    });
                    customerMover->GetAndMoveToWaitingQueueSlot();
                }
            } else {
                if (customerMover) customerMover->StartWaitingTime();
                ++i;
            }
        }
    }
    if (customerOrderUIManager) customerOrderUIManager->ShowOrderUI(thisCustomersFoodOrder.get());
    ++foodItemsCount;
}

// Ends a drink-only visit: the slot is freed, the order withdrawn and the reward requested at
// once, while the queue closes up only after a further delay.
void Customer::DrinkCustomerFullyServed() {
    std::int32_t queue = 0;
    if (customerMover) {
        // Kept in a local so that the delayed call does not depend on this customer; without a
        // mover, queue 0 is used.
        queue = customerMover->drinkMachineIndex;
        customerMover->FreeCurrentSlot();
    }
    WithdrawOrder();
    if (customerMover) customerMover->RewardFromCustomer(true);
    AfterRealSeconds(DrinkDelayRealSeconds, [queue] {
        if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->RearrangeDrinkMachineQueue(queue);
    });
    canDoTimerCheck = false;
    RemoveFromSpawner();
}

void Customer::CalculateTotalTimeForServeAllDrinks() {
    std::int32_t drinks = 0;
    if (thisCustomersFoodOrder) {
        for (const FoodOrder& line : thisCustomersFoodOrder->foodOrders) {
            if (IsDrinkType(line.foodType)) drinks += std::max(0, line.foodCount);
        }
    }
    // With a slot wait of 10, lines of 2 and 1 drinks beside a food line add 10 * 3 = 30.
    totalTimeforSeverAllFood += waitingTimeForDrinkMachineSlot * static_cast<float>(drinks);
}

void Customer::ReleaseDrinkObjectToPool() {
    std::erase_if(myDrinks, [](const Engine::Ref<Engine::GameObject>& drink) { return !drink; });
    if (myDrinks.empty()) return;
    const FoodType first = DrinkType(*myDrinks.front());
    // The first drink picks the pool for all of them, and any type other than Milkshake or Coffee
    // goes to SodaPool.
    const int pool = first == FoodType::Milkshake ? MilkshakePool : first == FoodType::Coffee ? CoffeePool : SodaPool;
    while (!myDrinks.empty()) {
        Engine::Ref<Engine::GameObject> drink = myDrinks.back();
        myDrinks.pop_back();
        if (drink) CustomerHooks::ReleaseToPool(pool, *drink);
    }
}

void Customer::MakeCustomerVip() {
    vipCustomer = true;
    if (vipEffect) vipEffect->SetActive(true);
    if (customerOrderUIManager && customerOrderUIManager->vipUiCanvas) customerOrderUIManager->vipUiCanvas->SetActive(true);
}

void Customer::VipCustomerAccepted() {
    // Set before the event, so that its listeners already see the order as accepted and
    // CheckCanClickOnVip turns down further taps.
    IsOrderAccepted = true;
    AfterOrderAccepted.Invoke(*this);
    if (vipEffect) vipEffect->SetActive(false);
    // Makes up for the step StartConsumingFood leaves out for a VIP; no order is passed, only the
    // VIP flag.
    if (seat) seat->PlaceOdrderInSeat(nullptr, true);
    if (customerOrderUIManager && customerOrderUIManager->vipEatingBar) customerOrderUIManager->vipEatingBar->SetActive(true);
}

void Customer::CheckCanClickOnVip() {
    // A tap counts only while the VIP's wait timer runs and the offer is still open; a pointer
    // over the UI is ignored.
    if (CustomerHooks::PointerOverUI() || !vipCustomer || !canDoTimerCheck || IsOrderAccepted) return;
    VipClicked();
}

// Only opens the offer; the order counts as accepted once VipCustomerAccepted is called.
void Customer::VipClicked() {
    CustomerHooks::OpenVipCustomerRvPopup(*this);
    CustomerHooks::PlayLightVibration();
    RunOneShot(AfterTappingVipFTUE);
}

}  // namespace Game
