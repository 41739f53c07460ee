/*
 * Walks a customer through kiosk queue, waiting place, optional drink machine, seat and exit, with
 * flags as its state. A walk sets `destination` and a canCheckIfReached flag; PerformUpdate, run
 * by the shared customer update, measures the distance and starts the next step on arrival. A
 * queue place is held by two references, currentQueuArrowSlot here and customerInThisSlot on the
 * slot, which TakeSlot and FreeCurrentSlot keep in step. elapsedWaitTime serves both the waiting
 * area and the drink machine and feeds the service time that ScheduleRating passes on.
 */
#include "game/customers/CustomerMover.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/save/StoredCount.h"
#include "game/customers/AnimationDetector.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimationStrings.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/CustomerUpdater.h"
#include "game/customers/DrinkMachineQueue.h"
#include "game/customers/OneShotAction.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/ParkingManager.h"
#include "game/customers/RatingSystemManager.h"
#include "game/customers/Seat.h"
#include "game/customers/SeatsManager.h"
#include "game/kitchen/QueueArrowSlot.h"

#include <algorithm>

namespace Game {
namespace {

// Returns -1 for a slot that is not in the list, so callers test for `>= 0` before they compare
// positions.
std::ptrdiff_t IndexOf(const std::vector<Engine::Ref<QueueArrowSlot>>& slots, const QueueArrowSlot* slot) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].Get() == slot) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool IsKioskPlace(const QueueArrowSlot& slot) { return slot.orderMachineSlot || slot.finalOrderMachineSlot; }

}  // namespace

void CustomerMover::Start() {
    if (!customerQueueManager) customerQueueManager = CustomerQueueManager::Instance();
    if (!seatsManager) seatsManager = SeatsManager::Instance();
    if (!customer) customer = GetComponent<Customer>();
    if (!navMeshAgent) navMeshAgent = GetComponent<Engine::NavAgent>();
    if (!animator) {
        if (auto* detector = GetComponentInChildren<AnimationDetector>(); detector != nullptr) {
            animator = detector->animator ? detector->animator : detector->GetComponent<Engine::Animator>();
        } else {
            animator = GetComponentInChildren<Engine::Animator>();
        }
    }
    canCheckSpeed = true;
    if (!customer) return;
    // The tutorial VIP is tested first because the plain VIP test below would match it too.
    if (customer->vipCustomer && customer->isFTUECustomer) {
        GetVipFTUESlot();
    } else if (customer->vipCustomer) {
        // A VIP starts in the waiting area and so never passes through the kiosk routine that
        // places an order for the others.
        GetAndMoveToWaitingQueueSlot();
    } else {
        GetSlotInOrderMachineQueue();
    }
}

void CustomerMover::OnEnable() {
    // The guard keeps one subscription per mover; a second one would run the wait timer twice per
    // update.
    if (!update_.Connected()) update_ = CustomerUpdater::customerUpdate.Subscribe([this] { PerformUpdate(); });
}

void CustomerMover::OnDisable() { update_.Reset(); }

// A customer can be destroyed without reaching the exit, so its place and its pending entry are
// given up here as well.
void CustomerMover::OnDestroy() {
    update_.Reset();
    FreeCurrentSlot();
    if (customerQueueManager) customerQueueManager->RemovePendingWaitingCustomer(*this);
}

void CustomerMover::WalkTo(Engine::Vector3 point) {
    if (navMeshAgent && navMeshAgent->enabled()) {
        navMeshAgent->SetIsStopped(false);
        navMeshAgent->SetDestination(point);
    }
    // Recorded even when the agent is missing or disabled, because the arrival checks measure
    // against this point and not against the agent.
    destination = point;
}

void CustomerMover::StopAgent() {
    if (!navMeshAgent || !navMeshAgent->enabled()) return;
    // The old target is replaced by the current position, so an agent that is resumed later does
    // not carry on to the previous place.
    navMeshAgent->SetDestination(transform().position());
    navMeshAgent->SetIsStopped(true);
}

void CustomerMover::FreeCurrentSlot() {
    // Only the occupant frees a place: a stale reference must not clear
    // another customer's.
    if (QueueArrowSlot* slot = currentQueuArrowSlot.Get(); slot != nullptr && slot->customerInThisSlot == this) {
        slot->customerInThisSlot = nullptr;
    }
    currentQueuArrowSlot = nullptr;
}

// Overwrites currentQueuArrowSlot without freeing it. A caller that still holds a place has to run
// FreeCurrentSlot first, or the old slot would go on naming this customer as its occupant.
void CustomerMover::TakeSlot(QueueArrowSlot& slot) {
    currentQueuArrowSlot = slot;
    slot.customerInThisSlot = *this;
    WalkTo(slot.transform().position());
    canCheckIfReachedQueueSlot = true;
}

void CustomerMover::PerformUpdate() {
    const Engine::Vector3 here = transform().position();
    // The flag is cleared before the arrival step runs, so each walk is answered once although the
    // customer stays within the distance.
    if (canCheckIfReachedSeat && Engine::Vector3::Distance(here, destination) < SeatArrivalDistance) {
        canCheckIfReachedSeat = false;
        SitOnSeat();
        canDoTimerCheck = false;
    }
    if (canCheckIfReachedOut && Engine::Vector3::Distance(here, destination) < ExitArrivalDistance) {
        canCheckIfReachedOut = false;
        OnReachedExit();
        // OnReachedExit has deactivated and destroyed the object, so nothing below may run on it.
        return;
    }
    if (canCheckIfReachedQueueSlot && Engine::Vector3::Distance(here, destination) < SlotArrivalDistance) {
        canCheckIfReachedQueueSlot = false;
        StopAgent();
        if (currentQueuArrowSlot) OnReachedQueueSlot();
    }
    ManageAnimations();
    // Tutorial customers skip the timer altogether and so never give up their place in the waiting
    // area.
    if (canDoTimerCheck && customer && !customer->isFTUECustomer) HandleWaitTime();
}

// The slot's flags are tested independently, so one place can run several of these blocks. The
// caller has made sure that a slot is held.
void CustomerMover::OnReachedQueueSlot() {
    QueueArrowSlot& slot = *currentQueuArrowSlot;
    Engine::Tweens::DORotateQuaternion(transform(), slot.transform().rotation(), TurnSeconds);
    if (slot.orderMachineSlot) {
        isReachedToMachineSlot = true;
        if (OrderAndPayMachineManager* kiosks = OrderAndPayMachineManager::Instance()) kiosks->CheckQueueFull();
    }
    if (slot.finalOrderMachineSlot) CheckCanOrder();
    if (slot.finalSeatSlot) {
        canDoTimerCheck = true;
        tempQueueSlotWaitingTime = seatQueueSlotWaitingTime;
        if (customer && !customer->isFTUECustomer && customer->customerOrderUIManager && customer->customerOrderUIManager->emojiBarUi) {
            customer->customerOrderUIManager->emojiBarUi->SetActive(true);
        }
        // A random delay before the first attempt to change places, so that customers who arrive
        // together do not all move at the same moment.
        elapsedRoamingTime = world().random().Range(RoamMinSeconds, RoamMaxSeconds);
    }
    if (slot.drinkMachineSlot && slot.finalDrinkMachineSlot && customer) {
        Engine::Log::Info("Reached To Drink Mahcine Final Slot", name());
        if (customer->customerOrderUIManager && customer->customerOrderUIManager->emojiBarUi) {
            customer->customerOrderUIManager->emojiBarUi->SetActive(true);
        }
        StartWaitingTime();
        // Adds the waiting-area allowance once: with a total of 30 and an allowance of 20 the
        // total becomes 50, and since the allowance is zeroed below, a repeated arrival adds
        // nothing.
        customer->totalTimeforSeverAllFood += tempQueueSlotWaitingTime;
        customer->CalculateTotalTimeForServeAllDrinks();
        tempQueueSlotWaitingTime = 0.0f;
        isReachedToDrinkMachineSlot = true;
        const std::int32_t queue = GetDrinkOrderType();
        // GetDrinkOrderType can answer NoDrinkQueue, so the range is checked before the value
        // becomes an array index.
        if (customerQueueManager && queue >= 0 && queue < CustomerQueueManager::DrinkQueueCount) {
            if (DrinkMachineQueue* drinks = customerQueueManager->drinkMachineQueues[static_cast<std::size_t>(queue)].Get()) {
                drinks->GiveOrderToCustomer();
            }
        }
    }
}

void CustomerMover::ManageAnimations() {
    if (!gameObject().activeInHierarchy() || !canCheckSpeed) {
        // Forgetting the state makes the next permitted update start its animation again, even
        // when it is the one that ran before the pause.
        currentState = 0;
        return;
    }
    // Compares squared speeds, which saves a square root; MovingSpeedSqr therefore has to be a
    // squared value too.
    const bool moving = navMeshAgent && navMeshAgent->velocity().sqrMagnitude() > MovingSpeedSqr;
    const bool drinks = customer && !customer->myDrinks.empty();
    const int state = drinks ? (moving ? CustomerAnimationStrings::Walk_With_Drink : CustomerAnimationStrings::Stand_With_Drink)
                             : (moving ? CustomerAnimationStrings::Walking : CustomerAnimationStrings::Stand_Idle);
    // Fades only on a change. Starting the same fade at each update would keep restarting the
    // clip.
    if (state == currentState) return;
    currentState = state;
    if (animator) animator->CrossFade(state, CrossFadeSeconds);
}

void CustomerMover::PlayAnimation(int clipNameHash, float transitionTime) {
    PlayAnimation(clipNameHash, transitionTime, Engine::AnimatorStateMachine::kContinue);
}

void CustomerMover::PlayAnimation(int clipNameHash, float transitionTime, float normalizedTime) {
    // Takes the animator away from ManageAnimations, which would otherwise fade back to standing
    // or walking at the next update. The pose holds until some step sets canCheckSpeed again, as
    // the order routine and MakeCustomerMoveOut do.
    canCheckSpeed = false;
    currentState = 0;
    if (animator) animator->CrossFade(clipNameHash, transitionTime, normalizedTime);
}

void CustomerMover::SitOnSeat() {
    StopAgent();
    // Comes after StopAgent, which ignores a disabled agent. The agent then stays off while the
    // customer sits, until MakeCustomerMoveOut enables it.
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    Seat* seat = customer ? customer->seat.Get() : nullptr;
    if (seat == nullptr) {
        // The seat left play on the way: nothing to sit on, so the customer goes.
        Engine::Log::Error("Customer reached a seat that is gone", name());
        if (customer) customer->CustomerFullyServed();
        return;
    }
    seat->MakeCustomerSitOnTheSeat();
}

// Moves the customer forward in the kiosk queue, or gives it a first place. An offer that would
// mean a step back is declined, and the held place is freed only once the new one is accepted.
void CustomerMover::GetSlotInOrderMachineQueue() {
    if (!customerQueueManager) return;
    QueueArrowSlot* current = currentQueuArrowSlot.Get();
    QueueArrowSlot* offered = customerQueueManager->GetAvailableSlotInOrderMachineQueue(current);
    if (offered == nullptr || offered == current) return;
    if (current != nullptr) {
        if (IsKioskPlace(*current)) {
            // A customer already at a kiosk moves only to another kiosk place, never back to the
            // queue outside.
            if (!IsKioskPlace(*offered)) return;
        } else {
            const auto& outside = customerQueueManager->outsideQueueArrowSlots;
            const std::ptrdiff_t mine = IndexOf(outside, current);
            const std::ptrdiff_t theirs = IndexOf(outside, offered);
            // A lower index is nearer the front: from 2, an offer of 4 is declined and an offer of
            // 1 accepted. A kiosk place that is not in the outside list gives -1 and is accepted.
            if (theirs >= 0 && mine >= 0 && mine < theirs) return;
        }
        FreeCurrentSlot();
    }
    TakeSlot(*offered);
}

void CustomerMover::CheckCanOrder() {
    // When the tutorial takes the customer, the order routine is not started here and the customer
    // stays at the kiosk.
    if (CustomerHooks::MachineUnlockTutorialTakes(*this)) {
        CustomerHooks::CheckForFTUETrigger();
        return;
    }
    StartRoutine(DoOrderInOrderMachine());
    CustomerHooks::CheckForFTUETrigger();
}

// Finds the kiosk that owns the held place, waits out its progress bar, then places the order and
// moves on. Without a matching kiosk the onboarding duration is used, so the order still
// completes.
Engine::Routine CustomerMover::DoOrderInOrderMachine() {
    OrderAndPayMachine* kiosk = nullptr;
    if (customerQueueManager && currentQueuArrowSlot) {
        for (const Engine::Ref<OrderAndPayMachine>& candidate : customerQueueManager->orderAndPayMachines) {
            if (candidate && IndexOf(candidate->queueArrowSlots, currentQueuArrowSlot.Get()) >= 0) {
                kiosk = candidate.Get();
                break;
            }
        }
    }
    const float seconds = kiosk != nullptr ? kiosk->ActiveProgressBar() : OrderAndPayMachineManager::OnboardingProcessSeconds;
    PlayAnimation(CustomerAnimationStrings::GetRandomOrderState(world().random().Range(0, 3)), CrossFadeSeconds);
    co_await Engine::Seconds(seconds);

    isReachedToMachineSlot = false;
    // Gives the animator back to ManageAnimations, which PlayAnimation had shut out for the
    // ordering pose.
    canCheckSpeed = true;
    if (customer) customer->PlaceOrder();
    GetAndMoveToWaitingQueueSlot();
    // Runs after the move, because a successful move frees the kiosk place; done earlier, the
    // rearrangement would still find this customer there.
    if (customerQueueManager) customerQueueManager->RearrangeOrderMachineQueue();
    if (moneyBurstEffect) moneyBurstEffect->Play();
    if (customer && customer->isFTUECustomer) RunOneShot(AfterOrderFoodDoneFTUE);
}

void CustomerMover::GetAndMoveToWaitingQueueSlot() {
    // Serves both the first walk into the waiting area and the later roaming within it. Once
    // reachedDestinationNearToSeat is set the customer no longer changes places.
    if (reachedDestinationNearToSeat || !customerQueueManager) return;
    QueueArrowSlot* slot = customerQueueManager->GetAvailableSlotInQueue();
    if (slot == nullptr) {
        // No room: one that stands outside the waiting area waits for a place
        // at the next beats instead of being forgotten.
        const bool inWaitingArea = IndexOf(customerQueueManager->seatQueueArrowSlots, currentQueuArrowSlot.Get()) >= 0;
        if (!inWaitingArea) customerQueueManager->AddPendingWaitingCustomer(*this);
        return;
    }
    // Reached only with a place in hand, so the customer leaves the pending list here and cannot
    // be given a second place from it.
    customerQueueManager->RemovePendingWaitingCustomer(*this);
    FreeCurrentSlot();
    canCheckSpeed = true;
    TakeSlot(*slot);
}

void CustomerMover::HandleWaitTime() {
    const float dt = world().time().deltaTime();
    elapsedWaitTime += dt;
    if (customer && customer->customerOrderUIManager) customer->customerOrderUIManager->UpdateEmojiBar(elapsedWaitTime, seatQueueSlotWaitingTime);
    if (customer && customer->seat) canDoTimerCheck = false;
    if (elapsedWaitTime >= seatQueueSlotWaitingTime) {
        canDoTimerCheck = false;
        LeaveFromQueue();
        return;
    }
    elapsedRoamingTime -= dt;
    // The flag is tested again because the seat check above may have cleared it during this same
    // call; a customer with a seat must not roam.
    if (elapsedRoamingTime <= 0.0f && canDoTimerCheck) {
        elapsedRoamingTime = world().random().Range(RoamMinSeconds, RoamMaxSeconds);
        GetAndMoveToWaitingQueueSlot();
    }
}

void CustomerMover::LeaveFromQueue() {
    // Freed before RearrangeSeatQueue below, so that those behind can move up into the place.
    FreeCurrentSlot();
    if (customerQueueManager) customerQueueManager->RemovePendingWaitingCustomer(*this);
    if (customer) {
        customer->WithdrawOrder();
        // The wait counts against the service, so a give-up is not rated as served.
        customer->timeTakenToSeverAllFood += elapsedWaitTime;
    }
    if (customerQueueManager) customerQueueManager->RearrangeSeatQueue();
    MakeCustomerMoveOut(false);
    if (customer) {
        if (customer->orderUI) customer->orderUI->SetActive(false);
        if (customer->emojiUI) customer->emojiUI->SetActive(true);
    }
}

// Decides the next stop from the order: food only, or drinks already in hand, leads to a seat;
// otherwise the drink machine comes first.
void CustomerMover::DecideMovementFromWaitingSlot() {
    if (!customer) return;
    if (customer->orderType == OrderType::OnlyFood || !customer->myDrinks.empty()) {
        GetSeatAndMoveToSeat();
    } else {
        GetAndMoveToDrinkMachineSlot();
    }
}

// Reserves a seat and starts the walk to it. A false result leaves the held queue place and the
// timer as they were, so the attempt can be repeated later.
bool CustomerMover::GetSeatAndMoveToSeat() {
    if (girlFtueCustomer || !customer) return false;
    if (!seatsManager) seatsManager = SeatsManager::Instance();
    Seat* seat = seatsManager ? seatsManager->GetAvailableSeat() : nullptr;
    if (seat == nullptr) return false;

    // Read before FreeCurrentSlot clears the reference; afterwards it could no longer be told
    // whether the customer came from a waiting place.
    const QueueArrowSlot* held = currentQueuArrowSlot.Get();
    const bool fromWaitingPlace = held != nullptr && held->finalSeatSlot;
    FreeCurrentSlot();
    if (customerQueueManager) customerQueueManager->RemovePendingWaitingCustomer(*this);
    if (fromWaitingPlace) {
        if (customer->orderUI) customer->orderUI->SetActive(true);
        if (customer->emojiUI) customer->emojiUI->SetActive(false);
        canDoTimerCheck = false;
    }
    canCheckSpeed = true;
    // Customer and seat are linked both ways when the walk starts, not on arrival; SitOnSeat later
    // finds the seat through this link.
    seat->customerInThisSeat = *customer;
    customer->seat = *seat;
    if (seat->customerSeatTargetPos) WalkTo(seat->customerSeatTargetPos->transform().position());
    canCheckIfReachedSeat = true;
    if (customerQueueManager) customerQueueManager->RearrangeSeatQueue();
    canDoTimerCheck = false;
    customer->timeTakenToSeverAllFood = elapsedWaitTime;
    elapsedWaitTime = 0.0f;
    if (customer->vipCustomer && customer->isFTUECustomer) RunOneShot(AfterGettingSeatFTUE);
    return true;
}

// A food-only order may sit at once, food with drink needs the drinks in hand, and any other order
// type gives false.
bool CustomerMover::CanSitOnSeat() const {
    if (!customer) return false;
    return customer->orderType == OrderType::OnlyFood ||
           (customer->orderType == OrderType::FoodAndDrink && !customer->myDrinks.empty());
}

// Turns the first order line into an index of drinkMachineQueues: soda 0, coffee 1, any other type
// 2. Later lines are not read, and a missing or empty order gives NoDrinkQueue.
std::int32_t CustomerMover::GetDrinkOrderType() const {
    if (!customer || !customer->thisCustomersFoodOrder || customer->thisCustomersFoodOrder->foodOrders.empty()) return NoDrinkQueue;
    switch (customer->thisCustomersFoodOrder->foodOrders.front().foodType) {
        case FoodType::Soda: return 0;
        case FoodType::Coffee: return 1;
        default: return 2;
    }
}

void CustomerMover::GetAndMoveToDrinkMachineSlot() {
    if (!customerQueueManager) return;
    drinkMachineIndex = GetDrinkOrderType();
    QueueArrowSlot* slot = customerQueueManager->GetAvailableSlotInDrinkMachineQueue(drinkMachineIndex);
    // Leaves before anything has changed: without a free place the customer keeps its waiting
    // place and its timer goes on.
    if (slot == nullptr) return;
    canDoTimerCheck = false;
    FreeCurrentSlot();
    TakeSlot(*slot);
}

void CustomerMover::StartWaitingTime() {
    elapsedWaitTime = 0.0f;
    // Two routines at once would both add to elapsedWaitTime, and the patience would run out in
    // half the time.
    if (drinkPatience_.IsRunning()) StopRoutine(drinkPatience_);
    drinkPatience_ = StartRoutine(DrinkPatience());
}

Engine::Routine CustomerMover::DrinkPatience() {
    while (true) {
        co_await Engine::NextFrame();
        if (!customer) co_return;
        // Tested before the frame's time is added: with a limit of 10 s, a step from 9.9 to 10.1
        // is still shown on the bar and ends the wait one frame later.
        if (elapsedWaitTime >= customer->waitingTimeForDrinkMachineSlot) {
            // Cleared before the call below, so that a StopWaitingTime reached from there finds
            // nothing running and does not stop the routine it is called from.
            drinkPatience_ = {};
            customer->DrinkCustomerFullyServed();
            co_return;
        }
        elapsedWaitTime += world().time().deltaTime();
        if (customer->customerOrderUIManager) {
            customer->customerOrderUIManager->UpdateEmojiBar(elapsedWaitTime, customer->waitingTimeForDrinkMachineSlot);
        }
    }
}

void CustomerMover::StopWaitingTime() {
    // Without a running routine elapsedWaitTime may belong to the waiting area, so it is neither
    // booked nor reset. This also keeps a second call from adding the same wait twice.
    if (!drinkPatience_.IsRunning()) return;
    StopRoutine(drinkPatience_);
    drinkPatience_ = {};
    if (customer) customer->timeTakenToSeverAllFood += elapsedWaitTime;
    elapsedWaitTime = 0.0f;
}

void CustomerMover::RewardFromCustomer(bool isDrinkCustomer) {
    SaveDatasManager* save = SaveDatasManager::Instance();
    // A customer who received nothing leaves without cash, mission progress or a served count; the
    // state is saved all the same.
    if (!customer || customer->foodItemsCount <= 0) {
        MakeCustomerMoveOut(false);
        if (save != nullptr) save->TriggerSaveData();
        return;
    }
    if (isDrinkCustomer) {
        // The customer may be gone when the delay ends, so the call tests this reference instead
        // of using `this`.
        Engine::Ref<CustomerMover> self(*this);
        InvokeRealtime(DrinkLeaveRealSeconds, [self] {
            if (self) self->MakeCustomerMoveOut(true);
        });
    } else {
        PlayAnimation(CustomerAnimationStrings::Happy, CrossFadeSeconds);
    }
    if (moneyBurstEffect) moneyBurstEffect->Play();
    if (save != nullptr) {
        const float earning = ValuesCalculator::CalculateEarningWithPercentage(save->allSaveDatas.customerEarningDatas.earningDatas, false, false);
        // Pays per item received: an earning of 12.5 with 4 items gives 50, and the floating label
        // shows the same amount.
        const double amount = static_cast<double>(earning) * static_cast<double>(customer->foodItemsCount);
        if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(amount);
        CustomerDataManager* data = CustomerDataManager::Instance();
        if (data != nullptr) {
            data->CheckForServeCustomerMissions();
            data->CheckForReachCustomersMissions();
        }
        // A customer adds to one of the two counters, not to both: VIPs are kept apart from dining
        // customers.
        if (customer->vipCustomer) {
            StoredCount::Increase(save->allSaveDatas.vipCustomersServed);
            if (data != nullptr) data->CheckServeVipCustomersMissions();
        } else {
            StoredCount::Increase(save->allSaveDatas.diningcustomersServed);
        }
        if (cashRewardSound && CustomerHooks::SfxOn()) cashRewardSound->Play();
        const Engine::Vector3 anchor = moneyBurstEffect ? moneyBurstEffect->transform().position() : transform().position();
        CustomerHooks::ShowFloatingText("RewardCountText", anchor + Engine::Vector3{0.0f, FloatingTextHeight, 0.0f},
                                        "+$" + ValuesCalculator::GetFormattedEconomyValue(amount, true));
        save->TriggerSaveData();
    }
}

void CustomerMover::MakeCustomerMoveOut(bool isDrinkCustomer) {
    // Has to come before WalkTo, which gives no target to a disabled agent; sitting down had
    // switched it off.
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    if (isDrinkCustomer) {
        // PlayAnimation locks the carrying walk in, while the other branch leaves the choice of
        // animation to the walking speed.
        PlayAnimation(CustomerAnimationStrings::Walk_With_Food, CrossFadeSeconds);
    } else {
        canCheckSpeed = true;
    }
    // A VIP's departure is announced to subscribers; it is neither added to the normal customers
    // nor rated here.
    if (customer && customer->vipCustomer) {
        Customer::OnCustomerLeave.Invoke(*customer);
    } else {
        if (SaveDatasManager* save = SaveDatasManager::Instance()) StoredCount::Increase(save->allSaveDatas.totalNormalCustomers);
        ScheduleRating();
    }
    // The last fallback: with neither car nor exit point the target is where the customer stands,
    // so the next update counts it as arrived and removes it.
    Engine::Vector3 point = transform().position();
    bool toCar = false;
    // Bus customers skip the cars and go straight to an exit point.
    if (customer && !customer->isBusRvCustomers) {
        // The first parked car with a free place, not necessarily the one it came in.
        ParkingManager* park = ParkingManager::Instance();
        CustomerCar* car = park != nullptr ? park->GetCarWithEmptySeats() : nullptr;
        if (Engine::GameObject* door = car != nullptr ? car->GetPointsToTheCar() : nullptr) {
            customerCar = *car;
            point = door->transform().position();
            toCar = true;
        } else {
            // Without one the customer leaves by an exit point instead of standing still.
            CustomerSpawner* spawner = CustomerSpawner::Instance();
            // The flag sits on the spawner, which the customers share, so the warning appears once
            // and not for each one that leaves.
            if (spawner != nullptr && !spawner->noCarLogged) {
                spawner->noCarLogged = true;
                Engine::Log::Warning("No parked car with a free place; car customers leave by an exit point", name());
            }
        }
    }
    if (!toCar && !CustomerHooks::RandomExitPoint(point)) Engine::Log::Error("No exit point to leave by", name());
    WalkTo(point);
    RunOneShot(TriggerCleanerFTUE);
    canCheckIfReachedOut = true;
}

void CustomerMover::ScheduleRating() {
    RatingSystemManager* rating = RatingSystemManager::Instance();
    if (rating == nullptr || !customer) return;
    // Both times are taken now; the rating outlives a customer that reaches
    // its exit within the 6 s, and only the "+n" needs the customer.
    const bool tutorial = customer->isFTUECustomer;
    const bool receivedNothing = customer->foodItemsCount <= 0;
    // A tutorial customer is rated as 0 s taken out of 1 s, whatever its real times, and is not
    // reported as having received nothing.
    const float taken = tutorial ? 0.0f : customer->timeTakenToSeverAllFood;
    const float total = tutorial ? 1.0f : customer->totalTimeforSeverAllFood;
    Engine::Ref<CustomerMover> self(*this);
    rating->RateLater(RatingDelaySeconds, taken, total, !tutorial && receivedNothing, [self](std::int32_t stars) {
        if (!self) return;
        const Engine::Vector3 anchor = self->moneyBurstEffect ? self->moneyBurstEffect->transform().position() : self->transform().position();
        // Appended rather than prefixed: GCC 12 at -O3 warns falsely on the prefix form.
        std::string text = "+";
        text += std::to_string(stars);
        CustomerHooks::ShowFloatingText("rating", anchor + Engine::Vector3{0.0f, FloatingTextHeight, 0.0f}, text);
    });
}

void CustomerMover::OnReachedExit() {
    // The car is told before the reference is dropped, as the car can no longer be reached from
    // here afterwards.
    if (CustomerCar* car = customerCar.Get()) car->CheckAllCustomerReturned();
    customerCar = {};
    if (customer) customer->ReleaseDrinkObjectToPool();
    if (customer && customer->vipCustomer) {
        // Another VIP may spawn only once this one has reached the exit, not already when it gets
        // up.
        if (CustomerSpawner* spawner = CustomerSpawner::Instance()) spawner->canSpawnVip = true;
    }
    FreeCurrentSlot();
    gameObject().SetActive(false);
    // Taken off the spawner's books before the destruction, while the customer can still be passed
    // as a reference.
    if (CustomerSpawner* spawner = CustomerSpawner::Instance(); spawner != nullptr && customer) spawner->Remove(*customer);
    world().Destroy(gameObject());
}

// Takes the one place reserved for the tutorial VIP directly, without the manager's search for a
// free slot.
void CustomerMover::GetVipFTUESlot() {
    if (!customerQueueManager || !customerQueueManager->ftueVipQueueSlot) return;
    FreeCurrentSlot();
    TakeSlot(*customerQueueManager->ftueVipQueueSlot);
}

void CustomerMover::ShowDisguitedEmoji() {
    // The emoji's own active flag marks the work as done, so repeated calls do not start the
    // cleaner tutorial again while it is shown.
    if (!disguistedEmoji || disguistedEmoji->gameObject().activeSelf()) return;
    disguistedEmoji->gameObject().SetActive(true);
    RunOneShot(TriggerCleanerFTUE);
    if (customer && customer->orderUI) customer->orderUI->SetActive(false);
}

}  // namespace Game
