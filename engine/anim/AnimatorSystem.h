#pragma once
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

class Animator;

// Steps every enabled animator in the animator phase (after tweens), in the
// order they were enabled.
class AnimatorSystem final : public WorldSystem {
public:
    explicit AnimatorSystem(World& world) : WorldSystem(world) {}

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::Animators); }
    void OnFramePhase(FramePhase phase) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t count() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
    std::vector<Animator*> stepping_;  // snapshot of one frame, reused
};

}  // namespace Engine
