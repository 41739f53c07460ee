#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "framework/modules/foundation/ThreadUtility.h"

namespace Lumora::Web {

// Raises a web request's event where the request asks: at once on the
// raising thread, or handed to the main thread with the request kept alive.
inline void RaiseWebEvent(Engine::SyncEvent<>& event, bool onMainThread, std::shared_ptr<const void> keepAlive) {
    if (event.Empty()) return;
    if (!onMainThread) {
        event.Invoke();
        return;
    }
    Utility::ThreadUtility::ExecuteOnMainThread([keepAlive = std::move(keepAlive), &event] { event.Invoke(); });
}

}  // namespace Lumora::Web
