#pragma once
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// Runs the world's tweens at the tween phase of each frame, each on scaled or
// unscaled time. A tween created before the phase plays this frame's delta at
// once; one created by a tween callback starts in the next frame. Finished,
// killed and orphaned tweens are dropped after the pass; a frame without
// tweens allocates nothing.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world) : WorldSystem(world), pool_(std::make_shared<BlockPool>()) {}

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::Tweens); }
    void OnFramePhase(FramePhase phase) override;

    void Advance(float scaledDelta, float unscaledDelta);

    // Starts running a new tween.
    Tween Add(std::shared_ptr<TweenCore> tween);

    // Kills every running tween whose target has this key; returns how many.
    int KillTarget(const void* key, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* key) const;
    // Calls fn(tween) for each running top-level tween of the target, oldest
    // first, until fn answers false.
    template <class Fn>
    void ForEachRunning(const void* key, Fn&& fn) const {
        for (const auto& tween : tweens_) {
            if (tween->killed || tween->nested || tween->IsComplete() || tween->target.key != key) continue;
            if (!fn(static_cast<const TweenCore&>(*tween))) return;
        }
    }
    // Tweens running now (sequences count once, with their children inside).
    int ActiveCount() const;

    // Where the world's tweens are made, so finished ones lend their memory.
    const std::shared_ptr<BlockPool>& Pool() const { return pool_; }

private:
    std::shared_ptr<BlockPool> pool_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool advancing_ = false;
};

}  // namespace Engine
