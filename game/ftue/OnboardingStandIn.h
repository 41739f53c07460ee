#pragma once
#include "engine/core/Component.h"

namespace Game {

// Created last in the restaurant scene, so its registration comes after every
// other one and before any start: there it runs the tutorial manager's
// onboarding stand-in.
class OnboardingStandIn : public Engine::Component {
public:
    static constexpr const char* ObjectName = "OnboardingStandIn";

    void Awake() override;
};

}  // namespace Game
