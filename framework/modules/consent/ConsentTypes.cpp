/*
 * Puts the consent module's configuration structs, its view and service contracts and the service
 * itself into the reflection registry passed in. Each entry ties a C++ type to the name it can be
 * found by, and the chained calls record its bases and attributes. The interfaces carry the
 * Interface mark, while ConsentService names IConsentService as a base, which links the
 * implementation to its contract.
 */
#include "framework/modules/consent/ConsentTypes.h"

#include <string>

#include "framework/modules/consent/ConsentConfigNode.h"
#include "framework/modules/consent/ConsentService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/consent/IConsentView.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterConsentTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Consent";
    RegisterType<Privacy::ConsentTypeViewConfiguration>(types, "Lumora.Privacy.ConsentTypeViewConfiguration", module);
    // The key is taken from the node's own constant, so the registered attribute cannot drift from
    // the value that C++ code uses.
    RegisterType<Privacy::ConsentConfigNode>(types, "Lumora.Privacy.ConsentConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Privacy::ConsentConfigNode::ConfigKey));
    // Consent views are found among the registered types implementing this.
    RegisterType<Privacy::IConsentView>(types, "Lumora.Privacy.IConsentView", module).Interface();
    // Other modules order themselves after the service by this interface.
    RegisterType<Privacy::IConsentService>(types, Privacy::IConsentService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    // Declares no start-order dependencies.
    RegisterType<Privacy::ConsentService>(types, "Lumora.Privacy.ConsentService", module)
        .Base<CoreService>()
        .Base<Privacy::IConsentService>();
}

}  // namespace Lumora
