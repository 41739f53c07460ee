#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace Game {

// A record of the tracking answer; it carries nothing.
struct ATTResult {};

// Runs what the scene binds to onGameReadyToInit one frame after the
// manager's start. It asks for no tracking permission. First instance wins.
class AppTrackingTransparencyManager : public Engine::Component {
public:
    static inline AppTrackingTransparencyManager* Instance = nullptr;

    Engine::SceneEvent<> onGameReadyToInit;
    std::function<void()> functionMustCallFromMainThread;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
    bool armedThisFrame_ = false;
};

// The same with the social network's start-up; it arms the callback when it
// registers instead of at its start, and logs a duplicate.
class AppTrackingTransparencyManagerWithFacebook : public Engine::Component {
public:
    static inline AppTrackingTransparencyManagerWithFacebook* Instance = nullptr;

    Engine::SceneEvent<> onGameReadyToInit;
    std::function<void()> functionMustCallFromMainThread;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::int64_t armedFrame_ = -1;
};

}  // namespace Game
