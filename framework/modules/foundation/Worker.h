#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/time/Routine.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ManagedQueue.h"
#include "framework/modules/foundation/Semaphore.h"
#include "framework/modules/foundation/WorkerTask.h"

namespace Lumora::Worker {

// Runs queued tasks one after another, each until it finishes, on
// engine-driven routines started through `startRoutine` (an engine host's
// StartRoutine). Tasks compare by value: a task type defines operator==.
template <class T>
    requires std::is_base_of_v<Task, T>
class Worker {
public:
    using Pointer = std::shared_ptr<T>;
    using RoutineStarter = std::function<Engine::RoutineHandle(Engine::Routine)>;
    using RoutineStopper = std::function<void(const Engine::RoutineHandle&)>;

    // `stopRoutine` (an engine host's StopRoutine) ends a running routine at
    // once when the worker goes away; without it the routine ends at its next step.
    explicit Worker(RoutineStarter startRoutine, RoutineStopper stopRoutine = {})
        : startRoutine_(std::move(startRoutine)), stopRoutine_(std::move(stopRoutine)) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        *alive_ = false;
        if (stopRoutine_ && routine_.IsRunning()) stopRoutine_(routine_);
    }

    const ManagedQueue<Pointer>& Tasks() const { return tasks_; }
    std::int32_t LockDepth() const { return semaphore_.Value(); }
    bool IsLocked() const { return semaphore_.IsLocked(); }
    const Pointer& CurrentTask() const { return currentTask_; }

    void Lock() { semaphore_.Raise(); }
    void Unlock() {
        if (semaphore_.IsLocked()) semaphore_.Release();
        if (semaphore_.IsUnlocked()) TryRun();
    }

    // The same task object already queued is refused with an error.
    bool RegisterTask(const Pointer& task) {
        if (!task) return false;
        for (const Pointer& queued : tasks_) {
            if (queued == task) {
                Log::Error("Task already registered!");
                return false;
            }
        }
        tasks_.Enqueue(task);
        Simplify();
        TryRun();
        return true;
    }
    template <class Predicate>
    void RemoveTask(Predicate predicate) {
        tasks_.RemoveAllMatching([&](const Pointer& task) { return predicate(*task); });
    }
    void ClearTasks() { tasks_.Clear(); }

private:
    // A, B, A drops the first two (by value); a task followed by one it
    // cancels out with drops both.
    void Simplify() {
        auto& list = tasks_.List();
        for (auto it = list.begin(); it != list.end();) {
            auto second = std::next(it);
            if (second == list.end()) break;
            auto third = std::next(second);
            if (third != list.end() && **it == **third) {
                it = list.erase(it, third);
                it = it == list.begin() ? it : std::prev(it);
                continue;
            }
            if ((*it)->CancelsOut(**second)) {
                it = list.erase(it, std::next(second));
                if (it != list.begin()) --it;
                continue;
            }
            ++it;
        }
    }

    void TryRun() {
        if (IsLocked() || running_) return;
        if (tasks_.Count() == 0) return;
        running_ = true;
        routine_ = startRoutine_(Run(alive_));
        // Refused (no host object): try again at the next registration or unlock.
        if (!routine_.IsRunning() && currentTask_ == nullptr) running_ = false;
    }

    // `alive` is the worker's: once it is gone the routine touches nothing of it.
    Engine::Routine Run(std::shared_ptr<bool> alive) {
        while (tasks_.Count() > 0 && !IsLocked()) {
            currentTask_ = tasks_.Dequeue();
            Pointer task = currentTask_;
            if (task->IsValidTask()) {
                task->Execute();
                while (!task->IsFinished()) {
                    co_await Engine::NextFrame();
                    if (!*alive) co_return;
                }
            }
            currentTask_.reset();
        }
        running_ = false;
    }

    RoutineStarter startRoutine_;
    RoutineStopper stopRoutine_;
    Engine::RoutineHandle routine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Semaphore semaphore_;
    ManagedQueue<Pointer> tasks_;
    Pointer currentTask_;
    bool running_ = false;
};

}  // namespace Lumora::Worker
