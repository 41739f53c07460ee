#pragma once
#include "engine/core/Event.h"

namespace Lumora::Host {

// The host's event lists. The service owns them (so services may subscribe
// before the host object exists); the host component raises them.
struct EngineHostEvents {
    Engine::Event<> updateEvent;
    Engine::Event<> lateUpdateEvent;
    Engine::Event<bool> applicationPauseEvent;
    Engine::Event<bool> applicationFocusEvent;
    Engine::Event<> applicationQuitEvent;
    Engine::Event<> disableEvent;
};

}  // namespace Lumora::Host
