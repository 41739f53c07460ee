/*
 * Wraps each PriorityQueue operation in one lock on a shared mutex, so threads see whole
 * operations and never a half-changed queue. The lock covers a single call only: a decision based
 * on an earlier answer may be out of date by the next call.
 */
#pragma once
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "framework/modules/foundation/PriorityQueue.h"

namespace Lumora::Utility {

// PriorityQueue behind a mutex, for queues fed from several threads.
template <class T>
class LockedPriorityQueue {
public:
    int Count() const {
        std::lock_guard lock(mutex_);
        return queue_.Count();
    }
    // Another thread may add or take an item right after this returns, so consumers should rely on
    // TryDequeue instead.
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return queue_.Empty();
    }
    bool Contains(const T& item) const {
        std::lock_guard lock(mutex_);
        return queue_.Contains(item);
    }
    void Enqueue(T item, float priority) {
        std::lock_guard lock(mutex_);
        queue_.Enqueue(std::move(item), priority);
    }
    // Nothing when empty.
    std::optional<T> TryDequeue() {
        // The emptiness check and the removal share one lock; otherwise another thread could take
        // the last item between them.
        std::lock_guard lock(mutex_);
        if (queue_.Empty()) return std::nullopt;
        return queue_.Dequeue();
    }
    std::optional<float> Priority(const T& item) const {
        std::lock_guard lock(mutex_);
        return queue_.Priority(item);
    }
    bool UpdatePriority(const T& item, float priority) {
        std::lock_guard lock(mutex_);
        return queue_.UpdatePriority(item, priority);
    }
    bool Remove(const T& item) {
        std::lock_guard lock(mutex_);
        return queue_.Remove(item);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        queue_.Clear();
    }
    // A snapshot in dequeue order.
    std::vector<T> Items() const {
        std::lock_guard lock(mutex_);
        return queue_.Items();
    }
    // Visits under the lock: the visitor must not call back into the queue.
    template <class F>
    void ForEach(F&& visit) const {
        // std::mutex is not recursive, and other threads wait until the last visit ends, so
        // visitors should be short.
        std::lock_guard lock(mutex_);
        queue_.ForEach(std::forward<F>(visit));
    }

private:
    // Mutable so that the const queries can lock it too.
    mutable std::mutex mutex_;
    PriorityQueue<T> queue_;
};

}  // namespace Lumora::Utility
