/*
 * Passes two events of a model's animation clips on to its machine. Awake ties the event names to
 * this component's methods, and each method looks the machine up when it fires, so with no machine
 * set the event does nothing.
 */
#include "game/kitchen/FoodProductionMachineAnimationEvent.h"

#include "game/kitchen/FoodProductionMachine.h"

namespace Game {

void FoodProductionMachineAnimationEvent::Awake() {
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    Engine::Ref<FoodProductionMachineAnimationEvent> self(this);
    // Earlier handlers go first, so a repeated Awake leaves one handler per event and a finished
    // item is reported once.
    animator->RemoveEventHandlers("FinishedProduction");
    animator->RemoveEventHandlers("ReadyToDispence");
    animator->OnEvent("FinishedProduction", [self](const Engine::AnimationEvent&) {
        if (self) self->FinishedProduction();
    });
    animator->OnEvent("ReadyToDispence", [self](const Engine::AnimationEvent&) {
        if (self) self->ReadyToDispence();
    });
}

void FoodProductionMachineAnimationEvent::FinishedProduction() {
    if (FoodProductionMachine* machine = foodProductionMachine.Get()) machine->OnEachFoodFinish();
}

void FoodProductionMachineAnimationEvent::ReadyToDispence() {
    if (FoodProductionMachine* machine = foodProductionMachine.Get()) machine->OnReadyToDispence();
}

float FoodProductionMachineAnimationEvent::ClipLength() const {
    const Engine::Animator* animator = GetComponent<Engine::Animator>();
    return animator ? animator->ClipLength(animationClip) : 0.0f;
}

}  // namespace Game
