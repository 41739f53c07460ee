/*
 * Delays a scene-bound start-up event by one frame, in two variants that differ in where they arm
 * it: in Start, or in Awake. Arming stores a callback, and a later Update takes it out and runs it
 * once. With nothing bound to the event, nothing is armed.
 */
#include "game/analytics/AppTrackingTransparencyManager.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Game {

void AppTrackingTransparencyManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        world().Destroy(*this);
        return;
    }
    Instance = this;
    // Stays false on a duplicate, so its Start cannot arm the event even if it still runs.
    registered_ = true;
}

void AppTrackingTransparencyManager::Start() {
    if (!registered_ || onGameReadyToInit.PersistentCount() == 0) return;
    Engine::Ref<AppTrackingTransparencyManager> self(this);
    functionMustCallFromMainThread = [self] {
        if (self) self->onGameReadyToInit.Invoke();
    };
    armedThisFrame_ = true;
}

void AppTrackingTransparencyManager::Update() {
    // Start and the first Update share a frame: the call waits for the next.
    if (std::exchange(armedThisFrame_, false)) return;
    // Emptied before the call, so an action stored by the handler is kept for the next Update.
    if (auto action = std::exchange(functionMustCallFromMainThread, nullptr)) action();
}

void AppTrackingTransparencyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AppTrackingTransparencyManagerWithFacebook::Awake() {
    if (Instance != nullptr && Instance != this) {
        Engine::Log::Error("Duplicate instance " + typeName(), name());
        world().Destroy(*this);
        return;
    }
    Instance = this;
    if (onGameReadyToInit.PersistentCount() == 0) return;
    Engine::Ref<AppTrackingTransparencyManagerWithFacebook> self(this);
    functionMustCallFromMainThread = [self] {
        if (self) self->onGameReadyToInit.Invoke();
    };
    armedFrame_ = world().time().frameCount();
}

void AppTrackingTransparencyManagerWithFacebook::Update() {
    // Armed in frame 10, an Update of frame 10 returns here and that of frame 11 runs the
    // callback.
    if (!functionMustCallFromMainThread || world().time().frameCount() <= armedFrame_) return;
    auto action = std::exchange(functionMustCallFromMainThread, nullptr);
    action();
}

void AppTrackingTransparencyManagerWithFacebook::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Game
