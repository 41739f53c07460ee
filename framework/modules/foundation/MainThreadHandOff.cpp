/*
 * Decides for each callback whether to queue it on the bound dispatcher or run it on the calling
 * thread. The dispatcher pointer is shared between threads and is touched only under one mutex.
 */
#include "framework/modules/foundation/MainThreadHandOff.h"

#include <atomic>
#include <mutex>

#include "engine/tasks/MainThreadDispatcher.h"
#include "framework/modules/foundation/HostLog.h"

namespace Lumora::Utility {
namespace {

std::mutex& BindingMutex() {
    static std::mutex mutex;
    return mutex;
}
Engine::MainThreadDispatcher*& Bound() {
    static Engine::MainThreadDispatcher* dispatcher = nullptr;
    return dispatcher;
}
std::atomic<bool> warnedUnbound{false};

}  // namespace

void MainThreadHandOff::Bind(Engine::MainThreadDispatcher* dispatcher) {
    std::lock_guard lock(BindingMutex());
    Bound() = dispatcher;
}

void MainThreadHandOff::ExecuteOnMainThread(std::function<void()> callback) {
    if (!callback) return;
    {
        // Held through Post, so Bind cannot swap the dispatcher between the thread check and the
        // queuing.
        std::lock_guard lock(BindingMutex());
        if (Engine::MainThreadDispatcher* dispatcher = Bound()) {
            if (!dispatcher->IsMainThread()) {
                dispatcher->Post(std::move(callback));
                return;
            }
        } else if (!warnedUnbound.exchange(true)) {
            HostLog::Error("No main-thread dispatcher is bound; callbacks run on the thread that raised them.");
        }
    }
    // Runs with the lock released: a callback that itself calls Bind or ExecuteOnMainThread would
    // otherwise lock the same non-recursive mutex twice.
    callback();
}

}  // namespace Lumora::Utility
