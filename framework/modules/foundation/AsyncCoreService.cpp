#include "framework/modules/foundation/AsyncCoreService.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "framework/modules/foundation/HostLog.h"
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

void AsyncCoreService::Initialize() {
    if (isInitialized_) {
        HostLog::Warning("Cannot initialize service of type '" +
                         Utility::ReflectionUtility::DisplayName(typeid(*this), nullptr) + "'. It's already initialized.");
        return;
    }
    willInitialize_.Invoke();
    // A completion called twice reports once.
    auto done = std::make_shared<bool>(false);
    OnInitialize([this, done](bool result) {
        if (*done) return;
        *done = true;
        isInitialized_ = result;
        if (result) initializationSucceeded_.Invoke();
        else initializationFailed_.Invoke();
    });
}

void AsyncCoreService::Deinitialize() {
    if (!isInitialized_) {
        HostLog::Warning("Cannot deinitialize service of type '" +
                         Utility::ReflectionUtility::DisplayName(typeid(*this), nullptr) + "'. It is not initialized.");
        isInitialized_ = false;
        deinitialized_.Invoke();
        return;
    }
    willDeinitialize_.Invoke();
    auto done = std::make_shared<bool>(false);
    OnDeinitialize([this, done] {
        if (*done) return;
        *done = true;
        isInitialized_ = false;
        deinitialized_.Invoke();
    });
}

}  // namespace Lumora
