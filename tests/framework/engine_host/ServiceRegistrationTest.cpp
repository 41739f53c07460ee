/*
 * Checks what the type registry knows about the framework's services after the foundation, logger
 * and engine host types are registered. Starting from an interface name, it follows the path a
 * service host would take: read the configuration key and default type from the attributes, look
 * that type up, read its dependencies and create it through its interface.
 */
#include <gtest/gtest.h>

#include "framework/modules/engine_host/EngineHostService.h"
#include "framework/modules/engine_host/EngineHostTypes.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorService.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorTypes.h"

namespace {

using Lumora::Utility::ReflectionUtility;

// What the service host will read: keyed contracts, defaults, dependencies, and
// services made by name through their interfaces.
TEST(ServiceRegistrationTest, KeyedServicesAndLoadersAreDiscoverableByType) {
    ReflectionUtility types;
    // The logger types are needed as well as the host's own, because the host service names the
    // logger service as one to start before it and the loader list below spans both.
    Lumora::RegisterFoundationTypes(types);
    Lumora::RegisterLoggerConfiguratorTypes(types);
    Lumora::RegisterEngineHostTypes(types);

    const auto* host = types.GetType("Lumora.Host.IEngineHostService");
    ASSERT_NE(host, nullptr);
    const auto key = Lumora::ServiceTypeKeyAttribute::Read(*host);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->TypeKey, "servicesFacade/servicesConfig/engineHostServiceType");
    EXPECT_EQ(key->DefaultType, "Lumora.Host.EngineHostService");
    EXPECT_TRUE(Lumora::ServiceInitializationConfigurationAttribute::FailCoreInitializationOnServiceInitializationFail(*host));

    // The default type is only a string in the attribute, so this lookup catches a renamed class.
    // The logger service is a matter of order, not a requirement: it appears in the
    // initialize-after list while the required list is empty.
    const auto* service = types.GetType(key->DefaultType);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(Lumora::ServiceAttributes::RequiredServices(*service), std::vector<std::string>{});
    EXPECT_EQ(Lumora::ServiceAttributes::InitializeAfterServices(*service),
              std::vector<std::string>{"Lumora.Logging.ILoggerConfiguratorService"});
    auto made = types.CreateInstance<Lumora::Host::IEngineHostService>(service);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Lumora::Host::EngineHostService*>(made.get()), nullptr);
    // The object is made through the common service base, and the cast shows that its asynchronous
    // interface can still be reached from there.
    auto asBase = types.CreateInstance<Lumora::ICoreServiceBase>(types.GetType("Lumora.FilteredLoggerConfigurator.LoggerConfiguratorService"));
    ASSERT_NE(asBase, nullptr);
    EXPECT_NE(dynamic_cast<Lumora::IAsyncCoreService*>(asBase.get()), nullptr);

    std::vector<std::string> loaders;
    for (const auto* type : types.GetInheritingTypes(*types.GetType("Lumora.FilteredLogger.ILoggerOutputConfigLoader")))
        loaders.push_back(type->fullName);
    EXPECT_EQ(loaders, (std::vector<std::string>{"Lumora.FilteredLogger.BuiltInOutputConfigLoader",
                                                 "Lumora.FilteredLoggerConfigurator.LoggerConfiguratorOutputLoader"}));
    // The node's former name still finds a node type.
    EXPECT_NE(types.GetTypeIncludingFormerNames("Lumora.FilteredLoggerConfigurator.LoggerOutputConfig"), nullptr);
}

}  // namespace
