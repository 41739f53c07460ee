#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/time/Routine.h"

namespace Engine {

class Time;

// Runs the routines of one world: resumes them in the routine phase of the
// frame and at end of frame. Owned by the World; reached through components.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. The owner must outlive the routine; the
    // world stops a component's routines when it is deactivated or destroyed.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component& owner);

    // Frame phases, called by the world.
    void ResumeWaiting();
    void ResumeEndOfFrame();

    std::size_t RunningCount() const;
    const Time& time() const { return time_; }

private:
    friend void Detail::SuspendRoutine(Detail::RoutineEntry&, std::coroutine_handle<>, Detail::RoutineWait, double,
                                       InlineFunction<bool()>);
    void Resume(Detail::RoutineEntry& entry);
    void Finish(Detail::RoutineEntry& entry);
    bool Ready(Detail::RoutineEntry& entry);
    void Compact();

    const Time& time_;
    std::vector<std::shared_ptr<Detail::RoutineEntry>> entries_;
    std::uint64_t endOfFrameEpoch_ = 1;
    bool needsCompact_ = false;
};

}  // namespace Engine
