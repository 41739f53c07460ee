#include "framework/modules/foundation/FoundationTypes.h"

#include <string>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/JsonConfigNode.h"
#include "framework/modules/foundation/DiagnosticsConfig.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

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
    RegisterType<DiagnosticsConfig>(types, "Lumora.Config.DiagnosticsConfig", module)
        .Base<ConfigNode>()
        .Attribute("ConfigKey", std::string(DiagnosticsConfig::ConfigKey));
}

}  // namespace Lumora
