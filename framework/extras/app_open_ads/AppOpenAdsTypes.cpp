/*
 * Enters the app-open ads interface, its configuration node and the service into the type
 * registry, each with its base types and the attributes that describe it. The service entry also
 * names the services that must be initialised before it.
 */
#include "framework/extras/app_open_ads/AppOpenAdsTypes.h"

#include <string>

#include "framework/extras/app_open_ads/AppOpenAdsConfigNode.h"
#include "framework/extras/app_open_ads/AppOpenAdsService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

// Type names here are plain strings that the compiler does not check, so renaming a class or
// moving its namespace means changing them by hand.
void RegisterAppOpenAdsTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Advertisements.AppOpenAds";
    RegisterType<IAppOpenAdsService>(types, IAppOpenAdsService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    // The key attribute is copied from the class constant, so the registered key and the one used
    // for lookups stay the same.
    RegisterType<AppOpenAds::Configuration::AppOpenAdsConfigNode>(
        types, "Lumora.AppOpenAds.Configuration.AppOpenAdsConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(AppOpenAds::Configuration::AppOpenAdsConfigNode::ConfigKey));
    // The mediation SDK's start reads the consent and attribution services: they come first.
    RegisterType<Advertisements::AppOpenAds::AppOpenAdsService>(types, "Lumora.Advertisements.AppOpenAds.AppOpenAdsService",
                                                                module)
        .Base<CoreService>()
        .Base<IAppOpenAdsService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List({"Lumora.Host.IEngineHostService", "Lumora.Attribution.IAttributionService",
                                            "Lumora.Privacy.IConsentService"}));
}

}  // namespace Lumora
