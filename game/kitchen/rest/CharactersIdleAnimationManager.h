#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

// Random idle poses and idle activities of a waiting kitchen worker. The
// worker allows activities while it waits and forbids them while it works.
class CharactersIdleAnimationManager : public Engine::Component {
public:
    static constexpr const char* IdlePose1 = "Idle 1";
    static constexpr const char* IdlePose2 = "Idle 2";
    static constexpr const char* IdleActivity1 = "RandomIdleActivity 1";
    static constexpr const char* IdleActivity2 = "RandomIdleActivity 2";

    Engine::Ref<Engine::Animator> animator;
    float animationActivityTimeOut = 0.0f;
    float animationIdleTimeOut = 0.0f;
    bool canDoIdleActivities = false;

    void Start() override;
    void Update() override { ManageIdleAnimations(); }

    void ManageIdleAnimations();
    // Back to idle pose 1, the pose timer drawn afresh.
    void ForceToIdleOneAnimation();
    // Both idle poses off, while the worker plays its work animation.
    void TurnOffIdelAnimation();
    void AllowIdleActivities(bool allow) { canDoIdleActivities = allow; }
};

}  // namespace Game
