#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

namespace Engine {

class Time;

namespace Detail {
struct DelayedCall {
    std::shared_ptr<Lifeline> owner;
    Callback fn;
    double due = 0.0;
    double repeat = -1.0;
    bool realTime = false;
    bool cancelled = false;
    bool done = false;
};
}  // namespace Detail

// Cancels one delayed call; harmless after it ran or died with its owner.
class InvokeHandle {
public:
    InvokeHandle() = default;
    explicit InvokeHandle(std::weak_ptr<Detail::DelayedCall> call) : call_(std::move(call)) {}
    void Cancel() {
        if (auto c = call_.lock()) c->cancelled = true;
    }
    bool IsPending() const {
        auto c = call_.lock();
        return c && !c->cancelled && !c->done && c->owner && c->owner->target != nullptr;
    }

private:
    std::weak_ptr<Detail::DelayedCall> call_;
};

// Calls made after a delay in scaled or real seconds, run in the routine phase
// of the frame, in the order they were scheduled. A call whose owner has been
// destroyed is dropped.
class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : time_(time), pool_(std::make_shared<BlockPool>()) {}

    // repeatSeconds > 0 repeats the call at that interval until cancelled.
    InvokeHandle Schedule(const Object& owner, float delaySeconds, Callback fn, bool realTime = false,
                          float repeatSeconds = -1.0f);
    void CancelAll(const Object& owner);
    void Run();
    std::size_t PendingCount() const;

private:
    const Time& time_;
    std::shared_ptr<BlockPool> pool_;  // calls that ran lend their memory to new ones
    std::vector<std::shared_ptr<Detail::DelayedCall>> calls_;
};

}  // namespace Engine
