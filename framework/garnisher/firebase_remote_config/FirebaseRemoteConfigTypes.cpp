/*
 * Describes the remote-config types to the reflection registry by name, module, base types and
 * attributes. Interfaces come first, then the service, the Android implementation, the handler and
 * the configuration node. Names that other code also needs are taken from constants on the
 * classes, so that they cannot drift apart.
 */
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigTypes.h"

#include <string>

#include "framework/garnisher/firebase_remote_config/AndroidFirebaseRemoteConfig.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigConfigNode.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigHandler.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterFirebaseRemoteConfigTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Firebase.RemoteConfig";
    // Attribute values are text, so the initialization setting is given as "true" rather than as a
    // bool.
    RegisterType<Firebase::IFirebaseRemoteConfigService>(types, Firebase::IFirebaseRemoteConfigService::TypeName, module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name))
        .Attribute(std::string(ServiceInitializationConfigurationAttribute::Name), "true");
    RegisterType<Firebase::IFirebaseRemoteConfig>(types, "Lumora.Firebase.IFirebaseRemoteConfig", module).Interface();
    // Registered under both bases, the common service class and its own interface. The required
    // service is given by its type name, not as a C++ type.
    RegisterType<Firebase::FirebaseRemoteConfigService>(types, "Lumora.Firebase.FirebaseRemoteConfigService", module)
        .Base<CoreService>()
        .Base<Firebase::IFirebaseRemoteConfigService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), Firebase::IFirebaseService::TypeName);
    // The C++ class derives from a template, NativeFirebaseRemoteConfig; the base registered here
    // is the plain interface instead.
    RegisterType<Firebase::Android::AndroidFirebaseRemoteConfig>(
        types, "Lumora.Firebase.Android.AndroidFirebaseRemoteConfig", module)
        .Base<Firebase::IFirebaseRemoteConfig>();
    RegisterType<Firebase::FirebaseRemoteConfigHandler>(types, Firebase::FirebaseRemoteConfigHandler::TypeName, module)
        .Base<IRemoteConfigHandler>();
    // ConfigKey is a string_view and is copied into a string here. It is the same key the handler
    // and the time-out lookup use to read the node.
    RegisterType<Firebase::Configuration::FirebaseRemoteConfigConfigNode>(
        types, "Lumora.Firebase.Configuration.FirebaseRemoteConfigConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(Firebase::Configuration::FirebaseRemoteConfigConfigNode::ConfigKey));
}

}  // namespace Lumora
