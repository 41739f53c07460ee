/*
 * Enters four types into the reflection registry: two interfaces and a class behind each. The base
 * links matter beyond description, because FirebaseWrapper asks the registry for the types
 * inheriting IFirebase and creates its instance from them. The service itself never names the
 * Android class.
 */
#include "framework/garnisher/firebase_sdk/FirebaseSdkTypes.h"

#include <string>

#include "framework/garnisher/firebase_sdk/AndroidFirebase.h"
#include "framework/garnisher/firebase_sdk/FirebaseService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterFirebaseSdkTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Firebase";
    RegisterType<Firebase::IFirebaseService>(types, Firebase::IFirebaseService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name))
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), "true");
    RegisterType<Firebase::IFirebase>(types, "Lumora.Firebase.IFirebase", module).Interface();
    RegisterType<Firebase::FirebaseService>(types, "Lumora.Firebase.FirebaseService", module)
        .Base<CoreService>()
        .Base<Firebase::IFirebaseService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), Privacy::IConsentService::TypeName);
    // This base link lets FirebaseWrapper find the class; with no type entered under IFirebase,
    // its Firebase() throws.
    RegisterType<Firebase::Android::AndroidFirebase>(types, "Lumora.Firebase.Android.AndroidFirebase", module)
        .Base<Firebase::IFirebase>();
}

}  // namespace Lumora
