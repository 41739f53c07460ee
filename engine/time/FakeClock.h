#pragma once
#include "engine/time/SimulatedClock.h"

namespace Engine {

// A settable clock for tests. By default it moves with the frames the world
// steps, so simulated time and wall time agree; it can also jump.
class FakeClock final : public SimulatedClock {
public:
    // 2024-01-01T12:00:00 UTC at offset 0 unless given.
    FakeClock();
    FakeClock(DateTime utcNow, int offsetSeconds);

    void OnFrame(float dt) override;

    // Sets the instant; local and UTC readings follow (kind and offset of the
    // argument decide the instant).
    void SetNow(DateTime instant) { SetUtcTicks(instant.ToUniversalTicks()); }
    // Changes the local offset without moving the instant (a zone change).
    void SetOffsetSeconds(int offsetSeconds) { SetOffset(offsetSeconds); }
    void SetFollowsFrames(bool follows) { followsFrames_ = follows; }
    bool followsFrames() const { return followsFrames_; }

private:
    bool followsFrames_ = true;
};

}  // namespace Engine
