/*
 * Describes this module's types to the reflection registry by string name, base and attributes. A
 * base from this module is registered before the type that names it: the interface first, then the
 * abstract service, then the Android one. Bases such as CoreService and IConsentView are only
 * referred to here.
 */
#include "framework/extras/advertising_id/AdvertisingIdTypes.h"

#include <string>

#include "framework/extras/advertising_id/AdvertisingIdConfigNode.h"
#include "framework/extras/advertising_id/AdvertisingIdentifierConsentView.h"
#include "framework/extras/advertising_id/AndroidAdvertisingIdService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterAdvertisingIdTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.AdvertisingId";
    RegisterType<AdvertisingId::AdvertisingIdConfigNode>(types, "Lumora.AdvertisingId.AdvertisingIdConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(AdvertisingId::AdvertisingIdConfigNode::ConfigKey));
    // The social and attribution services order themselves after it by this interface.
    RegisterType<AdvertisingId::IAdvertisingIdService>(types, AdvertisingId::IAdvertisingIdService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    // Abstract because FetchAdvertisingIdInfo and ServiceClassName are pure virtual; the Android
    // type below is the concrete one.
    RegisterType<AdvertisingId::AdvertisingIdService>(types, "Lumora.AdvertisingId.AdvertisingIdService", module)
        .Abstract()
        .Base<CoreService>()
        .Base<AdvertisingId::IAdvertisingIdService>();
    RegisterType<AdvertisingId::Android::AndroidAdvertisingIdService>(
        types, "Lumora.AdvertisingId.Android.AndroidAdvertisingIdService", module)
        .Base<AdvertisingId::AdvertisingIdService>();
    // Its name follows the Privacy namespace it lives in, while its module is still the
    // advertising identifier's.
    RegisterType<Privacy::AdvertisingIdentifierConsentView>(types, "Lumora.Privacy.AdvertisingIdentifierConsentView",
                                                            module)
        .Base<Privacy::IConsentView>();
}

}  // namespace Lumora
