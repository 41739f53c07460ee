/*
 * Cancels once and runs the registered callbacks; the flag and the mutex together decide whether
 * Cancel or Register runs a callback, so none is lost or run twice.
 */
#include "engine/tasks/CancellationToken.h"

#include <string>

#include "engine/log/Log.h"

namespace Engine::Detail {

void CancellationState::Cancel() {
    if (cancelled_.exchange(true, std::memory_order_acq_rel)) return;
    Callbacks callbacks;
    {
        std::lock_guard lock(mutex_);
        // Swapping the map out lets callbacks run unlocked, so they may call Register or
        // Unregister without deadlock.
        callbacks.swap(callbacks_);
    }
    for (auto& [id, fn] : callbacks) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("A cancellation callback threw: ") + e.what());
        } catch (...) {
            Log::Error("A cancellation callback threw an unknown exception");
        }
    }
}

std::uint64_t CancellationState::Register(Callback fn) {
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock: an entry added before the flag was set is still found by
        // Cancel's later swap.
        if (!cancelled_.load(std::memory_order_acquire)) {
            std::uint64_t id = ++nextId_;
            callbacks_.emplace(id, std::move(fn));
            return id;
        }
    }
    fn();
    return 0;
}

void CancellationState::Unregister(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    callbacks_.erase(id);
}

}  // namespace Engine::Detail
