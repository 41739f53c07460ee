/*
 * Drives a particle simulation in fixed time steps and checks the live count and the emitting and
 * playing states along the way. The tests assign settings before Play and advance time through
 * Simulate alone, so no real clock affects the results.
 */
#include "engine/fx/ParticleSimulation.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void Simulate(ParticleSimulation& s, float seconds, float dt = 1.0f / 60.0f) {
    // Adding 0.5 before the cast rounds to the nearest frame count, since the division can land
    // just below a whole number. 0.9 s at 1/60 gives 54 steps.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) s.Step(dt);
}

TEST(ParticleSimulationTest, BurstLivesItsLifetimeAndTheSystemThenStopsPlaying) {
    ParticleSimulation s;
    s.settings = {.duration = 0.5f, .looping = false, .startLifetime = 1.0f, .rateOverTime = 0.0f, .burstCount = 12};
    s.Play();
    EXPECT_EQ(s.ParticleCount(), 12);
    Simulate(s, 0.9f);
    EXPECT_EQ(s.ParticleCount(), 12);
    EXPECT_FALSE(s.IsEmitting());
    EXPECT_TRUE(s.IsPlaying());
    Simulate(s, 0.2f);
    EXPECT_EQ(s.ParticleCount(), 0);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(ParticleSimulationTest, RepeatedPlaysAreCappedByMaxParticles) {
    // what the hold-to-buy repeat relies on: the count rises with each play and never passes the cap
    ParticleSimulation s;
    s.settings = {.duration = 1.0f, .looping = false, .startLifetime = 2.0f, .rateOverTime = 0.0f, .burstCount = 10,
                  .maxParticles = 25};
    // Five bursts of 10 ask for 50 particles within half a second, well inside the 2 s lifetime,
    // so only the cap holds the count at 25.
    for (int i = 0; i < 5; ++i) {
        s.Play();
        Simulate(s, 0.1f);
    }
    EXPECT_EQ(s.ParticleCount(), 25);
    s.Stop(true);
    EXPECT_EQ(s.ParticleCount(), 0);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(ParticleSimulationTest, LoopingRateEmitsSteadilyUntilStopped) {
    ParticleSimulation s;
    s.settings = {.duration = 0.25f, .looping = true, .startLifetime = 0.5f, .rateOverTime = 20.0f, .burstCount = 0};
    s.Play();
    Simulate(s, 3.0f);
    // steady state: rate x lifetime alive
    EXPECT_NEAR(s.ParticleCount(), 10, 1);
    s.Stop();
    EXPECT_TRUE(s.IsPlaying());
    Simulate(s, 0.6f);
    EXPECT_EQ(s.ParticleCount(), 0);
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
}  // namespace Engine
