#pragma once
#include "engine/core/Component.h"

namespace Game {

// Pops its object into view (from nothing, overshooting) when the scene
// starts during the onboarding.
class ScalePopOnEnable : public Engine::Component {
public:
    ScalePopOnEnable() = default;
    ScalePopOnEnable(const ScalePopOnEnable& other) : Component(other), duration(other.duration) {}

    float duration = 0.25f;

    void Start() override;
};

}  // namespace Game
