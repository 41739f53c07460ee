#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora {

// Node "servicesFacade": how the service host starts.
class ServicesFacadeConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "servicesFacade";
    static constexpr std::string_view DefaultNodeFileName = "Services Facade Config Node";
    static constexpr std::string_view ServicesConfigPath = "servicesFacade/servicesConfig";

    bool initializeCoreAutomatically = true;
    std::string remoteConfigHandlerTypeName = "Lumora.Initialization.PluginsRemoteConfigHandler";
    bool waitForRemoteConfig = false;
    // Implementation type names by key (activityModuleType, inputServiceType, ...).
    std::map<std::string, std::string> servicesConfig;
    std::vector<std::string> ignoredInitializationFailureTypes;
    // How long the start waits for an awaited remote configuration; 0 waits for ever.
    float remoteConfigTimeoutSeconds = 0.0f;

    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(ServicesFacadeConfigNode, initializeCoreAutomatically, remoteConfigHandlerTypeName,
                  waitForRemoteConfig, servicesConfig, ignoredInitializationFailureTypes, remoteConfigTimeoutSeconds)
    LUMORA_FIELDS_BASE(ServicesFacadeConfigNode, ConfigNode)
};

}  // namespace Lumora
