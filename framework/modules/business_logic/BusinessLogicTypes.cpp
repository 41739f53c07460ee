/*
 * Registers this module's services, their interface and the config node with the reflection
 * registry, each under its dotted name with its bases and attributes. The attributes also carry
 * the start order, which is therefore set here as data and not by calls between the services.
 */
#include "framework/modules/business_logic/BusinessLogicTypes.h"

#include <string>

#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/business_logic/AttributionLogicService.h"
#include "framework/modules/business_logic/BusinessLogicService.h"
#include "framework/modules/business_logic/configuration/BusinessLogicConfigNode.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterBusinessLogicTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.BusinessLogic";
    // AttributionLogicService looks for the attribution service once, while initialising, and
    // sends nothing if it is absent. It has to come after that service for the versions to be
    // sent.
    RegisterType<BusinessLogic::AttributionLogicService>(types, "Lumora.BusinessLogic.AttributionLogicService", module)
        .Base<CoreService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), Attribution::IAttributionService::TypeName);
    RegisterType<BusinessLogic::IBusinessLogicService>(types, BusinessLogic::IBusinessLogicService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name))
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), "true");
    // The attribute takes its key from the same constant that BusinessLogicService uses to fetch
    // the node, so the two cannot drift apart.
    RegisterType<BusinessLogic::Configuration::BusinessLogicConfigNode>(
        types, "Lumora.BusinessLogic.Configuration.BusinessLogicConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(BusinessLogic::Configuration::BusinessLogicConfigNode::ConfigKey));
    // Binding looks up attribution, remote config and ads once and does not retry. One of them
    // that became available only later would stay unbound, hence their place in the list of
    // services to wait for.
    RegisterType<BusinessLogic::BusinessLogicService>(types, "Lumora.BusinessLogic.BusinessLogicService", module)
        .Base<CoreService>()
        .Base<BusinessLogic::IBusinessLogicService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List({Attribution::IAttributionService::TypeName, "Lumora.Facebook.IFacebookService",
                                            "Lumora.Firebase.IFirebaseRemoteConfigService",
                                            "Lumora.Advertisements.IAdvertisementsService"}));
}

}  // namespace Lumora
