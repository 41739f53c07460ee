#pragma once
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/tasks/Task.h"

namespace Engine {

// The producer side of a Task. Any thread may complete it; the first result,
// cancellation or exception wins and later ones are refused (Try*) or throw
// std::logic_error (Set*). Copies share one task.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(Detail::MakeTaskState<Detail::TaskState<T>>()) {}

    Engine::Task<T> Task() const { return Engine::Task<T>(state_); }

    template <class... U>
    bool TrySetResult(U&&... value) const {
        return state_->TrySetResult(std::forward<U>(value)...);
    }
    bool TrySetException(std::exception_ptr error) const { return state_->TrySetException(std::move(error)); }
    template <class E>
        requires std::is_base_of_v<std::exception, E>
    bool TrySetException(const E& error) const {
        return state_->TrySetException(std::make_exception_ptr(error));
    }
    bool TrySetCanceled() const { return state_->TrySetCanceled(); }

    template <class... U>
    void SetResult(U&&... value) const {
        if (!TrySetResult(std::forward<U>(value)...)) Refuse();
    }
    void SetException(std::exception_ptr error) const {
        if (!TrySetException(std::move(error))) Refuse();
    }
    void SetCanceled() const {
        if (!TrySetCanceled()) Refuse();
    }

private:
    [[noreturn]] static void Refuse() {
        throw std::logic_error("An attempt was made to transition a task to a final state when it had already completed.");
    }
    std::shared_ptr<Detail::TaskState<T>> state_;
};

}  // namespace Engine
