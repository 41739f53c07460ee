/*
 * Describes the engine host's service interface, its obsolete alias and its implementation to the
 * reflection registry, by name, base types and attributes. The interface's attribute pairs a
 * configuration key with a default type name.
 */
#include "framework/modules/engine_host/EngineHostTypes.h"

#include <string>

#include "framework/modules/engine_host/EngineHostService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterEngineHostTypes(Utility::ReflectionUtility& types) {
    using namespace Host;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.EngineHost";
    RegisterType<IEngineHostService>(types, "Lumora.Host.IEngineHostService", module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceTypeKeyAttribute::Name),
                   ServiceTypeKeyAttribute{IEngineHostService::TypeKey, IEngineHostService::DefaultType}.Value())
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), "true");
    // Carries no type key attribute of its own; its link to the service is the base interface.
    RegisterType<IEngineHostModule>(types, "Lumora.Host.IEngineHostModule", module)
        .Interface()
        .Obsolete()
        .Base<IEngineHostService>();
    // Registered under the same constant that the interface's attribute gives as its default. Both
    // must stay equal for that default to name this class.
    RegisterType<EngineHostService>(types, IEngineHostService::DefaultType, module)
        .Base<CoreService>()
        .Base<IEngineHostService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), "Lumora.Logging.ILoggerConfiguratorService");
}

}  // namespace Lumora
