#pragma once
#include "engine/core/World.h"
#include "engine/time/Clock.h"

namespace Engine::Testing {

// A fresh world for one test: a fake clock that moves with the frames (and
// can jump), fixed frames of 1/60 s.
// Storage hooks: in-memory prefs and temporary folders are wired here when
// the storage module provides them (see the constructor).
class TestWorld : public World {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    TestWorld();
    explicit TestWorld(DateTime utcNow, int offsetSeconds = 0);

    FakeClock& fakeClock() const { return *fakeClock_; }
    // Steps whole frames of 1/60 s until `seconds` have passed (rounded up to
    // a frame, with a tolerance for float error).
    void Advance(float seconds);
    // Frames of a chosen length, as World::Advance.
    void Advance(float seconds, float dt) { World::Advance(seconds, dt); }
    void StepFrames(int frames);
    void StepFrame() { Step(FrameSeconds); }

private:
    FakeClock* fakeClock_;
};

}  // namespace Engine::Testing
