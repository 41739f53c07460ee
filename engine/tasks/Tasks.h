#pragma once
// Task helpers: Delay, Yield, WhenAny, WhenAll, RunOn.
#include <atomic>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/WorkerThread.h"

namespace Engine {

// Completes after `milliseconds` of the world's real time (-1 = never), or
// ends as cancelled when the token is cancelled first. Main thread only.
Task<void> Delay(int milliseconds, CancellationToken token = {});

// Completes in the next frame.
Task<void> Yield();

// Completes with the first of the tasks to complete (in list order when
// several already have), whatever its outcome.
template <class T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny: no tasks");
    TaskCompletionSource<Task<T>> tcs;
    for (const Task<T>& t : tasks) {
        if (!t.Valid()) throw std::invalid_argument("WhenAny: empty task");
        // Weak: runs while t completes (so t is alive), and a task that never
        // completes must not keep itself alive through its own handler.
        t.state()->OnCompleted(
            [tcs, weak = std::weak_ptr<typename Task<T>::State>(t.state())] {
                if (auto state = weak.lock()) tcs.TrySetResult(Task<T>(state));
            },
            nullptr);
    }
    return tcs.Task();
}

namespace Detail {

// Completes `tcs` once every task has: faulted with the first fault in list
// order, else cancelled if any was, else through `succeed`.
template <class T, class Succeed>
void WhenAllInto(const std::vector<Task<T>>& tasks, Succeed succeed, std::function<bool(std::exception_ptr)> fail,
                 std::function<bool()> cancel) {
    // The join keeps each task once it has completed (its result is read at
    // the end) but not before: a task that never completes would otherwise
    // own itself through its own handler.
    struct Join {
        std::atomic<std::size_t> remaining;
        std::vector<Task<T>> tasks;
    };
    auto join = std::make_shared<Join>();
    join->remaining = tasks.size();
    join->tasks.resize(tasks.size());
    auto finish = [join, succeed, fail, cancel](std::size_t index, std::shared_ptr<typename Task<T>::State> state) {
        join->tasks[index] = Task<T>(std::move(state));
        if (join->remaining.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        bool canceled = false;
        for (const auto& t : join->tasks) {
            if (t.IsFaulted()) {
                fail(t.Exception());
                return;
            }
            canceled = canceled || t.IsCanceled();
        }
        if (canceled) cancel();
        else succeed(join->tasks);
    };
    for (const auto& t : tasks) {
        if (!t.Valid()) throw std::invalid_argument("WhenAll: empty task");
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].state()->OnCompleted(
            [finish, i, weak = std::weak_ptr<typename Task<T>::State>(tasks[i].state())] {
                if (auto state = weak.lock()) finish(i, std::move(state));
            },
            nullptr);
    }
}

}  // namespace Detail

// Completes once all tasks have; results in list order.
template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    TaskCompletionSource<std::vector<T>> tcs;
    if (tasks.empty()) {
        tcs.TrySetResult(std::vector<T>{});
        return tcs.Task();
    }
    Detail::WhenAllInto<T>(
        tasks,
        [tcs](const std::vector<Task<T>>& done) {
            std::vector<T> results;
            results.reserve(done.size());
            for (const auto& t : done) results.push_back(t.Result());
            tcs.TrySetResult(std::move(results));
        },
        [tcs](std::exception_ptr e) { return tcs.TrySetException(e); }, [tcs] { return tcs.TrySetCanceled(); });
    return tcs.Task();
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

// Runs fn on the worker; the task completes with its result or exception.
template <class Fn>
auto RunOn(WorkerThread& worker, Fn fn) -> Task<std::invoke_result_t<Fn>> {
    using R = std::invoke_result_t<Fn>;
    TaskCompletionSource<R> tcs;
    worker.Post([tcs, fn = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                tcs.TrySetResult();
            } else {
                tcs.TrySetResult(fn());
            }
        } catch (const OperationCanceledException&) {
            tcs.TrySetCanceled();
        } catch (...) {
            tcs.TrySetException(std::current_exception());
        }
    });
    return tcs.Task();
}

}  // namespace Engine
