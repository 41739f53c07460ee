#include "game/core/HapticManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"

#include <algorithm>
#include <utility>

namespace Game {

void HapticManager::Awake() {
    if (hapticManager == nullptr) hapticManager = this;
}

void HapticManager::OnDestroy() {
    if (hapticManager == this) hapticManager = nullptr;
}

void HapticManager::StartHaptic(std::function<void()> action) {
    isButtonDown = true;
    seconds = _maxWaitTime;
    if (!holdLoop_.IsRunning()) holdLoop_ = StartRoutine(HoldLoop(std::move(action)));
}

void HapticManager::StopHaptic() {
    isButtonDown = false;
    if (holdLoop_.IsRunning()) StopRoutine(holdLoop_);
    holdLoop_ = {};
    seconds = _maxWaitTime;
    Engine::Log::Info("Hold Click Stop", name());
}

Engine::Routine HapticManager::HoldLoop(std::function<void()> action) {
    for (;;) {
        if (!isButtonDown || !world().GetSystem<Engine::Input>().PointerHeld()) {
            holdLoop_ = {};
            co_return;
        }
        if (action) action();
        seconds = std::clamp(seconds - timeReduceMultiplier * world().time().deltaTime(), _minWaitTime, _maxWaitTime);
        co_await Engine::Seconds(seconds);
    }
}

}  // namespace Game
