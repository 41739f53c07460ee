#pragma once
#include <cstdint>

namespace Lumora::Worker {

enum class TaskState : std::int32_t { Idle = 0, Running = 1, Succeded = 2, Failed = 3, Aborted = 4 };

// A unit of work a Worker runs one at a time.
class Task {
public:
    virtual ~Task() = default;

    TaskState CurrentState() const { return state_; }
    bool IsFinished() const { return state_ != TaskState::Idle && state_ != TaskState::Running; }

    virtual void Execute() { state_ = TaskState::Running; }
    virtual void Success() { state_ = TaskState::Succeded; }
    virtual void Fail() { state_ = TaskState::Failed; }
    virtual void Abort() { state_ = TaskState::Aborted; }
    virtual bool IsValidTask() const { return true; }
    // Whether this task and the one queued right after it undo each other;
    // the base task defines no such pair.
    virtual bool CancelsOut(const Task& next) const {
        (void)next;
        return false;
    }

private:
    TaskState state_ = TaskState::Idle;
};

}  // namespace Lumora::Worker
