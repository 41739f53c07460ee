/*
 * Holds scheduled callbacks and, on each Run, calls those that are due while their owner is alive.
 * Cancelling only sets a flag and new calls are appended; entries are erased solely at the end of
 * Run, so callbacks may schedule and cancel while the list is being walked.
 */
#include "engine/time/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// Allows for rounding in summed frame times: a call due at 1.0 runs when the clock reads
// 0.9999995.
constexpr double DelayTolerance = 1e-6;

std::string OwnerName(const Object* owner) {
    if (auto* c = dynamic_cast<const Component*>(owner)) return c->name();
    if (auto* g = dynamic_cast<const GameObject*>(owner)) return g->name();
    return {};
}

}  // namespace

InvokeHandle DelayedCalls::Schedule(const Object& owner, float delaySeconds, Callback fn, bool realTime,
                                    float repeatSeconds) {
    if (!fn) throw std::invalid_argument("Invoke: the callback is empty");
    // NaN would otherwise read as "at once" without a word.
    if (std::isnan(delaySeconds)) throw std::invalid_argument("Invoke: the delay is NaN");
    auto call = std::allocate_shared<Detail::DelayedCall>(PoolAllocator<Detail::DelayedCall>(pool_));
    call->owner = owner.lifeline();
    call->fn = std::move(fn);
    call->realTime = realTime;
    call->repeat = repeatSeconds;
    double now = realTime ? time_.realtimeSinceStartup() : time_.time();
    // A negative delay counts as 0, making the call due at once.
    call->due = now + std::max(0.0f, delaySeconds);
    calls_.push_back(call);
    return InvokeHandle(call);
}

void DelayedCalls::CancelAll(const Object& owner) {
    for (auto& c : calls_)
        if (c->owner == owner.lifeline()) c->cancelled = true;
}

void DelayedCalls::Run() {
    if (calls_.empty()) return;
    bool anyDone = false;
    // The count is fixed up front, so a call scheduled by a callback waits for the next Run.
    // Indexing stays valid when that append reallocates the vector.
    for (std::size_t i = 0, n = calls_.size(); i < n; ++i) {
        Detail::DelayedCall* c = calls_[i].get();
        if (c->cancelled || c->done) {
            anyDone = true;
            continue;
        }
        Object* owner = c->owner->target;
        if (owner == nullptr) {
            c->done = true;
            anyDone = true;
            continue;
        }
        double now = c->realTime ? time_.realtimeSinceStartup() : time_.time();
        if (now < c->due - DelayTolerance) continue;
        if (c->repeat > 0.0) {
            // Stepping from the due time keeps the rhythm: due 1.0, repeat 0.5, run at 1.2 gives
            // 1.5. Run at 2.0, it gives 2.5 and the missed repeats are dropped.
            c->due += c->repeat;
            if (c->due < now - DelayTolerance) c->due = now + c->repeat;  // never more than once a frame
        } else {
            // Set before the call, so the handle is no longer pending inside the callback and one
            // that throws is not retried.
            c->done = true;
            anyDone = true;
        }
        // Keep the callback alive even if it cancels or reschedules itself.
        std::shared_ptr<Detail::DelayedCall> keep = calls_[i];
        // Catching here lets the remaining calls run.
        try {
            keep->fn();
        } catch (const std::exception& e) {
            Log::Error("A delayed call on '" + OwnerName(owner) + "' threw: " + e.what(), OwnerName(owner));
        } catch (...) {
            Log::Error("A delayed call on '" + OwnerName(owner) + "' threw an unknown exception", OwnerName(owner));
        }
    }
    if (anyDone) {
        std::erase_if(calls_, [](const std::shared_ptr<Detail::DelayedCall>& c) {
            return c->cancelled || c->done || c->owner->target == nullptr;
        });
    }
}

std::size_t DelayedCalls::PendingCount() const {
    // Cancelled calls and those of destroyed owners can stay listed until a later Run, so the
    // list's size would count too many.
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const auto& c) {
        return !c->cancelled && !c->done && c->owner->target != nullptr;
    }));
}

}  // namespace Engine
