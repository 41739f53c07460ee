#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/modules/engine_host/EngineHostEvents.h"

namespace Lumora::Host {

// The component on the hidden "EngineHost" object: relays the engine's
// callbacks and, after each frame's update event, runs the callbacks other
// threads handed to the main thread.
class EngineHostBehaviour : public Engine::Component {
public:
    explicit EngineHostBehaviour(std::shared_ptr<EngineHostEvents> events) : events_(std::move(events)) {}

    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override { events_->applicationPauseEvent.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { events_->applicationFocusEvent.Invoke(focused); }
    void OnApplicationQuit() override { events_->applicationQuitEvent.Invoke(); }
    void OnDisable() override { events_->disableEvent.Invoke(); }

private:
    std::shared_ptr<EngineHostEvents> events_;
};

}  // namespace Lumora::Host
