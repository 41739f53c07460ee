#include "game/customers/AnimationDetector.h"

#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"

namespace Game {

void AnimationDetector::Start() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (!customerMover) customerMover = GetComponentInParent<CustomerMover>();
    if (hand && customerMover && customerMover->customer) customerMover->customer->hand = hand;
    if (!animator) return;
    Engine::Ref<AnimationDetector> self(*this);
    animator->OnEvent("MakeCustomerMoveOut", [self](const Engine::AnimationEvent&) {
        if (self) self->MakeCustomerMoveOut();
    });
    animator->OnEvent("OnCurrentAnimatioComplete", [self](const Engine::AnimationEvent&) {
        if (self) self->OnCurrentAnimatioComplete();
    });
}

void AnimationDetector::MakeCustomerMoveOut() {
    if (customerMover) customerMover->MakeCustomerMoveOut(false);
}

void AnimationDetector::OnCurrentAnimatioComplete() {
    if (customerMover) customerMover->canCheckSpeed = true;
}

}  // namespace Game
