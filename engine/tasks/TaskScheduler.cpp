/*
 * Holds task work until RunFrame, which runs it on the calling thread. Timers and next-frame
 * callbacks that have come due move to due_ and run first; then posted continuations run in rounds
 * until none remain or the round limit is reached. The mutex guards only the continuation list and
 * its flag, since other threads post there; the timer, next-frame and suspended lists belong to
 * the main thread. Exceptions from callbacks are logged, so one failure does not stop the rest.
 */
#include "engine/tasks/TaskScheduler.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

thread_local TaskScheduler* currentScheduler = nullptr;
constexpr double TimerTolerance = 1e-6;
// Bounds the rounds of continuations one frame runs, so a cycle of tasks that
// keep completing each other cannot hang the frame.
constexpr int MaxContinuationRounds = 1000;

void RunGuarded(Callback& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("A task continuation threw: ") + e.what());
    } catch (...) {
        Log::Error("A task continuation threw an unknown exception");
    }
}

}  // namespace

TaskScheduler::TaskScheduler(const Time& time) : time_(time), mainThread_(std::this_thread::get_id()) {}

TaskScheduler::~TaskScheduler() {
    DestroySuspended();
    // The pointer is per thread, so this clears it only for the destroying thread, and leaves it
    // alone if another scheduler has since become current.
    if (currentScheduler == this) currentScheduler = nullptr;
}

void TaskScheduler::DestroySuspended() {
    // Queued work may hold frames too: drop it first so nothing resumes them.
    {
        std::lock_guard lock(mutex_);
        continuations_.clear();
        hasContinuations_.store(false, std::memory_order_release);
    }
    timers_.clear();
    nextFrame_.clear();
    while (!suspended_.empty()) {
        void* address = *suspended_.begin();
        // Erased before destroy(), and the set is read afresh each pass, because destructors in
        // the frame may run code that changes it.
        suspended_.erase(suspended_.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

TaskScheduler* TaskScheduler::Current() { return currentScheduler; }

TaskScheduler* TaskScheduler::SetCurrent(TaskScheduler* scheduler) {
    TaskScheduler* previous = currentScheduler;
    currentScheduler = scheduler;
    return previous;
}

void TaskScheduler::PostContinuation(Callback fn) {
    std::lock_guard lock(mutex_);
    continuations_.push_back(std::move(fn));
    hasContinuations_.store(true, std::memory_order_release);
}

void TaskScheduler::AtNextFrame(Callback fn) { nextFrame_.push_back({time_.frameCount(), std::move(fn)}); }

void TaskScheduler::AtRealTime(double realSeconds, Callback fn) {
    timers_.push_back({realSeconds, std::move(fn)});
}

double TaskScheduler::Now() const { return time_.realtimeSinceStartup(); }

void TaskScheduler::RunFrame() {
    if (!timers_.empty()) {
        double now = Now();
        for (std::size_t i = 0; i < timers_.size();) {
            // With due 2.0 and now 1.9999995 the timer fires in this frame; without the tolerance,
            // rounding could push it to the next.
            if (timers_[i].due <= now + TimerTolerance) {
                due_.push_back(std::move(timers_[i].fn));
                timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    if (!nextFrame_.empty()) {
        std::int64_t frame = time_.frameCount();
        for (std::size_t i = 0; i < nextFrame_.size();) {
            // A callback queued in frame 7 stays while the count is 7 and runs once it reaches 8.
            if (nextFrame_[i].frame < frame) {
                due_.push_back(std::move(nextFrame_[i].fn));
                nextFrame_.erase(nextFrame_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    if (!due_.empty()) {
        // A callback may add timers; those wait for a later frame.
        runningDue_.swap(due_);
        for (auto& fn : runningDue_) RunGuarded(fn);
        runningDue_.clear();
    }
    // Work left after the last round keeps the flag set and waits for the next RunFrame.
    for (int round = 0; round < MaxContinuationRounds && hasContinuations_.load(std::memory_order_acquire); ++round) {
        {
            std::lock_guard lock(mutex_);
            runningContinuations_.swap(continuations_);
            // Cleared under the same lock as the swap; clearing it later could hide a continuation
            // posted in between.
            hasContinuations_.store(false, std::memory_order_release);
        }
        for (auto& fn : runningContinuations_) RunGuarded(fn);
        runningContinuations_.clear();
    }
}

std::size_t TaskScheduler::PendingCount() const {
    std::lock_guard lock(mutex_);
    return continuations_.size() + timers_.size() + nextFrame_.size();
}

}  // namespace Engine
