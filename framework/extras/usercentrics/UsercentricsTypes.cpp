/*
 * Registers the consent view and the types it relies on under one module name. The base links
 * matter most: the view finds its platform proxy by asking for types that derive from the wrapper,
 * not by naming one.
 */
#include "framework/extras/usercentrics/UsercentricsTypes.h"

#include <string>

#include "framework/extras/usercentrics/AndroidUsercentricsNativeProxyWrapper.h"
#include "framework/extras/usercentrics/UsercentricsConfigNode.h"
#include "framework/extras/usercentrics/UsercentricsConsentResult.h"
#include "framework/extras/usercentrics/UsercentricsConsentView.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterUsercentricsTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    namespace Uc = Privacy::Usercentrics;
    constexpr const char* module = "Lumora.Privacy.Usercentrics";
    // The attribute is built from the same constant that Key() returns, so the two cannot drift
    // apart.
    RegisterType<Uc::UsercentricsConfigNode>(types, "Lumora.Privacy.Usercentrics.UsercentricsConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Uc::UsercentricsConfigNode::ConfigKey));
    RegisterType<Uc::Serialization::UsercentricsConsent>(types, "Lumora.Privacy.Usercentrics.Serialization.UsercentricsConsent",
                                                        module);
    RegisterType<Uc::Serialization::UsercentricsConsentResult>(
        types, "Lumora.Privacy.Usercentrics.Serialization.UsercentricsConsentResult", module);
    // The view takes the first type found deriving from this.
    RegisterType<Uc::UsercentricsNativeProxyWrapper>(types, "Lumora.Privacy.Usercentrics.UsercentricsNativeProxyWrapper",
                                                     module)
        .Abstract();
    // This base link is what lets NativeProxy() find the Android wrapper; without it the lookup
    // finds no candidate and the first show throws.
    RegisterType<Uc::Android::AndroidUsercentricsNativeProxyWrapper>(
        types, "Lumora.Privacy.Usercentrics.Android.AndroidUsercentricsNativeProxyWrapper", module)
        .Base<Uc::UsercentricsNativeProxyWrapper>();
    RegisterType<Uc::UsercentricsConsentView>(types, "Lumora.Privacy.Usercentrics.UsercentricsConsentView", module)
        .Base<Privacy::IConsentView>();
}

}  // namespace Lumora
