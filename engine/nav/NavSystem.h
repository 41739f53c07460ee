#pragma once
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

class NavAgent;

// Moves every enabled agent in the AfterUpdate phase, on scaled time.
class NavSystem final : public WorldSystem {
public:
    explicit NavSystem(World& world) : WorldSystem(world) {}

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::AfterUpdate); }
    void OnFramePhase(FramePhase phase) override;

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    std::size_t count() const { return agents_.size(); }

private:
    std::vector<NavAgent*> agents_;
};

}  // namespace Engine
