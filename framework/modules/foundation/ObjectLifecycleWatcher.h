/*
 * Turns the component's three lifecycle overrides into events that other code reaches by
 * reference. The events are members, so those references are good only while the component exists.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Lumora {

// Tells others when its object is enabled, disabled or destroyed.
class ObjectLifecycleWatcher : public Engine::Component {
public:
    Engine::Event<>& Destroyed() { return destroyed_; }
    Engine::Event<>& Enabled() { return enabled_; }
    Engine::Event<>& Disabled() { return disabled_; }

    void OnEnable() override { enabled_.Invoke(); }
    void OnDisable() override { disabled_.Invoke(); }
    void OnDestroy() override { destroyed_.Invoke(); }

private:
    Engine::Event<> destroyed_;
    Engine::Event<> enabled_;
    Engine::Event<> disabled_;
};

}  // namespace Lumora
