#pragma once
#include "engine/core/Event.h"
#include "framework/modules/advertisements_interface/AdState.h"

namespace Lumora::Advertisements {

// Something with an ad state and a state-changed event (providers and controllers).
class IAdState {
public:
    virtual ~IAdState() = default;
    virtual AdState State() const = 0;
    // Subscribers add and remove their handlers by identity (or a subscription).
    virtual Engine::Event<AdState>& StateChanged() = 0;
};

}  // namespace Lumora::Advertisements
