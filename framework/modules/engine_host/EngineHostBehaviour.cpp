#include "framework/modules/engine_host/EngineHostBehaviour.h"

#include "framework/modules/foundation/ThreadUtility.h"

namespace Lumora::Host {

void EngineHostBehaviour::Update() {
    // A failing subscriber must not keep the other threads' callbacks waiting.
    try {
        events_->updateEvent.Invoke();
    } catch (...) {
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
        throw;
    }
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

void EngineHostBehaviour::LateUpdate() { events_->lateUpdateEvent.Invoke(); }

}  // namespace Lumora::Host
