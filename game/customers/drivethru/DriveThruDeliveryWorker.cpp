/*
 * Carries items one at a time from the belt's final slot to the car at the window. CheckForFood
 * polls on a timer and starts a trip when the worker stands at the pick-up point and the slot
 * holds an item. From there the turn, the animation event and the tween completions pass control
 * along: PickUpFood, MoveToDeliverFood, the polled walk, DeliverFood, and FoodDelivered, which
 * resets the worker. pickedUpFood marks a trip under way, and canCheckForReachedDestination marks
 * its walking part.
 */
#include "game/customers/drivethru/DriveThruDeliveryWorker.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"

namespace Game {

void DriveThruDeliveryWorker::Start() {
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    if (const Engine::Transform* point = foodPickUpPoint.Get()) {
        // The agent is moved together with the transform so that both agree on where the worker
        // starts.
        if (Engine::NavAgent* agent = navMeshAgent.Get()) agent->Warp(point->position());
        transform().SetPosition(point->position());
        transform().SetRotation(point->rotation());
    }
    if (!charactersIdleAnimationManager) charactersIdleAnimationManager = GetComponent<CharactersIdleAnimationManager>();
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->AllowIdleActivities(true);
    // PickUpFood is run by the animation, at the moment the clip raises this event; the trigger of
    // the same name only starts it.
    if (Engine::Animator* anim = animator.Get())
        anim->OnEvent("PickUpFood", [self = Engine::Ref<DriveThruDeliveryWorker>(*this)](const Engine::AnimationEvent&) {
            if (self) self->PickUpFood();
        });
}

void DriveThruDeliveryWorker::Update() {
    foodCheckTimeOut -= world().time().deltaTime();
    if (foodCheckTimeOut > 0.0f) return;
    foodCheckTimeOut = CheckSeconds;
    CheckForFood();
}

void DriveThruDeliveryWorker::LateUpdate() {
    // This is the squared speed: walking at 2 units a second sends 4, so thresholds in the
    // animator must be squared too.
    if (Engine::Animator* anim = animator.Get())
        if (const Engine::NavAgent* agent = navMeshAgent.Get()) anim->SetFloat("MoveThreshold", agent->velocity().sqrMagnitude());
}

void DriveThruDeliveryWorker::WalkTo(const Engine::Transform& point) {
    Engine::NavAgent* agent = navMeshAgent.Get();
    if (agent == nullptr) return;
    agent->SetIsStopped(false);
    agent->SetDestination(point.position());
}

void DriveThruDeliveryWorker::StopInPlace() {
    Engine::NavAgent* agent = navMeshAgent.Get();
    if (agent == nullptr) return;
    agent->SetIsStopped(false);
    // Aiming at its own position replaces the old destination, so lifting the stop later doesn't
    // resume the old walk.
    agent->SetDestination(transform().position());
    agent->SetIsStopped(true);
}

void DriveThruDeliveryWorker::CheckForFood() {
    if (!pickedUpFood) {
        const Engine::Transform* pickUp = foodPickUpPoint.Get();
        if (pickUp == nullptr) return;
        if (Engine::Vector3::Distance(transform().position(), pickUp->position()) > AtPickUpDistance) {
            WalkTo(*pickUp);
            return;
        }
        const ArrowSlotInConveyorBelt* slot = finalArrowSlotInConveyorBelt.Get();
        if (slot == nullptr || !slot->foodInThisSlot) return;
        // Set before anything is in hand, so polls during the turn and the animation don't start a
        // second pick-up.
        pickedUpFood = true;
        if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->AllowIdleActivities(false);
        StopInPlace();
        PlayPickUpFoodAnimation();
        return;
    }
    // False while the item is being picked up or handed over; polls then do nothing and the
    // callbacks lead on.
    if (!canCheckForReachedDestination) return;
    const Engine::Transform* target = destination.Get();
    // A destination that no longer exists counts as reached, otherwise the worker would wait with
    // the item forever.
    if (target != nullptr && Engine::Vector3::Distance(transform().position(), target->position()) >= AtDropDistance) return;
    StopInPlace();
    destination = {};
    canCheckForReachedDestination = false;
    DeliverFood();
}

void DriveThruDeliveryWorker::PlayPickUpFoodAnimation() {
    const Engine::Transform* pickUp = foodPickUpPoint.Get();
    Engine::Ref<DriveThruDeliveryWorker> self(*this);
    const auto pick = [self] {
        if (self && self->animator) self->animator->SetTrigger("PickUpFood");
    };
    if (pickUp == nullptr) {
        pick();
        return;
    }
    // The trigger waits for the turn to end, so the worker faces the belt before reaching for the
    // item.
    Engine::Tweens::DORotateQuaternion(transform(), pickUp->rotation(), TurnSeconds).OnComplete(pick);
}

void DriveThruDeliveryWorker::PickUpFood() {
    ArrowSlotInConveyorBelt* slot = finalArrowSlotInConveyorBelt.Get();
    Engine::GameObject* item = slot ? slot->foodInThisSlot.Get() : nullptr;
    if (item == nullptr) {
        // The item went elsewhere meanwhile: back to waiting.
        pickedUpFood = false;
        if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->AllowIdleActivities(true);
        return;
    }
    // Emptied so that the slot no longer claims an item that is leaving with the worker.
    slot->foodInThisSlot = {};
    // Off the belt for good: its mover must not look for a next slot.
    if (auto* mover = item->GetComponent<FoodMoverInConveyorBelt>()) mover->inConveyorBelt = false;
    Engine::Transform& food = item->transform();
    if (Engine::Transform* hand = foodPositionInHand.Get()) food.SetParent(hand, true);
    if (Engine::Animator* anim = animator.Get()) anim->SetBool("FoodInHand", true);
    // Ends tweens still running on the item before the two below take over its scale and position.
    Engine::Tweens::Kill(food);
    Engine::Tweens::DOScale(food, 1.0f, ToHandScaleSeconds);
    foodInHand = *item;
    Engine::Ref<DriveThruDeliveryWorker> self(*this);
    // The target is local zero, which is the hand itself once the item is parented to it. The walk
    // starts only when the jump has landed.
    Engine::Tweens::DOLocalJump(food, Engine::Vector3::zero(), ToHandJumpPower, 1, ToHandJumpSeconds).OnComplete([self] {
        if (self) self->MoveToDeliverFood();
    });
}

void DriveThruDeliveryWorker::MoveToDeliverFood() {
    Engine::Transform* drop = foodDropPoint.Get();
    // Without a drop point the item is handed over from where the worker stands.
    if (drop == nullptr) {
        DeliverFood();
        return;
    }
    WalkTo(*drop);
    destination = *drop;
    canCheckForReachedDestination = true;
}

void DriveThruDeliveryWorker::DeliverFood() {
    Engine::GameObject* item = foodInHand.Get();
    if (Engine::Animator* anim = animator.Get()) anim->SetBool("FoodInHand", false);
    // The item may have vanished on the way. The reset must still run, or pickedUpFood would stay
    // true and no further item would be fetched.
    if (item == nullptr) {
        FoodDelivered();
        return;
    }
    Engine::Transform& food = item->transform();
    // Released with its world position kept, so the jump runs in world space and the item no
    // longer follows the hand.
    food.SetParent(nullptr, true);
    const Engine::Transform* at = deliveryPoint.Get();
    const Engine::Vector3 to = at ? at->position() : food.position();
    Engine::Ref<DriveThruDeliveryWorker> self(*this);
    // Only the jump's completion ends the trip; the turn and the scaling just run alongside.
    Engine::Tweens::DOJump(food, to, HandOverJumpPower, 1, HandOverJumpSeconds).OnComplete([self] {
        if (self) self->FoodDelivered();
    });
    if (at != nullptr) Engine::Tweens::DORotateQuaternion(food, at->rotation(), HandOverTurnSeconds);
    Engine::Tweens::DOScale(food, HandOverScale, HandOverScaleSeconds);
}

void DriveThruDeliveryWorker::FoodDelivered() {
    if (Engine::GameObject* item = foodInHand.Get()) {
        item->SetActive(false);
        if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
        // Looked up at the moment of handing over, so the item goes to whichever car is at the
        // window now, even if another stood there when the trip began.
        CarMover* car = driveThruManager ? driveThruManager->currentCarInDriveThru.Get() : nullptr;
        if (car != nullptr) car->ReceivedFood(*item);
        else Engine::Log::Warning("Drive-thru worker: no car at the window for " + item->name() + "; the item is dropped", name());
        // Received or not, nothing holds the item any more.
        Engine::Tweens::Kill(item->transform());
        world().Destroy(*item);
    }
    foodInHand = {};
    pickedUpFood = false;
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) {
        idle->ForceToIdleOneAnimation();
        idle->AllowIdleActivities(true);
    }
    // Makes the next Update check at once instead of after a full CheckSeconds.
    foodCheckTimeOut = 0.0f;
}

}  // namespace Game
