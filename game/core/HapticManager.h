#pragma once
#include "engine/core/Component.h"
#include "engine/fx/Haptics.h"
#include "engine/time/Routine.h"

#include <functional>

namespace Engine {
class World;
}

namespace Game {

// The vibration presets, gated by the "haptic" setting, and the hold-to-repeat
// loop shared by every hold button: one loop for the whole game, repeating
// its action while the primary pointer stays down, faster and faster down to
// a shortest interval.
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

    // Swaps a minimum above the maximum (logged): the scene data is wrong,
    // the hold still works.
    void Awake() override;
    void OnDestroy() override;

    // The preset, when the "haptic" setting is on.
    static void PlayPreset(Engine::World& world, Engine::HapticPreset preset);
    void PlayLightViberation();
    void PlayMediumViberation();
    void PlayHeavyVibration();

    // Starts a hold with this action. A loop still running from another hold
    // is stopped first, so the old action never repeats for the new button.
    void StartHaptic(std::function<void()> action);
    void StopHaptic();
    bool IsHoldLoopRunning() const { return holdLoop_.IsRunning(); }

private:
    Engine::Routine HoldLoop(std::function<void()> action);

    Engine::RoutineHandle holdLoop_;
};

}  // namespace Game
