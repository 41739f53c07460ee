#pragma once
#include "engine/core/Event.h"

namespace Lumora::Config {

// Objects told after a patch changed their content.
class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;
    // Runs OnContentExternallyUpdated, then raises UpdatedExternally.
    virtual void NotifyUpdatedExternally() = 0;
    virtual Engine::Event<>& UpdatedExternally() = 0;
};

}  // namespace Lumora::Config
