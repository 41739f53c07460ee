/*
 * Steps a test world's clock through frames of chosen length and scale, and compares the scaled,
 * unscaled and real readings after each one. The scale is set before the step, because the step is
 * what moves the readings on.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/testing/TestWorld.h"

namespace {

using Engine::Testing::TestWorld;

// Each frame runs at its own time scale; scaled values follow the scale of
// their frame, unscaled and real values only the frame length.
TEST(Time, ScaledAndUnscaledValuesFollowEachFramesScale) {
    struct Frame {
        float scale, dt;
        float delta;
        double time, unscaledTime;
    };
    // The totals are running sums, so the order of the rows matters: 0.25 * 1, then + 0.25 * 2 =
    // 0.75, then + 0, then + 0.5 * 0.5 = 1.0. These numbers are exact in binary, which lets the
    // checks use plain equality.
    const Frame frames[] = {
        {1.0f, 0.25f, 0.25f, 0.25, 0.25},
        {2.0f, 0.25f, 0.5f, 0.75, 0.5},
        {0.0f, 0.5f, 0.0f, 0.75, 1.0},  // a stopped scale stops scaled time only
        {0.5f, 0.5f, 0.25f, 1.0, 1.5},
    };
    TestWorld world;
    Engine::Time& time = world.time();
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "scale " << f.scale << " dt " << f.dt);
        time.SetTimeScale(f.scale);
        world.Step(f.dt);
        EXPECT_EQ(time.deltaTime(), f.delta);
        EXPECT_EQ(time.unscaledDeltaTime(), f.dt);
        EXPECT_EQ(time.time(), f.time);
        EXPECT_EQ(time.unscaledTime(), f.unscaledTime);
        EXPECT_EQ(time.realtimeSinceStartup(), f.unscaledTime);
    }
    EXPECT_EQ(time.frameCount(), 4);
}

TEST(Time, TimeScaleRefusesNegativeAndNonFiniteValuesAndTargetRateIsStored) {
    TestWorld world;
    Engine::Time& time = world.time();
    time.SetTimeScale(3.0f);
    // NaN needs its own case: it compares false with every number, so a plain test for values
    // below zero would let it through.
    for (float bad : {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_THROW(time.SetTimeScale(bad), std::invalid_argument) << bad;
    EXPECT_EQ(time.timeScale(), 3.0f) << "a refused scale leaves the old one";
    EXPECT_EQ(time.targetFrameRate(), -1);
    time.SetTargetFrameRate(30);
    world.StepFrames(2);
    EXPECT_EQ(time.targetFrameRate(), 30);
    EXPECT_EQ(time.unscaledDeltaTime(), TestWorld::FrameSeconds) << "the target rate does not change the step";
}

}  // namespace
