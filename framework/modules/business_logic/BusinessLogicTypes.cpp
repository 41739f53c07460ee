#include "framework/modules/business_logic/BusinessLogicTypes.h"

#include <string>

#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/business_logic/AttributionLogicService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterBusinessLogicTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.BusinessLogic";
    RegisterType<BusinessLogic::AttributionLogicService>(types, "Lumora.BusinessLogic.AttributionLogicService", module)
        .Base<CoreService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), Attribution::IAttributionService::TypeName);
}

}  // namespace Lumora
