#pragma once
#include <functional>

namespace Lumora {

// Runs before the services are gathered; an awaitable handler can hold the
// start until remote configuration has arrived.
class IRemoteConfigHandler {
public:
    virtual ~IRemoteConfigHandler() = default;
    virtual bool IsAwaitable() const = 0;
    virtual void Initialize(std::function<void()> configDownloadedCallback) = 0;
    virtual void Deinitialize(std::function<void()> callback) = 0;
};

}  // namespace Lumora
