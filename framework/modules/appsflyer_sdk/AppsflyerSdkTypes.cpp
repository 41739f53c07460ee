#include "framework/modules/appsflyer_sdk/AppsflyerSdkTypes.h"

#include <string>

#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterAppsflyerSdkTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    RegisterType<Attribution::IAttributionService>(types, "Lumora.Attribution.IAttributionService", "Lumora.AppsflyerSdk")
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
}

}  // namespace Lumora
