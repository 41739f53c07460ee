#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace Game {

// A floating world-space reward label: each time it is enabled it waits for
// its spawner to write and place it, then rises, fades and hides itself.
class RewardCountTextEffect : public Engine::Component {
public:
    static constexpr float StartDelay = 0.15f;
    static constexpr float FadeIn = 0.05f;
    static constexpr float Rise = 4.0f;
    static constexpr float RiseTime = 1.5f;
    static constexpr float FadeOutDelay = 1.25f;
    static constexpr float FadeOut = 0.25f;

    Engine::Ref<Engine::Text> rewardText;

    RewardCountTextEffect() = default;
    RewardCountTextEffect(const RewardCountTextEffect&) = default;

    void OnEnable() override;

private:
    Engine::Routine Show();
};

}  // namespace Game
