#pragma once
#include <string>
#include <typeinfo>

namespace Lumora {

// What the service host starts and stops.
class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;

    // "Lumora.Host.EngineHostService": the dotted full name of a service class, for messages.
    static std::string ServiceTypeName(const std::type_info& type);
};

}  // namespace Lumora
