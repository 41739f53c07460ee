/*
 * Ties the analytics implementation to the service's start and stop, fetching it from
 * FirebaseWrapper each time.
 */
#include "framework/garnisher/firebase_sdk/FirebaseService.h"

#include <exception>

#include "framework/garnisher/firebase_sdk/FirebaseWrapper.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Firebase {

IFirebase& FirebaseService::Firebase() const { return *FirebaseWrapper::Firebase(); }

void FirebaseService::InitializeService() {
    // Firebase() throws when no implementation is registered, so that case lands in the catch too
    // and fails only this service's start.
    try {
        Firebase().Initialize();
    } catch (const std::exception& e) {
        Log::ErrorFormat("FirebaseService failed to start: {0}", e.what());
        FailInitialization();
    }
}

void FirebaseService::DeinitializeService() { Firebase().Deinitialize(); }

}  // namespace Lumora::Firebase
