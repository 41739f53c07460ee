/*
 * Wraps a derived service's own start and stop work in state changes and events. Each call raises
 * its "will" event, hands the work to the derived class with a completion callback, and changes
 * the flag only when that callback runs.
 */
#include "framework/modules/foundation/AsyncCoreService.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora {

void AsyncCoreService::Initialize() {
    if (isInitialized_) {
        Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                           Engine::Detail::DemangleTypeName(typeid(*this).name()));
        return;
    }
    willInitialize_.Invoke();
    // The callback captures this, so the service must still exist when it runs. The flag is set
    // before the event, so listeners already see the new state.
    InitializeService([this](bool success) {
        isInitialized_ = success;
        if (success) initializationSucceeded_.Invoke();
        else initializationFailed_.Invoke();
    });
}

void AsyncCoreService::Deinitialize() {
    if (!isInitialized_) {
        Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.",
                           Engine::Detail::DemangleTypeName(typeid(*this).name()));
        // Deinitialized is raised on this path too, but without WillDeinitialize and without
        // calling DeinitializeService.
        isInitialized_ = false;
        deinitialized_.Invoke();
        return;
    }
    willDeinitialize_.Invoke();
    DeinitializeService([this] {
        isInitialized_ = false;
        deinitialized_.Invoke();
    });
}

}  // namespace Lumora
