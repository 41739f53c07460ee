/*
 * Takes ordered items off the carousel for the customer of one seat when their tag matches an
 * entry of foodTagsToDetect. A match is cut loose from its mover and tweens and handed to the
 * seat, then the volume stays off for ReenableSeconds. An empty tag list stops detection and also
 * keeps a pending switch-on from taking effect.
 */
#include "game/customers/CustomerFoodGrabCollider.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/Seat.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/ICarouselFoodMover.h"

#include <algorithm>

namespace Game {

void CustomerFoodGrabCollider::Start() { TakeCollider(); }

void CustomerFoodGrabCollider::OnEnable() {
    TakeCollider();
    if (thisCollider) thisCollider->SetEnabled(true);
}

void CustomerFoodGrabCollider::TakeCollider() {
    if (!thisCollider) thisCollider = GetComponent<Engine::Collider>();
}

void CustomerFoodGrabCollider::EnableCollider() {
    TakeCollider();
    reenable_.Cancel();
    if (thisCollider) thisCollider->SetEnabled(true);
}

void CustomerFoodGrabCollider::Disarm() {
    // Clearing the tags matters beyond the collider: OnEnable may switch the volume on again, and
    // without tags it still takes nothing.
    foodTagsToDetect.clear();
    reenable_.Cancel();
    TakeCollider();
    if (thisCollider) thisCollider->SetEnabled(false);
}

void CustomerFoodGrabCollider::OnTriggerEnter(Engine::Collider& other) {
    if (foodTagsToDetect.empty()) return;
    Engine::GameObject& item = other.gameObject();
    // An empty entry stands for an order line no food answers.
    if (item.tag().empty()) return;
    auto wanted = std::find(foodTagsToDetect.begin(), foodTagsToDetect.end(), item.tag());
    if (wanted == foodTagsToDetect.end()) return;
    if (item.GetComponent<Food>() == nullptr) return;
    Customer* customer = seat ? seat->customerInThisSeat.Get() : nullptr;
    if (customer == nullptr || customer->fullyServed || customer->eating || customer->leavingSeat()) return;

    // Goes off before the hand-over, so no other trigger volume can pick up the same item.
    other.SetEnabled(false);
    if (auto* mover = item.GetComponent<ICarouselFoodMover>()) {
        mover->ClearDiningAreaFoodSlot();
        if (auto* component = dynamic_cast<Engine::Component*>(mover)) component->SetEnabled(false);
    }
    CustomerHooks::KillTweens(world(), item.transform());
    // Read before the hand-over, so the choice below does not depend on what FoodDetected does to
    // the customer.
    const bool vip = customer->vipCustomer;
    seat->FoodDetected(item);
    // Removes one entry, not every equal one: with two identical tags, the first item leaves one
    // still wanted. A VIP's tag stays and can match again.
    if (!vip) foodTagsToDetect.erase(wanted);

    if (thisCollider) thisCollider->SetEnabled(false);
    if (foodTagsToDetect.empty()) return;
    Engine::Ref<CustomerFoodGrabCollider> self(*this);
    reenable_ = Invoke(ReenableSeconds, [self] {
        if (self && !self->foodTagsToDetect.empty() && self->thisCollider) self->thisCollider->SetEnabled(true);
    });
}

}  // namespace Game
