#include "framework/modules/foundation/CoreService.h"

#include <string>
#include <typeinfo>

#include "framework/modules/foundation/HostLog.h"
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

void CoreService::Initialize() {
    if (isInitialized_) {
        HostLog::Warning("Cannot initialize service of type '" +
                         Utility::ReflectionUtility::DisplayName(typeid(*this), nullptr) + "'. It's already initialized.");
        return;
    }
    // A hook that throws leaves the service uninitialised; the host counts it as failed.
    OnInitialize();
    isInitialized_ = true;
}

void CoreService::Deinitialize() {
    if (!isInitialized_) {
        HostLog::Warning("Cannot deinitialize service of type '" +
                         Utility::ReflectionUtility::DisplayName(typeid(*this), nullptr) + "'. It is not initialized.");
        return;
    }
    OnDeinitialize();
    isInitialized_ = false;
}

}  // namespace Lumora
