/*
 * Collects callbacks from posting threads under a mutex and runs them in posting order when Drain
 * is called.
 */
#include "engine/tasks/MainThreadDispatcher.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

MainThreadDispatcher::MainThreadDispatcher() : mainThread_(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(std::function<void()> fn) {
    if (!fn) throw std::invalid_argument("MainThreadDispatcher::Post: the callback is empty");
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
    hasWork_.store(true, std::memory_order_release);
}

std::size_t MainThreadDispatcher::Drain() {
    // An idle frame returns without taking the mutex.
    if (!hasWork_.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(mutex_);
        // running_ is empty here, so the swap takes the whole batch and hands queue_ a cleared
        // vector that keeps its capacity. The lock is released before the callbacks run, so they
        // can Post without deadlock.
        running_.swap(queue_);
        hasWork_.store(false, std::memory_order_release);
    }
    std::size_t count = running_.size();
    for (auto& fn : running_) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("A main-thread callback threw: ") + e.what());
        } catch (...) {
            Log::Error("A main-thread callback threw an unknown exception");
        }
    }
    running_.clear();
    return count;
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace Engine
