/*
 * Gives a controller one event for each step of an ad, from getting ready through showing to the
 * end. Only Finished carries data, the result; handlers of the others learn just that the step
 * happened.
 */
#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace Lumora::Advertisements {

// The controller's typed events; subscription is safe from any thread.
template <class T>
class IAdStateChangeEvents {
public:
    virtual ~IAdStateChangeEvents() = default;
    virtual Engine::SyncEvent<>& Ready() = 0;
    virtual Engine::SyncEvent<>& PrepareFailed() = 0;
    virtual Engine::SyncEvent<>& WillShow() = 0;
    virtual Engine::SyncEvent<>& Showing() = 0;
    virtual Engine::SyncEvent<>& ShowFailed() = 0;
    virtual Engine::SyncEvent<>& Clicked() = 0;
    virtual Engine::SyncEvent<const std::shared_ptr<T>&>& Finished() = 0;
};

}  // namespace Lumora::Advertisements
