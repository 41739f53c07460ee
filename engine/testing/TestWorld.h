#pragma once
#include <filesystem>

#include "engine/core/World.h"
#include "engine/time/FakeClock.h"

namespace Engine::Testing {

// A fresh world for one test: a fake clock that moves with the frames (and
// can jump), fixed frames of 1/60 s, in-memory prefs, and writable folders
// in a temporary directory of its own that goes with the world. The packaged
// data folder is the source tree's.
class TestWorld : public World {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    TestWorld();
    explicit TestWorld(DateTime utcNow, int offsetSeconds = 0);
    ~TestWorld() override;

    // The temporary root holding the persistent and cache folders.
    const std::filesystem::path& temporaryRoot() const { return temporaryRoot_; }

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
    std::filesystem::path temporaryRoot_;
};

}  // namespace Engine::Testing
