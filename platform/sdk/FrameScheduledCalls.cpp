/*
 * Keeps calls until their frame is reached; the mutex lets any thread schedule while another runs
 * what is due.
 */
#include "platform/sdk/FrameScheduledCalls.h"

#include <utility>

namespace Platform {

void FrameScheduledCalls::Schedule(std::int64_t frame, std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back({frame, std::move(call)});
}

void FrameScheduledCalls::RunDue(std::int64_t currentFrame) {
    // Due calls are moved out and run after the lock is released, since one that calls Schedule
    // would otherwise deadlock.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Scheduled> later;
        for (Scheduled& scheduled : calls_) {
            // A skipped frame loses nothing: a call for frame 11 still runs at 13.
            if (scheduled.frame <= currentFrame) due.push_back(std::move(scheduled.call));
            else later.push_back(std::move(scheduled));
        }
        calls_ = std::move(later);
    }
    // A call may schedule more; those wait for their own frame.
    for (auto& call : due) call();
}

bool FrameScheduledCalls::Empty() const {
    std::lock_guard lock(mutex_);
    return calls_.empty();
}

}  // namespace Platform
