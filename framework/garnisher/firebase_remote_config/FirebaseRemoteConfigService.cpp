/*
 * Starts and stops the shared remote-config instance along with the service. A std::exception from
 * either step is logged and goes no further; only a failed start is also reported through
 * FailInitialization.
 */
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigService.h"

#include <exception>

#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigWrapper.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Firebase {

IFirebaseRemoteConfig& FirebaseRemoteConfigService::Shared() const {
    return *FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
}

void FirebaseRemoteConfigService::InitializeService() {
    try {
        // Shared() is called inside the try, so a failure to obtain the instance is handled like a
        // failed start.
        Shared().Initialize();
    } catch (const std::exception& e) {
        Log::ErrorFormat("FirebaseRemoteConfigService failed to start: {0}", e.what());
        FailInitialization();
    }
}

void FirebaseRemoteConfigService::DeinitializeService() {
    try {
        Shared().Deinitialize();
    } catch (const std::exception& e) {
        Log::ErrorFormat("FirebaseRemoteConfigService failed to stop: {0}", e.what());
    }
}

}  // namespace Lumora::Firebase
