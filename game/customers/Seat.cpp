/*
 * Runs one seat through a visit with chained tweens, where a step that must wait starts when the
 * tween before it completes. A customer is turned in and seated, the detector passes food to them,
 * and their packaging jumps onto a stack. Leaving goes from MakeCustomerGetOutOfSeat through
 * StandUp to GotUp, which asks for the reward and hands the stack to the trash marker. Since time
 * passes between steps, the callbacks hold references and test them again before use. The seat
 * becomes free when both the customer and the trash stack are gone.
 */
#include "game/customers/Seat.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimationStrings.h"
#include "game/customers/CustomerFoodGrabCollider.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/TrashCollectButton.h"
#include "game/customers/TrashStack.h"
#include "game/kitchen/FoodEatingAnimtionsTriggerer.h"

namespace Game {
namespace {

const char* const VipTags[] = {"Burger", "Fries", "Drink", "Donut", "Pizza", "Burrito", "Tacos"};

Engine::Vector3 ChairOpenEuler() { return {0.0f, Seat::ChairOpenYaw, 0.0f}; }

// The point the next piece lands on: the top of the stack's last piece, or
// the table's trash point for the first.
Engine::Transform& StackTarget(const TrashStack& stack, Engine::Transform& first) {
    // Searches from the newest piece and skips destroyed ones, so the next piece still lands on
    // something present.
    for (auto it = stack.trashInThisStack.rbegin(); it != stack.trashInThisStack.rend(); ++it) {
        if (!*it) continue;
        const auto* prop = (*it)->GetComponent<FoodEatingAnimtionsTriggerer>();
        if (prop != nullptr && prop->topStackPoint) return *prop->topStackPoint;
        return (*it)->transform();
    }
    return first;
}

}  // namespace

void Seat::Awake() {
    // The later closing turns end at this rotation, so it must be read before the chair is first
    // opened.
    if (customerAndSeat) restRotation_ = customerAndSeat->transform().localRotation();
}

bool Seat::IsComplete() const {
    return customerFoodGrabCollider && customerAndSeat && customerSittingSpot && customerSeatTargetPos && trashStackPos;
}

bool Seat::IsFree() const {
    // Customer and stack are tested separately because a stack outlasts its customer: GotUp clears
    // the customer, and the stack stays until ClearAfterTrashTaken.
    return IsComplete() && gameObject().activeInHierarchy() && !customerInThisSeat && !trashStack;
}

std::optional<std::string> Seat::GetFoodTagWithFoodType(FoodType foodType) {
    switch (foodType) {
        case FoodType::Burger: return "Burger";
        case FoodType::Fries: return "Fries";
        case FoodType::Chicken: return "Drink";
        case FoodType::Donut: return "Donut";
        case FoodType::Pizza: return "Pizza";
        case FoodType::Burrito: return "Burrito";
        case FoodType::Tacos: return "Tacos";
        default: return std::nullopt;
    }
}

void Seat::PlaceOdrderInSeat(const Order* order, bool vipCustomer) {
    if (!customerFoodGrabCollider) return;
    CustomerFoodGrabCollider& detector = *customerFoodGrabCollider;
    std::vector<std::string>& tags = detector.foodTagsToDetect;
    // A VIP's list replaces what was there, while an order's tags are added to it. One tag stands
    // for one item: two burgers and one fries give Burger, Burger, Fries.
    if (vipCustomer) {
        tags.assign(std::begin(VipTags), std::end(VipTags));
    } else if (order != nullptr) {
        for (const FoodOrder& line : order->foodOrders) {
            // A type without a tag adds empty strings, so the number of tags added still equals
            // the item count.
            const std::string tag = GetFoodTagWithFoodType(line.foodType).value_or(std::string());
            for (std::int32_t i = 0; i < line.foodCount; ++i) tags.push_back(tag);
        }
    }
    detector.gameObject().SetActive(true);
    detector.EnableCollider();
}

void Seat::FoodDetected(Engine::GameObject& food) {
    if (Customer* customer = customerInThisSeat.Get()) customer->GrabFoodFromConveyorBeltToStack(&food);
}

void Seat::MakeCustomerSitOnTheSeat() {
    if (!IsComplete() || !customerInThisSeat) return;
    Engine::Ref<Seat> self(*this);
    Engine::Ref<Customer> customer = customerInThisSeat;
    Engine::Tweens::DOLocalRotate(customerAndSeat->transform(), ChairOpenEuler(), ChairTurnSeconds).OnComplete([self, customer] {
        if (!self || !customer || !self->customerSittingSpot) return;
        Engine::Transform& body = customer->transform();
        // Parented first, so that local zero and identity mean the sitting spot's own position and
        // rotation.
        body.SetParent(&self->customerSittingSpot->transform());
        Engine::Tweens::DOLocalMove(body, Engine::Vector3::zero(), SitMoveSeconds);
        Engine::Tweens::DOLocalRotateQuaternion(body, Engine::Quaternion::identity(), SitTurnSeconds);
        if (customer->customerMover) customer->customerMover->PlayAnimation(CustomerAnimationStrings::Sit_On_Chair, CrossFadeSeconds);
    });
}

// Closes the chair that MakeCustomerSitOnTheSeat opened; the customer's next step waits until the
// turn is complete.
void Seat::CustomerSeated() {
    if (!customerAndSeat) return;
    Engine::Ref<Customer> customer = customerInThisSeat;
    Engine::Tweens::DOLocalRotateQuaternion(customerAndSeat->transform(), restRotation_, ChairTurnSeconds).OnComplete([customer] {
        if (customer) customer->AfterSittingOnSeat();
    });
}

void Seat::LeaveTrash(Engine::GameObject& trash) {
    if (!customerInThisSeat || !trashStackPos) {
        // Nobody to leave it for: the piece would open a stack no cleaner is sent to.
        world().Destroy(trash);
        return;
    }
    Engine::Transform* target = &trashStackPos->transform();
    if (!trashStack) {
        Engine::Transform& place = trashStackPos->transform();
        // The holder shares the parent and local placement of the trash point, so the first piece
        // lands at the stack's origin.
        Engine::GameObject& holder = world().CreateGameObject(TrashStack::ObjectName, place.parent());
        holder.transform().SetLocalPosition(place.localPosition());
        holder.transform().SetLocalRotation(place.localRotation());
        TrashStack& stack = holder.AddComponent<TrashStack>();
        stack.seat = *this;
        trashStack = stack;
    } else {
        // Looked up before the new piece joins the list, or it would be chosen as its own landing
        // point.
        target = &StackTarget(*trashStack, *target);
    }
    TrashStack& stack = *trashStack;
    Engine::Transform& piece = trash.transform();
    piece.SetParent(&stack.transform());
    // Counted in the stack at once, but in trashInThisSeat only after landing.
    stack.trashInThisStack.emplace_back(trash);

    Engine::Ref<Seat> self(*this);
    Engine::Ref<Engine::GameObject> landed(trash);
    Engine::Tweens::DOJump(piece, target->position(), TrashJumpPower, 1, TrashJumpSeconds).OnComplete([self, landed] {
        if (self && landed) self->trashInThisSeat.push_back(landed);
    });
    Engine::Tweens::DORotateQuaternion(piece, target->rotation(), TrashTurnSeconds);
}

void Seat::MakeCustomerGetOutOfSeat() {
    // Disarmed first, even when no customer is left to stand up.
    if (customerFoodGrabCollider) customerFoodGrabCollider->Disarm();
    Engine::Ref<Customer> customer = customerInThisSeat;
    if (!customer) return;
    if (!customerAndSeat) {
        StandUp(customer);
        return;
    }
    Engine::Ref<Seat> self(*this);
    Engine::Tweens::DOLocalRotate(customerAndSeat->transform(), ChairOpenEuler(), ChairTurnSeconds).OnComplete([self, customer] {
        if (self) self->StandUp(customer);
    });
}

void Seat::StandUp(Engine::Ref<Customer> customer) {
    if (!customer) return;
    Engine::Transform& body = customer->transform();
    body.SetParent(nullptr);
    if (customer->customerMover) customer->customerMover->canCheckSpeed = true;
    // The stink effect is chosen by the oldest piece; Burger is used when that piece is gone or
    // carries no food type.
    if (customer->foodItemsCount > 0 && trashStack && !trashStack->trashInThisStack.empty()) {
        FoodType first = FoodType::Burger;
        if (const Engine::Ref<Engine::GameObject>& piece = trashStack->trashInThisStack.front(); piece) {
            if (const auto* prop = piece->GetComponent<FoodEatingAnimtionsTriggerer>()) first = prop->foodType;
        }
        trashStack->InstantiateStinkEffectOnTrash(static_cast<std::int32_t>(first));
    }
    // Only the seat's own list is emptied; the stack keeps its pieces for the cleaner.
    trashInThisSeat.clear();
    if (!customerSeatTargetPos) {
        GotUp(customer);
        return;
    }
    Engine::Ref<Seat> self(*this);
    Engine::Tweens::DOMove(body, customerSeatTargetPos->transform().position(), StandUpSeconds).OnComplete([self, customer] {
        if (self) self->GotUp(customer);
    });
}

void Seat::GotUp(Engine::Ref<Customer> customer) {
    if (customerAndSeat) Engine::Tweens::DOLocalRotateQuaternion(customerAndSeat->transform(), restRotation_, ChairTurnSeconds);
    if (customer && customer->customerMover) customer->customerMover->RewardFromCustomer(false);
    if (trashStack) {
        // The food cost is read while the customer is still at hand; a customer destroyed during
        // the move leaves a cost of 0.
        trashStack->costOfFoodInThisStack = customer ? static_cast<float>(customer->foodCost) : 0.0f;
        if (trashCollectButton) {
            // Switching off first makes an already active marker go through activation again.
            trashCollectButton->gameObject().SetActive(false);
            trashCollectButton->gameObject().SetActive(true);
            trashCollectButton->TriggerCollectTrash();
        } else {
            Engine::Log::Error("Seat without a trash marker: its stack is not queued for the cleaners", name());
        }
    }
    // Both ends of the link are cut, yet IsFree stays false while a stack remains.
    customerInThisSeat = nullptr;
    if (customer) customer->seat = nullptr;
    // A seat left without trash is free now: let the waiting area move on.
    if (!trashStack) {
        if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->RearrangeSeatQueue();
    }
}

// Everything is cleared before the queue is rearranged, so the seat can already count as free when
// the waiting area looks for one.
void Seat::ClearAfterTrashTaken() {
    customerInThisSeat = nullptr;
    trashStack = nullptr;
    trashInThisSeat.clear();
    if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->RearrangeSeatQueue();
}

}  // namespace Game
