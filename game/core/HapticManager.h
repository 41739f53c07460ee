#pragma once
#include "engine/core/Component.h"
#include "engine/fx/Haptics.h"
#include "engine/time/Routine.h"

#include <functional>

namespace Game {

// The hold-to-repeat loop shared by every hold button: one loop for the whole
// game, repeating its action while the primary pointer stays down, faster
// and faster down to a shortest interval.
class HapticManager : public Engine::Component {
public:
    static inline HapticManager* hapticManager = nullptr;
    static HapticManager* Instance() { return hapticManager; }

    bool isButtonDown = false;
    // How fast the repeat interval shrinks, per second of frame time.
    float timeReduceMultiplier = 0.0f;
    float _minWaitTime = 0.0f;
    float _maxWaitTime = 0.0f;
    // The current repeat interval.
    float seconds = 0.0f;
    Engine::HapticPreset haptic = Engine::HapticPreset::LightImpact;

    void Awake() override;
    void OnDestroy() override;

    // Starts a hold, or resets the interval of the one running (which keeps
    // its own action).
    void StartHaptic(std::function<void()> action);
    void StopHaptic();
    bool IsHoldLoopRunning() const { return holdLoop_.IsRunning(); }

private:
    Engine::Routine HoldLoop(std::function<void()> action);

    Engine::RoutineHandle holdLoop_;
};

}  // namespace Game
