#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <functional>
#include <vector>

namespace Game {

// Hides the restaurant's floor and walls while the onboarding runs and
// builds them up piece by piece when the onboarding asks.
class BuildBaseLayout : public Engine::Component {
public:
    static constexpr float FloorPopSeconds = 0.1f;
    static constexpr float WallDropSeconds = 0.08f;
    static constexpr float WallRise = 5.0f;
    static constexpr float PieceGapSeconds = 0.02f;
    static constexpr float FinishWaitSeconds = 1.0f;

    std::vector<Engine::Ref<Engine::GameObject>> floors;
    std::vector<Engine::Ref<Engine::GameObject>> walls;
    // One-shot: run when the build-up ends.
    std::function<void()> OnLayoutBuildComplete;

    void Start() override;
    void BuildLayout();

private:
    Engine::Routine BuildUp();
};

}  // namespace Game
