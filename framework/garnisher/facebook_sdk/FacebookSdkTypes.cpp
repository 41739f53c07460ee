/*
 * Registers the Facebook config node, service and tester panel with the reflection registry, along
 * with the interfaces they implement. The attributes added here carry what the classes' C++
 * declarations do not: the node's config key, the mark on the service interface and the order in
 * which services start.
 */
#include "framework/garnisher/facebook_sdk/FacebookSdkTypes.h"

#include <string>

#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/garnisher/facebook_sdk/FacebookConfigNode.h"
#include "framework/garnisher/facebook_sdk/FacebookFoldout.h"
#include "framework/garnisher/facebook_sdk/FacebookService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterFacebookSdkTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Facebook";
    // The two import interfaces keep their Lumora.Config names although they are registered under
    // the Facebook module.
    RegisterType<Config::IVtsdkConfigurationImportingConfigNode>(
        types, "Lumora.Config.IVtsdkConfigurationImportingConfigNode", module)
        .Interface();
    RegisterType<Config::IVtsdkConfigurationImporter>(types, "Lumora.Config.IVtsdkConfigurationImporter", module)
        .Interface();
    RegisterType<Facebook::FacebookConfigNode>(types, "Lumora.Facebook.FacebookConfigNode", module)
        .Base<Config::ConfigNode>()
        .Base<Config::IVtsdkConfigurationImportingConfigNode>()
        .Attribute("ConfigKey", std::string(Facebook::FacebookConfigNode::ConfigKey));
    // The attribute marks this interface as the type that identifies the service; FacebookFoldout
    // asks for the service by it, not by the class.
    RegisterType<Facebook::IFacebookService>(types, Facebook::IFacebookService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    // The last attribute lists the consent and advertising id services by type name, so that this
    // service initializes after them.
    RegisterType<Facebook::FacebookService>(types, "Lumora.Facebook.FacebookService", module)
        .Base<CoreService>()
        .Base<Facebook::IFacebookService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List({Privacy::IConsentService::TypeName, AdvertisingId::IAdvertisingIdService::TypeName}));
    // Tool panel of the tester GUI.
    RegisterType<Facebook::FacebookFoldout>(types, "Lumora.Facebook.FacebookFoldout", module)
        .Base<TesterGUI::ITesterGUIFoldout>();
}

}  // namespace Lumora
