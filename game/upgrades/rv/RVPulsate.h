#pragma once
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace Game {

// Draws the eye to an offer button: a scale punch every so often while shown.
class RVPulsate : public Engine::Component {
public:
    static constexpr float PauseSeconds = 1.0f;
    static constexpr float Punch = 0.09f;
    static constexpr float PunchSeconds = 0.35f;
    static constexpr int PunchVibrato = 10;
    static constexpr float PunchElasticity = 1.0f;
    static constexpr float SettleSeconds = 0.125f;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Pulse();
};

}  // namespace Game
