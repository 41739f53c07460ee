#pragma once

namespace Lumora {

// What the service host starts and stops.
class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Lumora
