/*
 * Describes the foundation module's types to the reflection registry: their names, kinds, bases
 * and attributes. RegisterType starts an entry and the chained calls add to it. The entries come
 * in three groups: configuration, logging and core services. Each base named is registered earlier
 * in the function than the type that names it.
 */
#include "framework/modules/foundation/FoundationTypes.h"

#include <string>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/JsonConfigNode.h"
#include "framework/modules/foundation/DiagnosticsConfig.h"
#include "framework/modules/foundation/AsyncCoreService.h"
#include "framework/modules/foundation/BuiltInOutputConfig.h"
#include "framework/modules/foundation/ConsoleOutput.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/EngineConsoleOutput.h"
#include "framework/modules/foundation/IVersionedConfigNode.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

// Adds to the registry it is given and keeps nothing itself. The name strings are separate from
// the C++ names, so renaming a class does not change the name it is registered under.
void RegisterFoundationTypes(Utility::ReflectionUtility& types) {
    using namespace Config;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Foundation";
    RegisterType<IExternalUpdateController>(types, "Lumora.Config.IExternalUpdateController", module).Interface();
    RegisterType<IExternalUpdateNotifier>(types, "Lumora.Config.IExternalUpdateNotifier", module).Interface();
    RegisterType<ConfigNode>(types, "Lumora.Config.ConfigNode", module)
        .Base<IExternalUpdateController>()
        .Base<IExternalUpdateNotifier>();
    RegisterType<JsonConfigNode>(types, "Lumora.Config.JsonConfigNode", module)
        .Abstract()
        .Base<IExternalUpdateController>()
        .Base<IExternalUpdateNotifier>();
    RegisterType<IVersionedConfigNode>(types, "Lumora.Config.IVersionedConfigNode", module).Interface();
    RegisterType<DiagnosticsConfig>(types, "Lumora.Config.DiagnosticsConfig", module)
        .Base<ConfigNode>()
        .Attribute("ConfigKey", std::string(DiagnosticsConfig::ConfigKey));

    using namespace FilteredLogger;
    // The namespace is spelled out because Config alone would be ambiguous between the one opened
    // at the top and the one inside FilteredLogger.
    RegisterType<FilteredLogger::Config::CategoryConfig>(types, "Lumora.FilteredLogger.Config.CategoryConfig", module);
    RegisterType<FilteredLogger::Config::ILoggerOutputConfig>(types, "Lumora.FilteredLogger.Config.ILoggerOutputConfig", module).Interface();
    RegisterType<Output::ILoggerOutput>(types, "Lumora.FilteredLogger.Output.ILoggerOutput", module).Interface();
    // The two outputs take their registered names from FullName in their own classes, so a change
    // there changes the name here.
    RegisterType<Output::EngineConsoleOutput>(types, Output::EngineConsoleOutput::FullName, module).Base<Output::ILoggerOutput>();
    RegisterType<Output::ConsoleOutput>(types, Output::ConsoleOutput::FullName, module).Base<Output::ILoggerOutput>();
    RegisterType<ILoggerOutputConfigLoader>(types, "Lumora.FilteredLogger.ILoggerOutputConfigLoader", module).Interface();
    RegisterType<BuiltInOutputConfig>(types, "Lumora.FilteredLogger.BuiltInOutputConfig", module)
        .Base<FilteredLogger::Config::ILoggerOutputConfig>();
    RegisterType<BuiltInOutputConfigLoader>(types, "Lumora.FilteredLogger.BuiltInOutputConfigLoader", module)
        .Base<ILoggerOutputConfigLoader>();

    // The names of this group have no "Lumora." prefix, unlike those above, so a lookup by name
    // must use the short form.
    RegisterType<ICoreServiceBase>(types, "ICoreServiceBase", module).Interface();
    RegisterType<ICoreService>(types, "ICoreService", module).Interface().Base<ICoreServiceBase>();
    RegisterType<IAsyncCoreService>(types, "IAsyncCoreService", module).Interface().Base<ICoreServiceBase>();
    RegisterType<CoreService>(types, "CoreService", module).Abstract().Base<ICoreService>();
    // Listed under both service interfaces, so it counts as an ICoreService as well as an
    // IAsyncCoreService; CoreService has only the first.
    RegisterType<AsyncCoreService>(types, "AsyncCoreService", module)
        .Abstract()
        .Base<ICoreService>()
        .Base<IAsyncCoreService>();
}

}  // namespace Lumora
