#pragma once
#include "engine/core/Event.h"

namespace Lumora {

// A service whose start or stop finishes later: the host waits for these events.
class IAsyncCoreService {
public:
    virtual ~IAsyncCoreService() = default;
    virtual Engine::Event<>& WillInitialize() = 0;
    virtual Engine::Event<>& InitializationSucceeded() = 0;
    virtual Engine::Event<>& InitializationFailed() = 0;
    virtual Engine::Event<>& WillDeinitialize() = 0;
    virtual Engine::Event<>& Deinitialized() = 0;
};

}  // namespace Lumora
