/*
 * Guards the start and stop of a service with one flag: a call in the wrong state logs a warning
 * naming the runtime type and skips the derived hook.
 */
#include "framework/modules/foundation/CoreService.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora {

void CoreService::Initialize() {
    if (isInitialized_) {
        Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                           Engine::Detail::DemangleTypeName(typeid(*this).name()));
        return;
    }
    InitializeService();
    // Set after the hook, so a start that throws can be tried again.
    isInitialized_ = true;
}

void CoreService::Deinitialize() {
    if (!isInitialized_) {
        Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.",
                           Engine::Detail::DemangleTypeName(typeid(*this).name()));
        return;
    }
    DeinitializeService();
    isInitialized_ = false;
}

}  // namespace Lumora
