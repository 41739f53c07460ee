/*
 * Binds four named clip events of the model's animator to handlers that pass them on to the eating
 * manager or the mover. Start first looks up the references left unset and hands the carrying
 * point to the customer and the eating manager; the events come later from the animator. A handler
 * whose target is missing does nothing.
 */
#include "game/customers/AnimationDetector.h"

#include "game/customers/Customer.h"
#include "game/customers/CustomerEatFoodAnimationsManager.h"
#include "game/customers/CustomerMover.h"

namespace Game {

void AnimationDetector::Start() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (!customerMover) customerMover = GetComponentInParent<CustomerMover>();
    if (!customerEatFoodAnimationsManager) customerEatFoodAnimationsManager = GetComponentInParent<CustomerEatFoodAnimationsManager>();
    if (hand && customerMover && customerMover->customer) customerMover->customer->hand = hand;
    if (hand && customerEatFoodAnimationsManager) customerEatFoodAnimationsManager->hand = hand;
    if (!animator) return;
    // The callbacks are kept by the animator, so they hold a checked reference and do nothing once
    // this component is gone.
    Engine::Ref<AnimationDetector> self(*this);
    animator->OnEvent("SatOnSeat", [self](const Engine::AnimationEvent&) {
        if (self) self->SatOnSeat();
    });
    animator->OnEvent("DoneEating", [self](const Engine::AnimationEvent& event) {
        // The clip event carries the food type as a plain integer.
        if (self) self->DoneEating(static_cast<FoodType>(event.intParameter));
    });
    animator->OnEvent("MakeCustomerMoveOut", [self](const Engine::AnimationEvent&) {
        if (self) self->MakeCustomerMoveOut();
    });
    animator->OnEvent("OnCurrentAnimatioComplete", [self](const Engine::AnimationEvent&) {
        if (self) self->OnCurrentAnimatioComplete();
    });
}

void AnimationDetector::SatOnSeat() {
    if (customerEatFoodAnimationsManager) customerEatFoodAnimationsManager->SatOnSeat();
}

void AnimationDetector::DoneEating(FoodType foodType) {
    if (customerEatFoodAnimationsManager) customerEatFoodAnimationsManager->DoneEating(foodType);
}

void AnimationDetector::MakeCustomerMoveOut() {
    if (customerMover) customerMover->MakeCustomerMoveOut(false);
}

void AnimationDetector::OnCurrentAnimatioComplete() {
    if (customerMover) customerMover->canCheckSpeed = true;
}

}  // namespace Game
