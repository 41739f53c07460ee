#include "engine/testing/TestWorld.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/text/Convert.h"
#include "SourceDir.h"

namespace Engine::Testing {

TestWorld::TestWorld() : TestWorld(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc), 0) {}

TestWorld::TestWorld(DateTime utcNow, int offsetSeconds)
    : World(std::make_unique<FakeClock>(utcNow, offsetSeconds)), fakeClock_(static_cast<FakeClock*>(&clock())) {
    temporaryRoot_ = MakeTemporaryFolder("restaurant-test");
    paths().RedirectTo(temporaryRoot_);
    paths().SetDataPath(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data");
    paths().SetStreamingAssetsPath(paths().DataPath() / "StreamingAssets");
    paths().SetBatchMode(true);
    // Like its fake clock, a test world's draws are the same every run; a
    // test that wants other draws seeds them itself.
    random().SetSeed(1);
}

TestWorld::~TestWorld() {
    std::error_code error;
    std::filesystem::remove_all(temporaryRoot_, error);
    if (error) Log::Warning("TestWorld: could not remove " + temporaryRoot_.string() + ": " + error.message());
}

void TestWorld::Advance(float seconds) {
    if (!(seconds >= 0.0f) || std::isinf(seconds))
        throw std::invalid_argument("TestWorld::Advance: seconds must be finite and >= 0");
    // Tolerance: 0.5 s is 30 frames even though 0.5 * 60 may round up a hair.
    // Saturating 64-bit count: a float's range of seconds overflows an int of frames.
    const std::int64_t frames = TextFormat::SaturatingToInt64(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-4));
    for (std::int64_t i = 0; i < frames; ++i) Step(FrameSeconds);
}

void TestWorld::StepFrames(int frames) {
    if (frames < 0) throw std::invalid_argument("TestWorld::StepFrames: frames must be >= 0");
    for (int i = 0; i < frames; ++i) Step(FrameSeconds);
}

}  // namespace Engine::Testing
