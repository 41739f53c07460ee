/*
 * Describes the attribution module to the reflection registry: two service interfaces, the
 * configuration node and the service that implements attribution. Attributes on the entries carry
 * what the types themselves do not say, namely the node's key and which other services this one
 * needs or has to follow.
 */
#include "framework/modules/appsflyer_sdk/AppsflyerSdkTypes.h"

#include <string>

#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseMessagingService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/appsflyer_sdk/AppsFlyerConfigNode.h"
#include "framework/modules/appsflyer_sdk/AppsFlyerService.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterAppsflyerSdkTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.AppsflyerSdk";
    RegisterType<Attribution::IAttributionService>(types, Attribution::IAttributionService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    // Other code asks for this service by its interface, as AppsFlyerService does for the push
    // token, so the interface has its own entry beside the attribution one.
    RegisterType<Firebase::IFirebaseMessagingService>(types, Firebase::IFirebaseMessagingService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    // The key attribute uses the same constant, "appsFlyer", that InitializeService reads the node
    // with, so the two cannot drift apart.
    RegisterType<Attribution::AppsFlyer::AppsFlyerConfigNode>(types, "Lumora.Attribution.AppsFlyer.AppsFlyerConfigNode",
                                                              module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Attribution::AppsFlyer::AppsFlyerConfigNode::ConfigKey));
    // The required list names the consent service, whose answers gate the start, and the metadata
    // service, which supplies the store identifier. The Firebase services are listed for order
    // only, as the code copes without them; they come first because a start during initialisation
    // already reads the instance id and the push token.
    RegisterType<Attribution::AppsFlyer::AppsFlyerService>(types, "Lumora.Attribution.AppsFlyer.AppsFlyerService", module)
        .Base<CoreService>()
        .Base<Attribution::IAttributionService>()
        .Attribute(std::string(RequiredServicesAttribute::Name),
                   ServiceAttributes::List({Privacy::IConsentService::TypeName, AdvertisingId::IAdvertisingIdService::TypeName,
                                            "Lumora.Metadata.IApplicationMetadataService"}))
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List(
                       {Firebase::IFirebaseService::TypeName, Firebase::IFirebaseMessagingService::TypeName}));
}

}  // namespace Lumora
