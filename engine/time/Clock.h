#pragma once
#include "engine/time/DateTime.h"

namespace Engine {

// The wall clock of a world: local time with its UTC offset, and UTC now.
// Differences of two local readings are taken between instants (DateTime
// subtracts UTC ticks), so an offset change between them does not shift them.
// Everything in a world reads dates through its clock: the machine's
// (SystemClock), one that moves with the frames played (SimulatedClock, the
// runner's), or a test's FakeClock. A clock wrapping another one forwards
// OnFrame to it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;
    // Called by the world after each frame of dt real seconds.
    virtual void OnFrame(float dt) { (void)dt; }
};

// The machine's clock and time zone (offset from localtime_r).
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

}  // namespace Engine
