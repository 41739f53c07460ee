#include "engine/testing/TestWorld.h"

#include <cmath>
#include <stdexcept>

namespace Engine::Testing {

TestWorld::TestWorld() : TestWorld(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc), 0) {}

TestWorld::TestWorld(DateTime utcNow, int offsetSeconds)
    : World(std::make_unique<FakeClock>(utcNow, offsetSeconds)), fakeClock_(static_cast<FakeClock*>(&clock())) {
    // Storage: in-memory prefs and temporary folders are attached here once
    // the storage module offers them.
}

void TestWorld::Advance(float seconds) {
    if (!(seconds >= 0.0f)) throw std::invalid_argument("TestWorld::Advance: seconds must be >= 0");
    // Tolerance: 0.5 s is 30 frames even though 0.5 * 60 may round up a hair.
    int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-4));
    StepFrames(frames);
}

void TestWorld::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(FrameSeconds);
}

}  // namespace Engine::Testing
