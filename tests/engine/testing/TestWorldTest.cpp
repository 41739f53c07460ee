#include "engine/testing/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using Engine::Testing::TestWorld;

// Advance(seconds) steps whole 1/60 s frames, rounding a part frame up, and
// does not add a frame for the float error of a whole count.
TEST(TestWorldSteps, AdvanceStepsWholeFixedFrames) {
    struct Case {
        float seconds;
        std::int64_t frames;
    };
    const Case cases[] = {{0.0f, 0}, {1.0f / 120.0f, 1}, {0.05f, 3}, {0.5f, 30}, {1.0f, 60}, {2.01f, 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        TestWorld world;
        world.Advance(c.seconds);
        EXPECT_EQ(world.time().frameCount(), c.frames);
        if (c.frames > 0) {
            EXPECT_EQ(world.time().unscaledDeltaTime(), TestWorld::FrameSeconds);
        }
    }
    TestWorld world;
    world.StepFrames(7);
    EXPECT_EQ(world.time().frameCount(), 7);
}

// A span that can never be stepped through is refused instead of hanging
// (infinite) or overflowing the frame count.
TEST(TestWorldSteps, RefusesSpansThatCannotBeStepped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TestWorld world;
    for (float bad : {-1.0f, nan, inf}) {
        SCOPED_TRACE(testing::Message() << bad);
        EXPECT_THROW(world.Advance(bad), std::invalid_argument);
        EXPECT_THROW(world.Advance(bad, 0.1f), std::invalid_argument);
        EXPECT_THROW(world.World::Advance(bad), std::invalid_argument);
    }
    for (float badDt : {0.0f, -0.1f, nan, inf}) EXPECT_THROW(world.Advance(1.0f, badDt), std::invalid_argument);
    EXPECT_THROW(world.StepFrames(-1), std::invalid_argument);
    EXPECT_EQ(world.time().frameCount(), 0);
}

// Each test world is fresh: its own clock at the same start, its own folders.
TEST(TestWorldSteps, EveryWorldStartsFresh) {
    TestWorld first;
    first.Advance(10.0f);
    TestWorld second;
    EXPECT_EQ(second.time().frameCount(), 0);
    EXPECT_EQ(second.time().time(), 0.0);
    EXPECT_LT(second.clock().UtcNow(), first.clock().UtcNow());
    EXPECT_NE(first.temporaryRoot(), second.temporaryRoot());
}

}  // namespace
