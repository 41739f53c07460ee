#pragma once
#include <string>

#include "engine/core/Event.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Attribution {

// Install attribution, as far as the ad layer and its panels use it.
class IAttributionService : public virtual ICoreService {
public:
    // The attribution provider's identifier of this device.
    virtual std::string UniqueDeviceId() const = 0;
    // Raised once the attribution provider has started.
    virtual Engine::Event<>& AttributionProviderStarted() = 0;
};

}  // namespace Lumora::Attribution
