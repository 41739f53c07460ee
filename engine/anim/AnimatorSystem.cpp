#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimatorSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Animators) return;
    const Time& time = world().time();
    // Handlers may enable or disable animators; a snapshot keeps the walk sound.
    stepping_.assign(animators_.begin(), animators_.end());
    for (Animator* animator : stepping_) {
        // Disabled meanwhile; destruction waits for the end of the frame, so the pointer still holds.
        if (!animator->isActiveAndEnabled()) continue;
        try {
            animator->Step(animator->unscaledTime() ? time.unscaledDeltaTime() : time.deltaTime());
        } catch (const std::exception& error) {
            Log::Exception(error, animator->name());
        }
    }
}

}  // namespace Engine
