#pragma once

namespace Lumora {

// What the service host drives in every service.
class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

// Every class deriving from it is a candidate framework service. Derive
// virtually: a service class meets it through its base and its interface.
class ICoreService : public ICoreServiceBase {};

}  // namespace Lumora
