#pragma once
#include "engine/core/Event.h"
#include "framework/modules/foundation/ICoreServiceBase.h"

namespace Lumora {

// A service whose start and stop finish later, announced through these events.
class IAsyncCoreService : public virtual ICoreServiceBase {
public:
    virtual Engine::Event<>& WillInitialize() = 0;
    virtual Engine::Event<>& InitializationSucceeded() = 0;
    virtual Engine::Event<>& InitializationFailed() = 0;
    virtual Engine::Event<>& WillDeinitialize() = 0;
    virtual Engine::Event<>& Deinitialized() = 0;
};

}  // namespace Lumora
