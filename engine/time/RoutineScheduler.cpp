/*
 * Drives coroutine chains from the world's two routine phases. Start builds an entry and runs the
 * first step; a wait then records its condition in that entry, and a later pass resumes the
 * innermost frame once the condition holds. Routines awaited by one another share one entry, whose
 * top follows the active frame. Ending takes two steps: Finish destroys the frames and clears
 * owner, and Compact drops the entry after the pass.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// Frame times are sums of float deltas; a wait that ends exactly on a frame
// boundary must not slip a frame because of rounding.
constexpr double WaitTolerance = 1e-6;

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        p.entry->top = p.parent;
        return p.parent;
    }
    // The root only marks itself finished here. Its frame is destroyed by Finish after resume()
    // has returned, and the no-op handle is what makes it return.
    p.entry->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child.promise();
    // The child inherits the entry before it runs, because its own waits reach the scheduler
    // through its promise.
    cp.entry = parent.promise().entry;
    cp.parent = parent;
    cp.entry->top = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace Detail {

void SuspendRoutine(RoutineEntry& e, std::coroutine_handle<> h, RoutineWait wait, double amount,
                    InlineFunction<bool()> predicate) {
    const Time& t = e.scheduler->time_;
    e.top = h;
    e.wait = wait;
    e.predicate = std::move(predicate);
    e.frame = t.frameCount();
    switch (wait) {
        case RoutineWait::Frames:
            e.frame = t.frameCount() + static_cast<std::int64_t>(amount);
            break;
        case RoutineWait::ScaledSeconds:
            e.until = t.time() + amount;
            break;
        case RoutineWait::RealSeconds:
            e.until = t.realtimeSinceStartup() + amount;
            break;
        case RoutineWait::EndOfFrame:
            e.epoch = e.scheduler->endOfFrameEpoch_;
            break;
        default:
            break;
    }
}

}  // namespace Detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        // With owner cleared first, a Stop issued by a local's destructor while the frame is
        // destroyed returns early.
        e->owner = nullptr;
        e->root.Reset();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        Log::Error("StartRoutine: the routine is empty or already started", owner.name());
        return {};
    }
    auto e = std::allocate_shared<Detail::RoutineEntry>(Detail::RecyclingAllocator<Detail::RoutineEntry>());
    e->scheduler = this;
    e->owner = &owner;
    e->top = routine.handle_;
    // The handle is read before the move below empties routine, and the promise needs its entry
    // before the first step can wait.
    routine.handle_.promise().entry = e.get();
    e->root = std::move(routine);
    entries_.push_back(e);
    // Counted before Resume, since a routine that ends in its first step goes through Finish,
    // which decrements.
    ++owner.routineCount_;
    Resume(*e);
    return RoutineHandle(e);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto e = handle.entry_.lock();
    if (!e || e->finished || e->stopped || e->owner == nullptr) return;
    e->stopped = true;
    // A running routine cannot have its frame destroyed beneath it; the flag makes Resume finish
    // it once control comes back.
    if (!e->running) Finish(*e);
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Detail::RoutineEntry& e = *entries_[i];
        if (e.owner != &owner || e.finished || e.stopped) continue;
        e.stopped = true;
        if (!e.running) Finish(e);
    }
}

bool RoutineScheduler::Ready(Detail::RoutineEntry& e) {
    using Detail::RoutineWait;
    switch (e.wait) {
        case RoutineWait::None:
            return true;
        case RoutineWait::Frames:
            return time_.frameCount() >= e.frame;
        case RoutineWait::ScaledSeconds:
            // The frame check enforces the one-frame minimum: a zero-second wait begun in frame 10
            // is ready in frame 11 at the earliest.
            return time_.frameCount() > e.frame && time_.time() >= e.until - WaitTolerance;
        case RoutineWait::RealSeconds:
            return time_.frameCount() > e.frame && time_.realtimeSinceStartup() >= e.until - WaitTolerance;
        case RoutineWait::Until:
            return !e.predicate || e.predicate();
        case RoutineWait::While:
            return !e.predicate || !e.predicate();
        case RoutineWait::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeWaiting() {
    // The count is taken up front, so routines started during the pass are left for a later one.
    // Indexing survives growth of entries_, and e refers to the shared entry, not a vector slot.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Detail::RoutineEntry& e = *entries_[i];
        if (e.owner == nullptr || e.finished || e.stopped || e.running || e.wait == Detail::RoutineWait::EndOfFrame)
            continue;
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A routine's wait condition threw on '") + e.owner->name() + "': " + ex.what(),
                       e.owner->name());
            e.stopped = true;
            Finish(e);
            continue;
        }
        if (ready) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The epoch moves on before anything resumes. In a pass with epoch 1, a routine that waits for
    // end of frame again records 2, fails the 2 <= 1 test and is held until the next pass.
    std::uint64_t epoch = endOfFrameEpoch_++;
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Detail::RoutineEntry& e = *entries_[i];
        if (e.owner == nullptr || e.finished || e.stopped || e.running) continue;
        if (e.wait == Detail::RoutineWait::EndOfFrame && e.epoch <= epoch) Resume(e);
    }
    Compact();
}

void RoutineScheduler::Resume(Detail::RoutineEntry& e) {
    // Cleared before resuming because the routine may record its next wait during resume();
    // clearing afterwards would erase it.
    e.wait = Detail::RoutineWait::None;
    e.predicate = nullptr;
    e.running = true;
    e.top.resume();
    e.running = false;
    if (e.finished || e.stopped) Finish(e);
}

void RoutineScheduler::Finish(Detail::RoutineEntry& e) {
    if (e.owner == nullptr) return;
    Component* owner = e.owner;
    if (e.finished && e.root.handle_ && e.root.handle_.promise().error) {
        Log::Error("A routine on '" + owner->name() + "' (" + owner->typeName() +
                       ") threw: " + Describe(e.root.handle_.promise().error),
                   owner->name());
    }
    // A null owner marks the entry as done. Setting it before Reset keeps destructors in the
    // destroyed frames from finishing the same entry again through Stop.
    e.owner = nullptr;
    --owner->routineCount_;
    e.predicate = nullptr;
    e.root.Reset();
    needsCompact_ = true;
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(entries_, [](const std::shared_ptr<Detail::RoutineEntry>& e) { return e->owner == nullptr; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return e->owner != nullptr && !e->finished && !e->stopped;
    }));
}

}  // namespace Engine
