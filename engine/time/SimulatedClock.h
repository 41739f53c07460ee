#pragma once
#include <cstdint>

#include "engine/time/Clock.h"

namespace Engine {

// The date of a simulated run: it starts at an instant and moves only with
// the frames the world steps, so an hour played in seconds is an hour for
// every date-based timer too. The local offset is the one of the start reading.
class SimulatedClock : public Clock {
public:
    // `start` gives the instant and, for a local reading, the offset.
    explicit SimulatedClock(DateTime start);
    SimulatedClock(DateTime utcNow, int offsetSeconds);

    DateTime Now() const override;
    DateTime UtcNow() const override;
    void OnFrame(float dt) override;

    int offsetSeconds() const { return offsetSeconds_; }
    // Throws std::invalid_argument for a move that leaves the calendar (the
    // clock stays where it was).
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds);

protected:
    void SetUtcTicks(std::int64_t ticks);
    // Throws std::invalid_argument outside +-14 h.
    void SetOffset(int offsetSeconds);

private:
    std::int64_t utcTicks_;
    int offsetSeconds_ = 0;
    // The sub-tick remainder, so many small frames add up exactly.
    double fraction_ = 0.0;
};

}  // namespace Engine
