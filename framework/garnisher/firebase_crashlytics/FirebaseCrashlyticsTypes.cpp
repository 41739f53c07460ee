/*
 * Registers the crash-report interface and its Android implementation with the reflection utility,
 * so the framework can find them by type name and read their attributes.
 */
#include "framework/garnisher/firebase_crashlytics/FirebaseCrashlyticsTypes.h"

#include <string>

#include "framework/garnisher/firebase_crashlytics/AndroidFirebaseCrashlyticsService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterFirebaseCrashlyticsTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Firebase.Crashlytics";
    // The service identifying attribute sits on the interface, not on the Android class.
    RegisterType<Firebase::IFirebaseCrashlyticsService>(types, Firebase::IFirebaseCrashlyticsService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name))
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), "true");
    // Both bases are listed to mirror the C++ inheritance. The attribute names the Firebase
    // service as required, using that interface's own TypeName so the two texts cannot drift
    // apart.
    RegisterType<Firebase::Android::AndroidFirebaseCrashlyticsService>(
        types, "Lumora.Firebase.Android.AndroidFirebaseCrashlyticsService", module)
        .Base<CoreService>()
        .Base<Firebase::IFirebaseCrashlyticsService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), Firebase::IFirebaseService::TypeName);
}

}  // namespace Lumora
