/*
 * Builds ready-made tasks out of TaskCompletionSource. Each helper makes a source, hands copies of
 * it to callbacks held by the scheduler, a cancellation token or other tasks, and returns the
 * source's task, which the callbacks later complete. Delay and Yield look up the calling thread's
 * scheduler and throw when there is none.
 */
#include "engine/tasks/Tasks.h"

#include <string>

#include "engine/log/Log.h"

namespace Engine {

const char* ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Running: return "Running";
        case TaskStatus::RanToCompletion: return "RanToCompletion";
        case TaskStatus::Canceled: return "Canceled";
        case TaskStatus::Faulted: return "Faulted";
    }
    return "Unknown";
}

namespace Detail {

// Rethrows the stored exception because its type can be found only by catching it. The pointer
// must not be null, since rethrowing a null one is undefined.
void LogForgottenTaskError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("A forgotten task failed with an unknown exception");
    }
}

}  // namespace Detail

namespace {

TaskScheduler& RequireScheduler(const char* what) {
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (scheduler == nullptr) throw std::logic_error(std::string(what) + " needs a world on the calling thread");
    return *scheduler;
}

}  // namespace

Task<void> Delay(int milliseconds, CancellationToken token) {
    if (milliseconds < -1) throw std::invalid_argument("Delay: milliseconds must be >= -1");
    // An already cancelled token wins even over a zero delay.
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    // Answered before the scheduler is looked up, so a zero delay also works on a thread without a
    // world.
    if (milliseconds == 0) return CompletedTask();
    TaskScheduler& scheduler = RequireScheduler("Delay");
    TaskCompletionSource<void> tcs;
    // Shared so that the callback stored below owns the registration after this function returns.
    auto registration = std::allocate_shared<CancellationRegistration>(
        Detail::RecyclingAllocator<CancellationRegistration>(), token.Register([tcs] { tcs.TrySetCanceled(); }));
    if (milliseconds > 0) {
        // Dividing by 1000.0 keeps the fraction: 250 ms is due at Now() + 0.25.
        scheduler.AtRealTime(scheduler.Now() + milliseconds / 1000.0, [tcs, registration] {
            tcs.TrySetResult();
            registration->Dispose();
        });
    } else {
        // Never completes on its own: keep the registration until cancelled.
        tcs.Task().state()->OnCompleted([registration] {}, nullptr);
    }
    return tcs.Task();
}

Task<void> Yield() {
    TaskScheduler& scheduler = RequireScheduler("Yield");
    TaskCompletionSource<void> tcs;
    scheduler.AtNextFrame([tcs] { tcs.TrySetResult(); });
    return tcs.Task();
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    TaskCompletionSource<void> tcs;
    if (tasks.empty()) {
        // With no tasks no completion handler would ever run, so the join below could not complete
        // the source.
        tcs.TrySetResult();
        return tcs.Task();
    }
    Detail::WhenAllInto<void>(
        tasks, [tcs](const std::vector<Task<void>>&) { tcs.TrySetResult(); },
        [tcs](std::exception_ptr e) { return tcs.TrySetException(e); }, [tcs] { return tcs.TrySetCanceled(); });
    return tcs.Task();
}

}  // namespace Engine
