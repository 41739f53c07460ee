#pragma once
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/core/InlineFunction.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TaskScheduler.h"

namespace Engine {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };

// The status's name, as logs print it ("RanToCompletion").
const char* ToString(TaskStatus status);

template <class T = void>
class Task;

namespace Detail {

// A task's shared state in recycled memory: a game that keeps awaiting
// delays stops allocating once its busiest moment has passed.
template <class State>
std::shared_ptr<State> MakeTaskState() {
    return std::allocate_shared<State>(RecyclingAllocator<State>());
}

// Shared state of one task: status, result or exception, and continuations.
// Completing is thread-safe and happens once; continuations registered with a
// scheduler are posted to it (the main thread), others run on the completing
// thread.
class TaskStateBase {
public:
    virtual ~TaskStateBase() = default;

    TaskStatus Status() const { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    std::exception_ptr Exception() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

    // False when the task had already completed (nothing registered).
    // `fn` is left as it was when refused.
    bool TryRegister(Callback& fn, TaskScheduler* scheduler) {
        std::lock_guard lock(mutex_);
        if (IsCompleted()) return false;
        continuations_.push_back({std::move(fn), scheduler != nullptr ? scheduler->Weak() : std::weak_ptr<TaskScheduler>(),
                                  scheduler != nullptr});
        return true;
    }
    bool TryRegister(Callback&& fn, TaskScheduler* scheduler) { return TryRegister(fn, scheduler); }
    // Registers, or dispatches at once when already complete.
    void OnCompleted(Callback fn, TaskScheduler* scheduler) {
        if (TryRegister(fn, scheduler)) return;
        if (scheduler != nullptr) scheduler->PostContinuation(std::move(fn));
        else fn();
    }

    bool TrySetException(std::exception_ptr error) {
        return Complete(TaskStatus::Faulted, [&] { error_ = std::move(error); });
    }
    bool TrySetCanceled() {
        // One exception per thread serves every cancellation there: a timed wait
        // cut short is common, and the exception carries nothing of its own.
        thread_local const std::exception_ptr canceled = std::make_exception_ptr(OperationCanceledException());
        return Complete(TaskStatus::Canceled, [&] { error_ = canceled; });
    }

    // Rethrows a stored exception (faulted or cancelled); refuses a running task.
    void ThrowIfNotSucceeded() const {
        TaskStatus s = Status();
        if (s == TaskStatus::Running) throw std::logic_error("Task result read before the task completed");
        if (s != TaskStatus::RanToCompletion) std::rethrow_exception(Exception());
    }

protected:
    template <class SetFn>
    bool Complete(TaskStatus status, SetFn&& set) {
        RecycledVector<Continuation> ready;
        {
            std::lock_guard lock(mutex_);
            if (IsCompleted()) return false;
            set();
            status_.store(status, std::memory_order_release);
            ready.swap(continuations_);
        }
        for (auto& c : ready) {
            if (!c.posted) {
                c.fn();
            } else if (auto s = c.scheduler.lock()) {
                s->PostContinuation(std::move(c.fn));
            }
            // A continuation whose world is gone is dropped.
        }
        return true;
    }

    struct Continuation {
        Callback fn;
        std::weak_ptr<TaskScheduler> scheduler;
        bool posted;
    };
    mutable std::mutex mutex_;
    std::atomic<TaskStatus> status_{TaskStatus::Running};
    std::exception_ptr error_;
    RecycledVector<Continuation> continuations_;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return Complete(TaskStatus::RanToCompletion, [&] { value_.emplace(std::move(value)); });
    }
    const T& Value() const {
        ThrowIfNotSucceeded();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return Complete(TaskStatus::RanToCompletion, [] {});
    }
    void Value() const { ThrowIfNotSucceeded(); }
};

void LogForgottenTaskError(std::exception_ptr error);

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = MakeTaskState<TaskState<T>>();

    // Coroutine frames in recycled memory too.
    static void* operator new(std::size_t bytes) { return RecycledAllocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { RecycledFree(frame, bytes); }

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceledException&) {
            state->TrySetCanceled();
        } catch (...) {
            state->TrySetException(std::current_exception());
        }
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        this->state->TrySetResult(T(std::forward<U>(value)));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->TrySetResult(); }
};

}  // namespace Detail

// Asynchronous work as a coroutine that starts at once and always continues
// on the main thread: `co_await task` resumes in phase 5 of a frame (at once
// when the task had already completed). An exception stored in the task is
// rethrown at the await; awaiting a cancelled task throws
// OperationCanceledException, and a coroutine ending with that exception ends
// as cancelled. Forget() logs the error of a task nobody awaits.
template <class T>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using State = Detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool Valid() const { return static_cast<bool>(state_); }
    TaskStatus Status() const { return Checked().Status(); }
    bool IsCompleted() const { return Checked().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return Checked().Exception(); }
    // The result of a completed task; rethrows its exception. Reading a
    // running task throws std::logic_error (the main thread never blocks).
    decltype(auto) Result() const { return Checked().Value(); }

    // Runs fn(task) on the main thread once the task completes.
    // Until then the task is held weakly (one that never completes must not
    // own itself); on completion the queued call holds it.
    void ContinueWith(std::function<void(const Task&)> fn) const {
        TaskScheduler* current = TaskScheduler::Current();
        std::weak_ptr<TaskScheduler> scheduler = current != nullptr ? current->Weak() : std::weak_ptr<TaskScheduler>();
        Checked().OnCompleted(
            [weak = std::weak_ptr<State>(state_), scheduler, hasScheduler = current != nullptr,
             fn = std::move(fn)]() mutable {
                auto state = weak.lock();
                if (!state) return;
                Task self(std::move(state));
                if (!hasScheduler) {
                    fn(self);
                } else if (auto s = scheduler.lock()) {
                    s->PostContinuation([self, fn = std::move(fn)] { fn(self); });
                }
            },
            nullptr);
    }
    // Fire and forget: a fault is logged (cancellation is not an error).
    // The handler holds its task weakly: it runs while completing, when the
    // task is alive, and a task that never completes must not own itself.
    void Forget() const {
        Checked().OnCompleted(
            [weak = std::weak_ptr<State>(state_)] {
                auto state = weak.lock();
                if (state && state->Status() == TaskStatus::Faulted) Detail::LogForgottenTaskError(state->Exception());
            },
            nullptr);
    }

    static Task FromException(std::exception_ptr error) {
        auto s = Detail::MakeTaskState<State>();
        s->TrySetException(std::move(error));
        return Task(s);
    }
    static Task FromCanceled() {
        auto s = Detail::MakeTaskState<State>();
        s->TrySetCanceled();
        return Task(s);
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const { return state->IsCompleted(); }
        bool await_suspend(std::coroutine_handle<> h) {
            TaskScheduler* scheduler = TaskScheduler::Current();
            if (scheduler == nullptr) return state->TryRegister([h] { h.resume(); }, nullptr);
            scheduler->Track(h);
            bool registered = state->TryRegister(
                [h, weak = scheduler->Weak()] {
                    if (auto s = weak.lock()) s->Untrack(h);
                    h.resume();
                },
                scheduler);
            if (!registered) scheduler->Untrack(h);
            return registered;
        }
        decltype(auto) await_resume() const {
            if constexpr (std::is_void_v<T>) state->Value();
            else return T(state->Value());
        }
    };
    Awaiter operator co_await() const {
        Checked();
        return Awaiter{state_};
    }

    const std::shared_ptr<State>& state() const { return state_; }

private:
    State& Checked() const {
        if (!state_) throw std::logic_error("Task: empty task");
        return *state_;
    }
    std::shared_ptr<State> state_;
};

template <class T>
Task<T> FromResult(T value) {
    auto s = Detail::MakeTaskState<Detail::TaskState<T>>();
    s->TrySetResult(std::move(value));
    return Task<T>(s);
}

inline Task<void> CompletedTask() {
    auto s = Detail::MakeTaskState<Detail::TaskState<void>>();
    s->TrySetResult();
    return Task<void>(s);
}

namespace Detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(state);
}
}  // namespace Detail

}  // namespace Engine
