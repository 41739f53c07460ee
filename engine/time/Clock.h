#pragma once
#include "engine/time/DateTime.h"

namespace Engine {

// The wall clock of a world: local time with its UTC offset, and UTC now.
// Differences of two local readings are taken between instants (DateTime
// subtracts UTC ticks), so an offset change between them does not shift them.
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

// A settable clock for tests. By default it moves with the frames the world
// steps, so simulated time and wall time agree; it can also jump.
class FakeClock final : public Clock {
public:
    // 2024-01-01T12:00:00 UTC at offset 0 unless given.
    FakeClock();
    FakeClock(DateTime utcNow, int offsetSeconds);

    DateTime Now() const override;
    DateTime UtcNow() const override;
    void OnFrame(float dt) override;

    // Sets the instant; local and UTC readings follow (kind and offset of the
    // argument decide the instant).
    void SetNow(DateTime instant);
    // Changes the local offset without moving the instant (a zone change).
    void SetOffsetSeconds(int offsetSeconds);
    int offsetSeconds() const { return offsetSeconds_; }
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds);
    void SetFollowsFrames(bool follows) { followsFrames_ = follows; }
    bool followsFrames() const { return followsFrames_; }

private:
    std::int64_t utcTicks_;
    int offsetSeconds_;
    bool followsFrames_ = true;
    double fraction_ = 0.0;
};

}  // namespace Engine
