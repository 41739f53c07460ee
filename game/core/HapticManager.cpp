/*
 * Plays vibration presets when the setting allows it and runs the repeating loop behind a held
 * button. StartHaptic replaces a running loop and keeps the handle of the new one. HoldLoop
 * repeats until the flag drops or the pointer lifts, and StopHaptic ends it from outside, resets
 * the interval and stops the hold effects.
 */
#include "game/core/HapticManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/AudioManager.h"
#include "game/core/GameSettings.h"
#include "game/core/IHoldEffects.h"

#include <algorithm>
#include <utility>

namespace Game {

void HapticManager::Awake() {
    if (hapticManager == nullptr) hapticManager = this;
    if (_minWaitTime > _maxWaitTime) {
        Engine::Log::Warning("HapticManager: hold minimum wait " + std::to_string(_minWaitTime) +
                                 " s is above the maximum " + std::to_string(_maxWaitTime) + " s; swapped",
                             name());
        // HoldLoop passes both values to std::clamp, whose behaviour is undefined when the lower
        // bound is above the upper one.
        std::swap(_minWaitTime, _maxWaitTime);
    }
    seconds = _maxWaitTime;
}

void HapticManager::OnDestroy() {
    if (hapticManager == this) hapticManager = nullptr;
}

void HapticManager::PlayPreset(Engine::World& world, Engine::HapticPreset preset) {
    if (GameSettings::IsOn(world.prefs(), GameSettings::HapticKey)) world.GetSystem<Engine::Haptics>().Play(preset);
}

void HapticManager::PlayLightViberation() { PlayPreset(world(), Engine::HapticPreset::LightImpact); }
void HapticManager::PlayMediumViberation() { PlayPreset(world(), Engine::HapticPreset::MediumImpact); }
void HapticManager::PlayHeavyVibration() { PlayPreset(world(), Engine::HapticPreset::HeavyImpact); }

void HapticManager::StartHaptic(std::function<void()> action) {
    if (holdLoop_.IsRunning()) StopRoutine(holdLoop_);
    isButtonDown = true;
    seconds = _maxWaitTime;
    holdLoop_ = StartRoutine(HoldLoop(std::move(action)));
}

void HapticManager::StopHaptic() {
    isButtonDown = false;
    if (holdLoop_.IsRunning()) StopRoutine(holdLoop_);
    holdLoop_ = {};
    seconds = _maxWaitTime;
    if (auto* effects = world().FindObjectOfType<IHoldEffects>()) effects->StopProgressBarAndCashEffect();
    Engine::Log::Info("Hold Click Stop", name());
}

Engine::Routine HapticManager::HoldLoop(std::function<void()> action) {
    for (;;) {
        // Tested before each repeat, so a release during the wait ends the loop without running
        // the action once more.
        if (!isButtonDown || !world().GetSystem<Engine::Input>().PointerHeld()) {
            holdLoop_ = {};
            co_return;
        }
        PlayPreset(world(), haptic);
        if (action) action();
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::upgrade);
        if (auto* effects = world().FindObjectOfType<IHoldEffects>()) effects->PlayProgressBarAndCashEffect();
        // The interval shrinks once per repeat, by the multiplier times the length of one frame.
        // With a multiplier of 5 and a frame of 0.02 s, a wait of 0.5 s becomes 0.4 s.
        seconds = std::clamp(seconds - timeReduceMultiplier * world().time().deltaTime(), _minWaitTime, _maxWaitTime);
        co_await Engine::Seconds(seconds);
    }
}

}  // namespace Game
