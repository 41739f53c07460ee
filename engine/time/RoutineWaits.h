#pragma once
#include <cmath>
#include <coroutine>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/InlineFunction.h"
#include "engine/time/Routine.h"

namespace Engine {

namespace Detail {

// Common body of the waits a routine can co_await.
template <RoutineWait Kind>
struct RoutineWaitAwaiter {
    double amount = 0.0;
    InlineFunction<bool()> predicate;

    bool await_ready() const {
        if constexpr (Kind == RoutineWait::Until) return predicate && predicate();
        else if constexpr (Kind == RoutineWait::While) return !predicate || !predicate();
        else return false;
    }
    void await_suspend(Routine::Handle h) {
        SuspendRoutine(*h.promise().entry, h, Kind, amount, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// A NaN wait would never end and never say why: refuse it.
inline double CheckedWaitSeconds(float s) {
    if (std::isnan(s)) throw std::invalid_argument("Routine wait: seconds is NaN");
    return s;
}

}  // namespace Detail

// Scaled seconds: stretched by the time scale, never ends at scale 0. Always
// waits at least one frame.
struct Seconds : Detail::RoutineWaitAwaiter<Detail::RoutineWait::ScaledSeconds> {
    explicit Seconds(float s) { amount = Detail::CheckedWaitSeconds(s); }
};
// Real seconds: ignores the time scale. Always waits at least one frame.
struct RealSeconds : Detail::RoutineWaitAwaiter<Detail::RoutineWait::RealSeconds> {
    explicit RealSeconds(float s) { amount = Detail::CheckedWaitSeconds(s); }
};
// Resumes in the routine phase of the next frame.
struct NextFrame : Detail::RoutineWaitAwaiter<Detail::RoutineWait::Frames> {
    NextFrame() { amount = 1.0; }
};
// Resumes in the routine phase n frames later (n <= 0 behaves as 1).
struct Frames : Detail::RoutineWaitAwaiter<Detail::RoutineWait::Frames> {
    explicit Frames(int n) { amount = n < 1 ? 1.0 : static_cast<double>(n); }
};
// Resumes at the end of this frame (after LateUpdate).
struct EndOfFrame : Detail::RoutineWaitAwaiter<Detail::RoutineWait::EndOfFrame> {};
// Resumes once the predicate holds; checked at once, then each frame after Update.
struct Until : Detail::RoutineWaitAwaiter<Detail::RoutineWait::Until> {
    explicit Until(InlineFunction<bool()> pred) { predicate = std::move(pred); }
};
// Resumes once the predicate stops holding; checked like Until.
struct While : Detail::RoutineWaitAwaiter<Detail::RoutineWait::While> {
    explicit While(InlineFunction<bool()> pred) { predicate = std::move(pred); }
};
// Waits for a routine started elsewhere to finish or be stopped.
inline Until WaitFor(RoutineHandle handle) {
    return Until([handle] { return !handle.IsRunning(); });
}

}  // namespace Engine
