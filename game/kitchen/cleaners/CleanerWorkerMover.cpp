/*
 * Runs a cleaner's round trip: wait at the stand, take the oldest queued trash stack, walk to its
 * seat, pick it up, get paid, carry it to the bin and throw the pieces in. Update polls on a
 * timer, and three flags hold the state between polls: detectedTrash means a trip is under way,
 * canCheckForReachedDestination that a walk's arrival is awaited, and pickedUpTrash that the walk
 * is the one to the bin. Between walks, tween callbacks, an animation event and a routine carry
 * the trip forward. FinishedThrowingTrash resets the flags, so the next poll sends the cleaner
 * home.
 */
#include "game/kitchen/cleaners/CleanerWorkerMover.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/Seat.h"
#include "game/customers/TrashCollectButton.h"
#include "game/customers/TrashStack.h"
#include "game/kitchen/WorkerWalk.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"

#include <algorithm>

namespace Game {

void CleanerWorkerMover::Start() {
    cleanerWorkersManager = CleanerWorkersManager::Instance();
    customerQueueManager = CustomerQueueManager::Instance();
    saveDatasManager = SaveDatasManager::Instance();
    economyManager = EconomyManager::Instance();
    if (!navMeshAgent) navMeshAgent = GetComponent<Engine::NavAgent>();
    if (Engine::Transform* stand = workerStandPosNearBin.Get()) {
        transform().SetPositionAndRotation(stand->position(), stand->rotation());
        // The agent is warped along with the transform, so that it does not go on from its old
        // position.
        if (Engine::NavAgent* agent = navMeshAgent.Get()) agent->Warp(stand->position());
    } else {
        // Without its stand the cleaner has nowhere to wait or come back to.
        Engine::Log::Error("Cleaner " + name() + " has no stand near the bin; it stays off");
        gameObject().SetActive(false);
        return;
    }
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->canDoIdleActivities = true;
    characterSleepManager = GetComponent<CharacterSleepManager>();
    if (Engine::Animator* model = animator.Get()) {
        Engine::Ref<CleanerWorkerMover> self(this);
        // Old handlers go first, so one clip event leads to a single PickUpTrash call.
        model->RemoveEventHandlers("PickUpTrash");
        model->OnEvent("PickUpTrash", [self](const Engine::AnimationEvent&) {
            if (self) self->PickUpTrash();
        });
    }
}

void CleanerWorkerMover::Update() {
    trashCheckTimeOut -= world().time().deltaTime();
    if (CharacterSleepManager* sleep = characterSleepManager.Get(); sleep && sleep->sleeping) {
        // Asleep without a hired manager, the cleaner skips polling and queued stacks wait until
        // something else wakes it. With a manager it wakes here and may poll in this same frame,
        // since the countdown kept running during the sleep.
        if (!ManagerHired()) return;
        sleep->canSleep = false;
        sleep->WakeUp();
    }
    if (trashCheckTimeOut > 0.0f) return;
    trashCheckTimeOut = PollSeconds;
    Poll();
}

void CleanerWorkerMover::LateUpdate() {
    Engine::Animator* model = animator.Get();
    Engine::NavAgent* agent = navMeshAgent.Get();
    // The parameter gets the squared speed, so the animator's thresholds must be squared too:
    // walking at 2 units per second gives 4.
    if (model && agent) model->SetFloat("MoveThreshold", agent->velocity().sqrMagnitude());
}

void CleanerWorkerMover::Poll() {
    if (detectedTrash)
        PollWithStack();
    else
        PollWithoutStack();
}

void CleanerWorkerMover::PollWithoutStack() {
    Engine::NavAgent* agent = navMeshAgent.Get();
    Engine::Transform* stand = workerStandPosNearBin.Get();
    if (!agent || !stand) return;
    // Getting home comes before the queue, so a new stack is taken only within StandReach of the
    // stand, even if one is already waiting after a trip.
    if (Engine::Vector3::Distance(transform().position(), stand->position()) > StandReach) {
        agent->SetIsStopped(false);
        agent->SetDestination(stand->position());
        return;
    }
    CleanerWorkersManager* manager = cleanerWorkersManager.Get();
    // Stacks that are gone by now wait for nobody.
    if (manager) {
        auto& queue = manager->trashStacks;
        queue.erase(std::remove_if(queue.begin(), queue.end(),
                                   [](const Engine::Ref<TrashStack>& stack) { return !stack || !stack->seat; }),
                    queue.end());
    }
    if (!manager || manager->trashStacks.empty()) {
        if (CharacterSleepManager* sleep = characterSleepManager.Get()) sleep->canSleep = true;
        agent->SetIsStopped(true);
        // The resting pose is the local identity, so it follows the parent's orientation.
        if (transform().localRotation() != Engine::Quaternion::identity())
            Engine::Tweens::DOLocalRotateQuaternion(transform(), Engine::Quaternion::identity(), RestTurnSeconds);
        return;
    }
    detectedTrash = true;
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->canDoIdleActivities = false;
    // Taking the stack out of the queue claims it; left there, it could be picked a second time.
    // Its seat can be dereferenced below because the sweep above dropped stacks without one.
    targetTrashStack = manager->trashStacks.front();
    manager->trashStacks.erase(manager->trashStacks.begin());
    Engine::GameObject* seatPoint = targetTrashStack->seat->customerSeatTargetPos.Get();
    destination = seatPoint ? seatPoint->transform().position() : targetTrashStack->transform().position();
    agent->SetIsStopped(false);
    // Needs the destination set just before: AdjustSpeed works from the distance to it and returns
    // early when it is empty.
    AdjustSpeed();
    agent->SetDestination(*destination);
    canCheckForReachedDestination = true;
    StayAwake();
}

void CleanerWorkerMover::PollWithStack() {
    // With the arrival check off, a slide, clip, jump or throw is in progress and will move the
    // trip on itself, so the poll must not start it again.
    if (!canCheckForReachedDestination) {
        // The stack vanished while the cleaner was taking it up: nothing
        // will land in the hand, so the trip ends here without pay.
        if (!pickedUpTrash && !targetTrashStack) {
            if (Engine::Animator* model = animator.Get()) model->SetBool("TrashInHand", false);
            detectedTrash = false;
            destination.reset();
        }
        return;
    }
    if (!destination || Engine::Vector3::Distance(transform().position(), *destination) >= ArrivalReach) return;
    if (Engine::NavAgent* agent = navMeshAgent.Get()) agent->SetIsStopped(true);
    StayAwake();
    if (pickedUpTrash) {
        // Disarmed before the disposal starts, or the next poll would see the cleaner still at the
        // drop point and begin a second one.
        destination.reset();
        canCheckForReachedDestination = false;
        DisposeTrash();
        return;
    }
    TrashStack* stack = targetTrashStack.Get();
    // The stack or its seat went away during the walk. Clearing detectedTrash returns the next
    // poll to PollWithoutStack, which walks the cleaner home.
    if (!stack || !stack->seat) {
        detectedTrash = false;
        pickedUpTrash = false;
        canCheckForReachedDestination = false;
        destination.reset();
        return;
    }
    canCheckForReachedDestination = false;
    destination.reset();
    Engine::GameObject* seatPoint = stack->seat->customerSeatTargetPos.Get();
    Engine::Ref<CleanerWorkerMover> self(this);
    // With an animator, the trigger only starts the clip; the clip's PickUpTrash event, hooked up
    // in Start, makes the actual call.
    auto pickUp = [self] {
        if (!self) return;
        if (Engine::Animator* model = self->animator.Get())
            model->SetTrigger("PickUpTrash");
        else
            self->PickUpTrash();  // no clip to wait for
    };
    if (!seatPoint) {
        pickUp();
        return;
    }
    Engine::Tweens::DORotateQuaternion(transform(), seatPoint->transform().rotation(), SeatSlideSeconds);
    // Both tweens last equally long, so the cleaner already faces the right way when the move
    // completes and the pick-up begins.
    Engine::Tweens::DOMove(transform(), seatPoint->transform().position(), SeatSlideSeconds).OnComplete(pickUp);
}

// Moves the stack into the hand and starts the jump whose landing begins the walk to the bin. The
// stack may have vanished during the slide or the clip, in which case the trip is dropped without
// pay.
void CleanerWorkerMover::PickUpTrash() {
    TrashStack* stack = targetTrashStack.Get();
    if (!stack) {
        destination.reset();
        detectedTrash = false;
        canCheckForReachedDestination = false;
        pickedUpTrash = false;
        return;
    }
    StayAwake();
    Engine::Transform& carried = stack->transform();
    carried.SetParent(trashPositionInHand ? trashPositionInHand.Get() : &transform(), true);
    if (TrashCollectButton* marker = stack->trashCollectButton.Get()) marker->gameObject().SetActive(false);
    if (Engine::Animator* model = animator.Get()) model->SetBool("TrashInHand", true);
    // Must come before the jump below is created, since it would end that tween as well.
    Engine::Tweens::Kill(carried);
    stack->DestroyTrash();
    Engine::Ref<CleanerWorkerMover> self(this);
    Engine::Tweens::DOLocalJump(carried, Engine::Vector3{}, HandJumpPower, 1, HandJumpSeconds).OnComplete([self] {
        // If the stack is destroyed in mid-jump, nothing is paid and pickedUpTrash stays false;
        // PollWithStack recognises that state and ends the trip.
        if (!self || !self->targetTrashStack) return;
        self->MoveToDisposeTrash();
        self->RewardMoney();
    });
}

void CleanerWorkerMover::MoveToDisposeTrash() {
    StayAwake();
    // The seat is cleared only while it still points at this stack, so one that has since received
    // another stack keeps it.
    TrashStack* stack = targetTrashStack.Get();
    // The seat lets its customer, stack and pieces go and has the seat queue move on.
    if (Seat* seat = stack ? stack->seat.Get() : nullptr; seat && seat->trashStack == stack) seat->ClearAfterTrashTaken();
    if (Engine::Transform* drop = workerTrashDropPos.Get()) {
        destination = drop->position();
        if (Engine::NavAgent* agent = navMeshAgent.Get()) {
            agent->SetIsStopped(false);
            agent->SetDestination(*destination);
        }
    } else {
        // Without a drop point the cleaner's own position is the target, so the next poll finds it
        // arrived and the trash is thrown from here.
        destination = transform().position();
    }
    pickedUpTrash = true;
    canCheckForReachedDestination = true;
}

// Paid once the stack has landed in the hand, before the walk to the bin, because the amount is
// read from the stack.
void CleanerWorkerMover::RewardMoney() {
    if (Engine::ParticleSystem* effect = moneyParticleEffect.Get()) effect->Play();
    const float amount = GetRewardAmount();
    if (EconomyManager* wallet = economyManager.Get()) wallet->IncreaseCash(amount);
    if (CustomerHooks::SfxOn())
        if (Engine::AudioSource* sound = cashRewardSound.Get()) sound->Play();
    const Engine::Vector3 anchor = moneyParticleEffect ? moneyParticleEffect->transform().position() : transform().position();
    CustomerHooks::ShowFloatingText(RewardLabelPoolTag, anchor + Engine::Vector3{0.0f, RewardLabelHeight, 0.0f},
                                    "+$" + ValuesCalculator::GetFormattedEconomyValue(amount, true));
}

// The pay is a share of the stack's food cost, multiplied when a manager is hired. If the share
// were 0.1, a cost of 50 would pay 5, and a manager multiplier of 2 would make it 10. Without a
// stack it is 0.
float CleanerWorkerMover::GetRewardAmount() {
    const TrashStack* stack = targetTrashStack.Get();
    const float amount = RewardShare * (stack ? stack->costOfFoodInThisStack : 0.0f);
    const CleanerWorkersManager* manager = cleanerWorkersManager.Get();
    return manager && manager->ManagerHired() ? amount * manager->ManagerMultiplier() : amount;
}

void CleanerWorkerMover::DisposeTrash() {
    StayAwake();
    Engine::Transform* drop = workerTrashDropPos.Get();
    if (!drop) {
        ThrowTrashOneByIntoDustbin();
        return;
    }
    Engine::Ref<CleanerWorkerMover> self(this);
    Engine::Tweens::DORotateQuaternion(transform(), drop->rotation(), DropSlideSeconds);
    Engine::Tweens::DOMove(transform(), drop->position(), DropSlideSeconds).OnComplete([self] {
        if (self) self->ThrowTrashOneByIntoDustbin();
    });
}

void CleanerWorkerMover::ThrowTrashOneByIntoDustbin() {
    TrashStack* stack = targetTrashStack.Get();
    if (!stack || !dustBin) {
        if (stack && !dustBin) Engine::Log::Error("Cleaner " + name() + " has no dustbin; the trash goes at once");
        FinishedThrowingTrash();
        return;
    }
    // Reverses the stack's own list, so pieces stored as a, b, c are thrown c, b, a.
    std::reverse(stack->trashInThisStack.begin(), stack->trashInThisStack.end());
    // Recycled memory: a cleaner empties a table every few seconds all game.
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> pieces;
    for (const auto& piece : stack->trashInThisStack)
        if (piece) pieces.push_back(piece);
    // ThrowPieces reads pieces.back(), which needs at least one entry.
    if (pieces.empty()) {
        FinishedThrowingTrash();
        return;
    }
    // The list is moved into the routine, which keeps its own copy alive across its waits whatever
    // happens to the stack's list.
    StartRoutine(ThrowPieces(std::move(pieces)));
}

Engine::Routine CleanerWorkerMover::ThrowPieces(Engine::RecycledVector<Engine::Ref<Engine::GameObject>> pieces) {
    // Still true from the previous trip; without the reset the wait at the end would be skipped.
    lastPieceLanded_ = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The wait falls between throws, not before the first: three pieces start at about 0, 1
        // and 2 gaps. A piece or the bin can be destroyed meanwhile, so both are looked up again
        // afterwards.
        if (i > 0) co_await Engine::Seconds(ThrowGapSeconds);
        Engine::GameObject* piece = pieces[i].Get();
        Engine::Transform* bin = dustBin.Get();
        if (!piece || !bin) continue;
        Engine::Transform& thrown = piece->transform();
        thrown.SetParent(bin, true);
        const bool last = i + 1 == pieces.size();
        Engine::Ref<Engine::GameObject> landed(piece);
        Engine::Ref<CleanerWorkerMover> self(this);
        Engine::Tweens::DOJump(thrown, bin->position(), BinJumpPower, 1, BinJumpSeconds).OnComplete([landed, last, self] {
            // Landing only hides the piece; FinishedThrowingTrash destroys it with the rest.
            if (landed) landed->SetActive(false);
            if (last && self) self->lastPieceLanded_ = true;
        });
        Engine::Tweens::DOScale(thrown, 0.0f, ShrinkSeconds).SetDelay(ShrinkDelaySeconds);
    }
    // A last piece that is gone before it lands would hold the cleaner for good.
    const Engine::Ref<Engine::GameObject> lastPiece = pieces.back();
    while (!lastPieceLanded_ && lastPiece) co_await Engine::NextFrame();
    FinishedThrowingTrash();
}

// Common end of a disposal, also reached when there was no stack, bin or piece to throw. It puts
// the state back to idle before destroying what is left of the stack.
void CleanerWorkerMover::FinishedThrowingTrash() {
    if (Engine::Animator* model = animator.Get()) model->SetBool("TrashInHand", false);
    detectedTrash = false;
    pickedUpTrash = false;
    canCheckForReachedDestination = false;
    destination.reset();
    if (TrashStack* stack = targetTrashStack.Get()) {
        for (const auto& piece : stack->trashInThisStack) {
            if (Engine::GameObject* object = piece.Get()) {
                // A shrink or jump tween may still be running on the piece, so tweens end before
                // their target is destroyed. Thrown pieces now hang under the bin, so they are
                // destroyed one by one, apart from the stack's object.
                CustomerHooks::KillTweens(world(), object->transform());
                world().Destroy(*object);
            }
        }
        stack->trashInThisStack.clear();
        world().Destroy(stack->gameObject());
    }
    targetTrashStack = nullptr;
}

void CleanerWorkerMover::PlayUpgradeEffect() {
    if (Engine::ParticleSystem* effect = upgradeEffect.Get()) effect->Play();
}

float CleanerWorkerMover::WalkTime() {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    // Stands in as a default record when there is no save manager, so a walk time can still be
    // worked out.
    const UpgradeDatas none;
    return WorkerWalk::WalkTime(save ? save->allSaveDatas.cleanerWorkerDatas.speedUpgradeDatas : none,
                                "Cleaner", name(), loggedWalkTime_);
}

void CleanerWorkerMover::AdjustSpeed() {
    Engine::NavAgent* agent = navMeshAgent.Get();
    if (!agent || !destination) return;
    WorkerWalk::SetWalkSpeed(*agent, Engine::Vector3::Distance(transform().position(), *destination), WalkTime(),
                             extraSpeed);
}

// Forbids sleep before waking the cleaner. In this class sleep is allowed again only by
// PollWithoutStack, at the stand with an empty queue.
void CleanerWorkerMover::StayAwake() {
    if (CharacterSleepManager* sleep = characterSleepManager.Get()) {
        sleep->canSleep = false;
        sleep->WakeUp();
    }
}

bool CleanerWorkerMover::ManagerHired() const {
    const CleanerWorkersManager* manager = cleanerWorkersManager.Get();
    return manager && manager->ManagerHired();
}

}  // namespace Game
