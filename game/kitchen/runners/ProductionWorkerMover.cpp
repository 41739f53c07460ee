/*
 * Carries food from a machine's tray to the belt, deciding at intervals rather than every frame.
 * Update sends an empty-handed runner to PollEmptyHanded and a loaded one to PollCarrying, with
 * pickedUpFood as the switch. The pick-up clip's event takes the items, their landing in the hands
 * starts the search for a queue slot, and PollCarrying moves the runner up until it holds the
 * front slot and starts DeliverFood. FoodDelivered then frees the slot, lets the queue close up
 * and makes the runner empty-handed again. A queue slot and its runner name each other; TakeSlot
 * and ReleaseSlot keep both ends in step.
 */
#include "game/kitchen/runners/ProductionWorkerMover.h"

#include "engine/core/BlockRecycler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/IMachineManager.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/kitchen/WorkerWalk.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"

#include <algorithm>
#include <string>

namespace Game {

// --- lifecycle -----------------------------------------------------------------

void ProductionWorkerMover::Awake() {
    if (!navMeshAgent) navMeshAgent = GetComponent<Engine::NavAgent>();
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (Engine::Animator* clips = animator.Get()) {
        Engine::Ref<ProductionWorkerMover> self(this);
        // Dropping earlier handlers first keeps one event from taking food twice if Awake runs
        // again on the same animator.
        clips->RemoveEventHandlers("PickUpFood");
        clips->OnEvent("PickUpFood", [self](const Engine::AnimationEvent&) {
            if (self) self->PickUpFood();
        });
    }
}

void ProductionWorkerMover::Start() {
    productionWorkersManager = ProductionWorkersManager::Instance();
    saveDatasManager = SaveDatasManager::Instance();
    const FoodProductionMachine* machine = foodProductionMachine.Get();
    if (const Engine::Transform* pickUp = machine ? machine->foodPickUpPoint.Get() : nullptr) {
        if (Engine::NavAgent* agent = navMeshAgent.Get())
            agent->Warp(pickUp->position());
        else
            transform().SetPosition(pickUp->position());
        transform().SetRotation(pickUp->rotation());
    } else {
        Engine::Log::Error("Runner " + name() + " has no machine pick-up point; it stays idle");
    }
    if (!charactersIdleAnimationManager) charactersIdleAnimationManager = GetComponent<CharactersIdleAnimationManager>();
    // Needs the idle manager fetched just above; without one the call does nothing.
    SetIdleActivities(true);
    if (!characterSleepManager) characterSleepManager = GetComponent<CharacterSleepManager>();
}

void ProductionWorkerMover::Update() {
    // Counted down during sleep as well, so a runner woken by the hiring polls in the same frame
    // if the time has run out.
    foodCheckTimeOut -= world().time().deltaTime();
    if (IsAsleep()) {
        // Asleep, only the hiring of the machine's manager wakes the runner.
        if (!ManagerHired()) return;
        SetCanSleep(false);
        WakeUp();
    }
    if (foodCheckTimeOut > 0.0f) return;
    // Reset before the poll, because PollCarrying may shorten it to PollAtSlotSeconds.
    foodCheckTimeOut = PollSeconds;
    if (pickedUpFood)
        PollCarrying();
    else
        PollEmptyHanded();
}

void ProductionWorkerMover::LateUpdate() {
    Engine::Animator* clips = animator.Get();
    const Engine::NavAgent* agent = navMeshAgent.Get();
    // The animator gets the squared speed: at 2 units per second MoveThreshold is 4, so limits
    // compared with it have to be squared too.
    if (clips && agent) clips->SetFloat("MoveThreshold", agent->velocity().sqrMagnitude());
}

// --- at the machine ------------------------------------------------------------

void ProductionWorkerMover::PollEmptyHanded() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    const Engine::Transform* pickUp = machine ? machine->foodPickUpPoint.Get() : nullptr;
    if (!pickUp) return;
    // Out of reach, the walk is ordered again at each poll. Only a runner within reach of an empty
    // tray is allowed to sleep.
    if (DistanceTo(*pickUp) > PickUpReach) {
        WalkTo(pickUp->position());
        SetCanSleep(false);
        WakeUp();
        return;
    }
    if (machine->producedFoods.empty()) {
        SetCanSleep(true);
        return;
    }
    // Set before the clip plays, so later polls go to PollCarrying, which does nothing while the
    // hands are empty and no walk to a slot is under way. Otherwise the next poll could trigger
    // the pick-up again.
    pickedUpFood = true;
    SetIdleActivities(false);
    if (Engine::NavAgent* agent = navMeshAgent.Get()) agent->SetIsStopped(true);
    PlayPickUpFoodAnimation();
    SetCanSleep(false);
    WakeUp();
}

void ProductionWorkerMover::PlayPickUpFoodAnimation() {
    const FoodProductionMachine* machine = foodProductionMachine.Get();
    const Engine::Transform* pickUp = machine ? machine->foodPickUpPoint.Get() : nullptr;
    Engine::Ref<ProductionWorkerMover> self(this);
    auto pickUpClip = [self] {
        if (!self) return;
        if (Engine::Animator* clips = self->animator.Get())
            clips->SetTrigger("PickUpFood");
        else
            self->PickUpFood();  // no clip to raise the event
    };
    if (!pickUp) {
        pickUpClip();
        return;
    }
    // The clip starts only after the turn, and PickUpFood runs from its event. The captured
    // reference covers a runner destroyed during the turn.
    Engine::Tweens::DORotateQuaternion(transform(), pickUp->rotation(), TurnSeconds).OnComplete(pickUpClip);
}

void ProductionWorkerMover::PickUpFood() {
    FoodProductionMachine* machine = foodProductionMachine.Get();
    if (!machine) return;
    const std::int32_t capacity = Capacity();
    Engine::Ref<ProductionWorkerMover> self(this);
    // With capacity 2 and a tray of A, B, C, the runner takes C into position 0 and B into
    // position 1 and leaves A. An empty reference is dropped from the tray too and uses up one
    // turn of the loop.
    for (std::int32_t i = 0; i < capacity && !machine->producedFoods.empty(); ++i) {
        // Newest first: the tray's end is the top of the stack.
        Engine::Ref<Engine::Transform> taken = machine->producedFoods.back();
        machine->producedFoods.pop_back();
        machine->currentStackIndex -= 1;
        Engine::Transform* item = taken.Get();
        if (!item) continue;
        const auto slot = static_cast<std::size_t>(i);
        Engine::Transform* hand = slot < foodStackPositions.size() ? foodStackPositions[slot].Get() : nullptr;
        // Parented before the jump, because the jump ends at local zero, which is then the hand's
        // origin and moves along with the runner.
        item->SetParent(hand ? hand : &transform(), true);
        if (Engine::Animator* clips = animator.Get()) clips->SetBool("FoodInHand", true);
        Engine::Tweens::Kill(*item);
        Engine::Tweens::DOScale(*item, 1.0f, 0.4f);
        Engine::Tweens::DOLocalJump(*item, Engine::Vector3::zero(), 0.5f, 1, 0.5f).OnComplete([self] {
            if (self) self->OnItemInHand();
        });
        foodsInHand.push_back(taken);
    }
    if (foodsInHand.empty()) {
        // The tray was emptied before the clip's event: back to waiting at the
        // machine instead of standing with empty hands for good.
        pickedUpFood = false;
        SetIdleActivities(true);
        if (Engine::NavAgent* agent = navMeshAgent.Get()) agent->SetIsStopped(false);
    }
}

void ProductionWorkerMover::OnItemInHand() {
    // Each item's landing calls this. With three items, once the first has got a slot, the other
    // two stop here.
    if (movingToDeliverFood) return;
    // Forget the old front slot without touching it: its occupant was cleared
    // at the delivery.
    currentQueuArrowSlot = nullptr;
    MoveToDeliverFood();
}

// --- the queue -------------------------------------------------------------------

void ProductionWorkerMover::MoveToDeliverFood() {
    if (movingToDeliverFood) return;
    ProductionWorkersManager* manager = productionWorkersManager.Get();
    if (!manager) return;
    QueueArrowSlot* offered = manager->GetAvailableSlotInQueue();
    if (!offered) return;
    QueueArrowSlot* held = currentQueuArrowSlot.Get();
    const int heldIndex = manager->IndexOf(held);
    // Lower indexes are nearer the front. Walking to slot 1 and offered slot 3, the runner keeps
    // 1; walking to 3 and offered 1, it goes on below and switches.
    if (held && heldIndex >= 0 && heldIndex < manager->IndexOf(offered) && !reachedSlot) {
        // Still walking to a slot nearer the front: keep it, look again later.
        StartRoutine(MoveAfterSometime());
        return;
    }
    // The old slot is given up before the new one is taken, or it would go on naming this runner.
    // The destination is set before AdjustSpeed, which measures the distance to it.
    ReleaseSlot();
    TakeSlot(*offered);
    destination = offered->transform();
    AdjustSpeed();
    WalkTo(offered->transform().position());
    canCheckForReachedDestination = true;
    movingToDeliverFood = true;
}

void ProductionWorkerMover::PollCarrying() {
    if (!canCheckForReachedDestination) {
        // A search that found nothing after the pick-up is repeated until it succeeds.
        if (!currentQueuArrowSlot && !foodsInHand.empty()) MoveToDeliverFood();
        return;
    }
    const Engine::Transform* target = destination.Get();
    if (!target) {
        canCheckForReachedDestination = false;
        return;
    }
    // Between the two limits nothing changes, so small shifts do not flip reachedSlot: 0.3 counts
    // as arrived, 1.2 keeps the last state, 2.5 counts as left.
    const float d = DistanceTo(*target);
    if (d < ReachedSlotDistance) {
        reachedSlot = true;
        foodCheckTimeOut = PollAtSlotSeconds;
        if (!HoldsFrontSlot()) {
            CheckNextQueueSlotIsFree();
        } else {
            const ProductionWorkersManager* manager = productionWorkersManager.Get();
            const ArrowSlotInConveyorBelt* dropOff = manager ? manager->foodDeliverySlot.Get() : nullptr;
            // A drop-off that still holds food leaves the runner at the front slot with its checks
            // on, and the poll half a second later tries again.
            if (dropOff && !dropOff->foodInThisSlot) {
                if (Engine::NavAgent* agent = navMeshAgent.Get()) agent->SetIsStopped(true);
                destination = nullptr;
                // Switched off before the routine starts. Later polls then return at the first
                // test, and as the front slot stays held they search for no other, so no second
                // delivery begins alongside this one.
                canCheckForReachedDestination = false;
                delivery_ = StartRoutine(DeliverFood());
            }
        }
        movingToDeliverFood = false;
    } else if (d > LeftSlotDistance) {
        reachedSlot = false;
    } else {
        return;
    }
    // The slot can be lost on the way, when the runner behind calls GetOtherSlot, while the old
    // destination is still set.
    if (!currentQueuArrowSlot) {
        movingToDeliverFood = false;
        MoveToDeliverFood();
    }
}

void ProductionWorkerMover::CheckNextQueueSlotIsFree() {
    ProductionWorkersManager* manager = productionWorkersManager.Get();
    QueueArrowSlot* held = currentQueuArrowSlot.Get();
    if (!manager || !held) return;
    // Holding slot 2, the runner looks at slot 1. At index 0, or with a slot that is not in the
    // list, there is nothing ahead.
    const int ahead = manager->IndexOf(held) - 1;
    if (ahead < 0) return;
    QueueArrowSlot* next = manager->queueArrowSlots[static_cast<std::size_t>(ahead)].Get();
    if (!next) return;
    auto* occupant = dynamic_cast<ProductionWorkerMover*>(next->productionWorkerInThisSlot.Get());
    if (occupant) {
        // One standing there, or one walking to the front, keeps the slot.
        if (occupant->reachedSlot || next->finalSeatSlot) return;
        occupant->GetOtherSlot();
    }
    // A free slot ahead, the front one too: move up. (Waiting at a free front
    // slot for a delivery that never comes would stall the whole queue.)
    ReleaseSlot();
    movingToDeliverFood = false;
    // The queue manager offers the first free slot from the front. It may differ from the one
    // looked at, whose slotTimeOut can still hold it back.
    MoveToDeliverFood();
}

void ProductionWorkerMover::GetOtherSlot() {
    ReleaseSlot();
    movingToDeliverFood = false;
    // The wait lets the runner behind, whose check called this, choose its slot first.
    StartRoutine(MoveAfterSometime());
}

Engine::Routine ProductionWorkerMover::MoveAfterSometime() {
    co_await Engine::Seconds(RetrySeconds);
    movingToDeliverFood = false;
    MoveToDeliverFood();
}

// --- delivery ----------------------------------------------------------------------

Engine::Routine ProductionWorkerMover::DeliverFood() {
    // The item picked up last goes first.
    std::reverse(foodsInHand.begin(), foodsInHand.end());
    // A copy in recycled memory: a runner delivers all game long.
    const Engine::RecycledVector<Engine::Ref<Engine::Transform>> items(foodsInHand.begin(), foodsInHand.end());
    // Other code runs during the waits below, so the loop goes over the copy, which changes to
    // foodsInHand cannot invalidate. Items picked up as C, B are put down as B, C.
    for (const Engine::Ref<Engine::Transform>& entry : items) {
        for (;;) {
            Engine::Transform* item = entry.Get();
            if (!item) break;  // gone from the hand: nothing to put down
            const ProductionWorkersManager* manager = productionWorkersManager.Get();
            ArrowSlotInConveyorBelt* dropOff = manager ? manager->foodDeliverySlot.Get() : nullptr;
            if (dropOff && !dropOff->foodInThisSlot) {
                item->SetParent(nullptr, true);
                // Claimed while the item is still in the air, so that another runner does not see
                // the drop-off as free.
                dropOff->foodInThisSlot = item->gameObject();
                Engine::Ref<FoodMoverInConveyorBelt> mover(item->GetComponent<FoodMoverInConveyorBelt>());
                if (mover) mover->arrowSlotInConveyor = *dropOff;
                const Engine::Transform& slot = dropOff->transform();
                Engine::Tweens::Kill(*item);
                Engine::Tweens::DOJump(*item, slot.position(), 0.65f, 1, 0.5f).OnComplete([mover] {
                    // Now the belt's: it steps from here.
                    if (mover) mover->inConveyorBelt = true;
                });
                Engine::Tweens::DORotateQuaternion(*item, slot.rotation(), 0.35f);
                Engine::Tweens::DOScale(*item, 1.15f, 0.5f);
                // One second outlasts the 0.5 s jump, which gives the item time to land and its
                // mover to be switched on before the next item is tried.
                co_await Engine::Seconds(DeliverySeconds);
                break;
            }
            // The drop-off is occupied or not there: the same item is tried again after the wait,
            // as often as needed.
            co_await Engine::Seconds(DeliverySeconds);
        }
    }
    FoodDelivered();
}

void ProductionWorkerMover::FoodDelivered() {
    foodsInHand.clear();
    if (Engine::Animator* clips = animator.Get()) clips->SetBool("FoodInHand", false);
    // The old front slot goes too, so the runner behind takes it at the rearrange.
    ReleaseSlot();
    pickedUpFood = false;
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->ForceToIdleOneAnimation();
    SetIdleActivities(true);
    if (ProductionWorkersManager* manager = productionWorkersManager.Get()) manager->RearrangeQueue();
    // With the timer at 0 the next Update polls at once. The walk back to the machine then lifts
    // the stop that was set for the delivery.
    foodCheckTimeOut = 0.0f;
    Engine::InvokeOnce(AfterDeliveringFoodFTUE);
}

void ProductionWorkerMover::PlayUpgradeEffect() {
    if (Engine::ParticleSystem* effect = upgradeEffect.Get()) effect->Play();
}

// --- upgrades ------------------------------------------------------------------------

std::int32_t ProductionWorkerMover::Capacity() {
    const SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    const std::int32_t level = save ? save->allSaveDatas.productionWorkersDatas.capacityUpgradeDatas.level : 1;
    // At least 1 even with no hand positions, since std::clamp needs an upper limit that is not
    // below the lower one. With 3 positions, level 5 gives 3 and level 0 gives 1.
    const auto hands = static_cast<std::int32_t>(std::max<std::size_t>(foodStackPositions.size(), 1));
    const std::int32_t capacity = std::clamp(level, 1, hands);
    if (capacity != level && !loggedCapacity_) {
        loggedCapacity_ = true;
        Engine::Log::Warning("Runner " + name() + ": capacity level " + std::to_string(level) + " read as " +
                             std::to_string(capacity));
    }
    return capacity;
}

float ProductionWorkerMover::WalkTime() {
    const SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save) return WorkerWalk::ShortestWalkSeconds;
    return WorkerWalk::WalkTime(save->allSaveDatas.productionWorkersDatas.speedUpgradeDatas, "Runner", name(),
                                loggedWalkTime_);
}

// --- helpers ---------------------------------------------------------------------------

void ProductionWorkerMover::TakeSlot(QueueArrowSlot& slot) {
    slot.productionWorkerInThisSlot = static_cast<Engine::Component&>(*this);
    currentQueuArrowSlot = slot;
}

void ProductionWorkerMover::ReleaseSlot() {
    // Another runner may have been entered in the slot since, and that entry must stay; then only
    // this runner's own end is cleared.
    if (QueueArrowSlot* held = currentQueuArrowSlot.Get())
        if (held->productionWorkerInThisSlot == this) held->productionWorkerInThisSlot = nullptr;
    currentQueuArrowSlot = nullptr;
}

void ProductionWorkerMover::WalkTo(Engine::Vector3 point) {
    Engine::NavAgent* agent = navMeshAgent.Get();
    if (!agent) return;
    // Lifts the stop set at pick-up and delivery, which would otherwise hold the agent in place
    // despite a new destination.
    agent->SetIsStopped(false);
    agent->SetDestination(point);
}

void ProductionWorkerMover::AdjustSpeed() {
    Engine::NavAgent* agent = navMeshAgent.Get();
    const Engine::Transform* target = destination.Get();
    if (!agent || !target) return;
    WorkerWalk::SetWalkSpeed(*agent, DistanceTo(*target), WalkTime());
}

bool ProductionWorkerMover::HoldsFrontSlot() const {
    const QueueArrowSlot* held = currentQueuArrowSlot.Get();
    return held && held->finalSeatSlot;
}

bool ProductionWorkerMover::IsAsleep() const {
    const CharacterSleepManager* sleep = characterSleepManager.Get();
    return sleep && sleep->sleeping;
}

void ProductionWorkerMover::WakeUp() {
    if (CharacterSleepManager* sleep = characterSleepManager.Get()) sleep->WakeUp();
}

void ProductionWorkerMover::SetCanSleep(bool value) {
    if (CharacterSleepManager* sleep = characterSleepManager.Get()) sleep->canSleep = value;
}

void ProductionWorkerMover::SetIdleActivities(bool allowed) {
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->canDoIdleActivities = allowed;
}

bool ProductionWorkerMover::ManagerHired() const {
    const FoodProductionMachine* machine = foodProductionMachine.Get();
    // A missing machine or manager counts as not hired, so Update leaves such a runner asleep.
    const IMachineManager* manager = machine ? machine->managerCharacter.Get() : nullptr;
    return manager && manager->IsHired();
}

float ProductionWorkerMover::DistanceTo(const Engine::Transform& target) const {
    // Straight-line distance, not the length of the path walked; the reach tests and the walk
    // speed both rest on it.
    return Engine::Vector3::Distance(transform().position(), target.position());
}

}  // namespace Game
