#include "framework/modules/consent/ConsentTypes.h"

#include <string>

#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterConsentTypes(Utility::ReflectionUtility& types) {
    using namespace Privacy;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Consent";
    // Other modules order themselves after the service by this interface.
    RegisterType<IConsentService>(types, IConsentService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
}

}  // namespace Lumora
