/*
 * Moves the mechanic between his waiting place and a machine, with `repairing` choosing which half
 * of Update runs. GoToMachineToFixIt gives the agent a destination and lets Update watch for the
 * arrival, which turns him to the spot's rotation and then starts the working animation;
 * StartFromMachine skips the walk. FinishRepairing sends him home, and once he is near it Update
 * lets him sleep again. How long a repair lasts is not tracked here: he works until
 * FinishRepairing is called.
 */
#include "game/kitchen/repair/MechanicMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"

namespace Game {

void MechanicMover::Start() { RefreshReferences(); }

// Both ways of starting a repair call this as well as Start, since a resumed repair may arrive
// before this component has started. References already set are kept, except the sleep manager,
// which is looked up each time.
void MechanicMover::RefreshReferences() {
    if (!agent) agent = GetComponent<Engine::NavAgent>();
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!foodProductionManager) foodProductionManager = FoodProductionManager::Instance();
    characterSleepManager = GetComponent<CharacterSleepManager>();
    if (!charactersIdleAnimationManager) charactersIdleAnimationManager = GetComponent<CharactersIdleAnimationManager>();
}

Engine::Transform* MechanicMover::RepairSpot() {
    const SaveDatasManager* save = saveDatasManager.Get();
    const FoodProductionManager* registry = foodProductionManager.Get();
    if (!save || !registry) return nullptr;
    Engine::Transform* spot = registry->GetMechanicRepairPos(save->allSaveDatas.mechanicDatas.foodType);
    if (!spot) Engine::Log::Warning("Mechanic: the machine under repair has no repair spot; he stays", name());
    return spot;
}

void MechanicMover::KeepAwake() {
    if (CharacterSleepManager* sleep = characterSleepManager.Get()) {
        // Lowered before waking him, so that his idle time cannot put him back to sleep during the
        // repair.
        sleep->canSleep = false;
        sleep->WakeUp();
    }
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->AllowIdleActivities(false);
}

void MechanicMover::SetRepairingAnimation(bool value) {
    if (Engine::Animator* anim = animator.Get()) anim->SetBool(RepairingParameter, value);
}

void MechanicMover::StartFromMachine() {
    RefreshReferences();
    repairing = true;
    destination = RepairSpot();
    // He is placed at the spot directly, so Update has no arrival to detect.
    canCheckIfReachedRepairPos = false;
    if (Engine::Transform* spot = destination.Get()) {
        if (Engine::NavAgent* nav = agent.Get())
            nav->Warp(spot->position());
        else
            transform().SetPosition(spot->position());
    }
    SetRepairingAnimation(true);
    KeepAwake();
}

void MechanicMover::GoToMachineToFixIt() {
    RefreshReferences();
    repairing = true;
    destination = RepairSpot();
    if (Engine::Transform* spot = destination.Get())
        if (Engine::NavAgent* nav = agent.Get()) {
            nav->SetUpdateRotation(true);
            nav->SetDestination(spot->position());
        }
    canCheckIfReachedRepairPos = true;
    KeepAwake();
}

void MechanicMover::FinishRepairing() {
    // Dropped first, so that a turn which still completes finds the flag down and does not start
    // the working animation again.
    repairing = false;
    canCheckIfReachedRepairPos = false;
    SetRepairingAnimation(false);
    Engine::Tweens::Kill(transform());
    destination = waitingPos;
    if (Engine::Transform* home = waitingPos.Get())
        if (Engine::NavAgent* nav = agent.Get()) {
            nav->SetUpdateRotation(true);
            nav->SetDestination(home->position());
        }
}

void MechanicMover::Update() {
    if (!repairing) {
        CharacterSleepManager* sleep = characterSleepManager.Get();
        const Engine::Transform* home = waitingPos.Get();
        // Once canSleep is up this returns early, so idle activities are allowed once per return
        // and not on every frame.
        if (!sleep || sleep->canSleep || !home) return;
        if (Engine::Vector3::Distance(transform().position(), home->position()) <= ArriveDistance) {
            sleep->canSleep = true;
            if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->AllowIdleActivities(true);
        }
        return;
    }
    if (!canCheckIfReachedRepairPos) return;
    const Engine::Transform* spot = destination.Get();
    if (!spot || Engine::Vector3::Distance(transform().position(), spot->position()) > ArriveDistance) return;
    // Cleared so that the turn starts once; left set, every frame spent within 0.5 of the spot
    // would start another tween.
    canCheckIfReachedRepairPos = false;
    // The last steps of his walk would turn him back along the way.
    if (Engine::NavAgent* nav = agent.Get()) nav->SetUpdateRotation(false);
    // The turn lasts half a second, in which the repair may end or he may be gone, so the callback
    // tests both again.
    Engine::Ref<MechanicMover> self(*this);
    Engine::Tweens::DORotateQuaternion(transform(), spot->rotation(), TurnSeconds).OnComplete([self] {
        if (self && self->repairing) self->SetRepairingAnimation(true);
    });
}

void MechanicMover::LateUpdate() {
    if (Engine::Animator* anim = animator.Get()) {
        const Engine::NavAgent* nav = agent.Get();
        // This is the squared speed: walking at 2 units per second passes 4, and the animator's
        // thresholds have to be chosen to match.
        anim->SetFloat(MoveThresholdParameter, nav ? nav->velocity().sqrMagnitude() : 0.0f);
    }
}

}  // namespace Game
