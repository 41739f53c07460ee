/*
 * Enters this module's settings types, output loader and service into the type registry, each
 * under its full text name and, where it has them, with its base types. It also ties the service
 * contract to its configuration key and default class, taking both from the constants the contract
 * carries.
 */
#include "framework/modules/logger_configurator/LoggerConfiguratorTypes.h"

#include <string>

#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorOutputLoader.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorService.h"

namespace Lumora {

void RegisterLoggerConfiguratorTypes(Utility::ReflectionUtility& types) {
    using namespace FilteredLoggerConfigurator;
    using Utility::RegisterType;
    const std::string module(LoggerConfiguratorConfigNode::ModuleName);
    RegisterType<BuildFilterSettings>(types, "Lumora.FilteredLoggerConfigurator.BuildFilterSettings", module);
    RegisterType<CategoryGroup>(types, "Lumora.FilteredLoggerConfigurator.CategoryGroup", module);
    // Both bases are named because the node serves two sides: the configuration that holds it and
    // the logger that reads its settings.
    RegisterType<LoggerConfiguratorConfigNode>(types, std::string(LoggerConfiguratorConfigNode::FullName), module)
        .Base<Config::JsonConfigNode>()
        .Base<FilteredLogger::Config::ILoggerOutputConfig>();
    // The former name stays a registered type of its own, derived from the current node, and adds
    // no fields.
    RegisterType<LoggerOutputConfig>(types, "Lumora.FilteredLoggerConfigurator.LoggerOutputConfig", module)
        .Base<LoggerConfiguratorConfigNode>();
    RegisterType<LoggerConfiguratorOutputLoader>(types, "Lumora.FilteredLoggerConfigurator.LoggerConfiguratorOutputLoader", module)
        .Base<FilteredLogger::ILoggerOutputConfigLoader>();
    // The key and default class come from the contract's own constants, so changing either one
    // changes the registration with it.
    RegisterType<Logging::ILoggerConfiguratorService>(types, "Lumora.Logging.ILoggerConfiguratorService", module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceTypeKeyAttribute::Name),
                   ServiceTypeKeyAttribute{Logging::ILoggerConfiguratorService::TypeKey,
                                           Logging::ILoggerConfiguratorService::DefaultType}.Value())
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), "true");
    RegisterType<Logging::ILoggerConfiguratorModule>(types, "Lumora.Logging.ILoggerConfiguratorModule", module)
        .Interface()
        .Obsolete()
        .Base<Logging::ILoggerConfiguratorService>();
    // Registered under DefaultType itself, so the default named by the contract above and this
    // class cannot drift apart.
    RegisterType<LoggerConfiguratorService>(types, Logging::ILoggerConfiguratorService::DefaultType, module)
        .Base<AsyncCoreService>()
        .Base<Logging::ILoggerConfiguratorService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), "");
}

}  // namespace Lumora
