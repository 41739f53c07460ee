/*
 * Starts at a fixed UTC noon by default and passes frames on only while following is enabled.
 */
#include "engine/time/FakeClock.h"

namespace Engine {

FakeClock::FakeClock() : FakeClock(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc), 0) {}

FakeClock::FakeClock(DateTime utcNow, int offsetSeconds) : SimulatedClock(utcNow, offsetSeconds) {}

void FakeClock::OnFrame(float dt) {
    if (followsFrames_) SimulatedClock::OnFrame(dt);
}

}  // namespace Engine
