/*
 * Runs two independent countdowns, one that switches between two idle poses and one that fires a
 * single activity clip. ManageIdleAnimations draws a new random span whenever a countdown runs
 * out. The forced pose and the switch-off act on the same two pose flags.
 */
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"

#include "engine/core/World.h"

namespace Game {

void CharactersIdleAnimationManager::Start() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    animationActivityTimeOut = world().random().Range(8.0f, 15.0f);
}

void CharactersIdleAnimationManager::ManageIdleAnimations() {
    const float dt = world().time().deltaTime();
    animationActivityTimeOut -= dt;
    animationIdleTimeOut -= dt;
    Engine::Random& random = world().random();
    Engine::Animator* anim = animator.Get();
    // The countdown starts at 0, so the first update already picks a pose. The two flags are set
    // as opposites, which leaves one pose on.
    if (animationIdleTimeOut <= 0.0f) {
        animationIdleTimeOut = random.Range(25.0f, 45.0f);
        const bool first = random.Range(1, 3) == 1;
        if (anim) {
            anim->SetBool(IdlePose1, first);
            anim->SetBool(IdlePose2, !first);
        }
    }
    if (animationActivityTimeOut <= 0.0f) {
        // Redrawn even while activities are forbidden, so allowing them later does not set one off
        // at once for time already passed.
        animationActivityTimeOut = random.Range(20.0f, 30.0f);
        if (canDoIdleActivities) {
            const bool first = random.Range(1, 3) == 1;
            if (anim) anim->SetTrigger(first ? IdleActivity1 : IdleActivity2);
        }
    }
}

void CharactersIdleAnimationManager::ForceToIdleOneAnimation() {
    animationIdleTimeOut = world().random().Range(25.0f, 45.0f);
    if (Engine::Animator* anim = animator.Get()) {
        anim->SetBool(IdlePose1, true);
        anim->SetBool(IdlePose2, false);
    }
}

void CharactersIdleAnimationManager::TurnOffIdelAnimation() {
    if (Engine::Animator* anim = animator.Get()) {
        anim->SetBool(IdlePose1, false);
        anim->SetBool(IdlePose2, false);
    }
}

}  // namespace Game
