#pragma once
#include <memory>

#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfig.h"

namespace Lumora::Firebase {

// The one remote-config implementation of a framework set-up, shared by the
// core's handler and the service: made on first request from the first
// registered type implementing IFirebaseRemoteConfig.
class FirebaseRemoteConfigWrapper {
public:
    static constexpr const char* NoImplementationError = "No Firebase Remote Config implementation found.";
    // Throws std::runtime_error when no implementation is registered.
    static std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfig();
};

}  // namespace Lumora::Firebase
