#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/input/InputState.h"

namespace Engine {

// The world's input: `world.GetSystem<Input>()`. Injected input becomes
// current at the input phase of the next World::Step.
class Input final : public WorldSystem, public InputState {
public:
    explicit Input(World& world) : WorldSystem(world) {}

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::Input); }
    void OnFramePhase(FramePhase phase) override {
        if (phase == FramePhase::Input) BeginFrame();
    }
};

}  // namespace Engine
