#pragma once
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/core/InlineFunction.h"

namespace Engine {

class Time;

// Where task continuations run: always on the main thread, in phase 5 of the
// frame, after the main-thread queue. A World creates one and makes it the
// current scheduler of its thread for its lifetime; awaits capture it.
// Real-time timers and next-frame callbacks (Delay, Yield) live here too and
// fire in the same phase.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the calling thread (null on threads without a world).
    static TaskScheduler* Current();
    // Returns the previous one.
    static TaskScheduler* SetCurrent(TaskScheduler* scheduler);
    // A weak handle to this scheduler for continuations posted from other threads.
    std::weak_ptr<TaskScheduler> Weak() const { return self_; }
    void BindSelf(const std::shared_ptr<TaskScheduler>& self) { self_ = self; }

    // Any thread.
    void PostContinuation(Callback fn);
    // Main thread: runs fn in phase 5 of the next frame.
    void AtNextFrame(Callback fn);
    // Main thread: runs fn in phase 5 of the first frame whose real time since
    // start-up reaches `realSeconds`.
    void AtRealTime(double realSeconds, Callback fn);
    double Now() const;
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Phase 5: due timers and next-frame callbacks, then continuations until
    // none are left (continuations of continuations run in the same frame).
    void RunFrame();
    std::size_t PendingCount() const;

    // Coroutines suspended on this thread's awaits (main thread only). Those
    // still suspended when the world ends are destroyed with it, instead of
    // leaking their frames.
    void Track(std::coroutine_handle<> h) { suspended_.insert(h.address()); }
    void Untrack(std::coroutine_handle<> h) { suspended_.erase(h.address()); }
    void DestroySuspended();

private:
    struct Timer {
        double due;
        Callback fn;
    };
    struct FrameCallback {
        std::int64_t frame;
        Callback fn;
    };

    const Time& time_;
    std::thread::id mainThread_;
    std::weak_ptr<TaskScheduler> self_;
    std::vector<Timer> timers_;
    std::vector<FrameCallback> nextFrame_;
    // Callbacks keep small captures inline and the lists keep their
    // capacity, so a steady frame of timers and awaits allocates nothing.
    std::vector<Callback> due_;
    std::vector<Callback> runningDue_;
    mutable std::mutex mutex_;
    std::vector<Callback> continuations_;
    std::vector<Callback> runningContinuations_;
    std::atomic<bool> hasContinuations_{false};
    std::unordered_set<void*, std::hash<void*>, std::equal_to<void*>, Detail::RecyclingAllocator<void*>> suspended_;
};

}  // namespace Engine
