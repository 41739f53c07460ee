#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

// Callbacks an SDK stand-in answers with a few frames later on the main
// thread, as the real SDKs answer asynchronously. Any thread may schedule;
// RunDue runs (outside the lock) every call whose frame has come, in order.
class FrameScheduledCalls {
public:
    void Schedule(std::int64_t frame, std::function<void()> call);
    void RunDue(std::int64_t currentFrame);
    bool Empty() const;

private:
    struct Scheduled {
        std::int64_t frame;
        std::function<void()> call;
    };
    mutable std::mutex mutex_;
    std::vector<Scheduled> calls_;
};

}  // namespace Platform
