/*
 * Drives NavMotion::Step frame by frame and checks arrival time, stopping point, acceleration and
 * turning. The position and velocity in one result are fed back as the input of the next call, so
 * the loops here carry the state of the walk.
 */
#include "engine/nav/NavMotion.h"

#include <gtest/gtest.h>


namespace Engine {
namespace {

// Seconds the walking rule takes for a straight walk of `d` metres meant to last `t`.
float WalkTime(float d, float t, float dt = 1.0f / 60.0f) {
    Vector3 position;
    Vector3 velocity;
    const Vector3 goal{d, 0, 0};
    float elapsed = 0.0f;
    // The cap turns a walk that never arrives into a failure instead of a hang.
    for (int frame = 0; frame < 100000; ++frame) {
        // For 4 m in 2 s this asks for a top speed of 3.5 and an acceleration of 20.
        const auto r = NavMotion::Step(position, velocity, goal, d / t + 1.5f, 10.0f * d / t, 0.0f, dt);
        position = r.position;
        velocity = r.velocity;
        elapsed += dt;
        if (r.arrived) {
            EXPECT_EQ(position, goal);
            return elapsed;
        }
    }
    ADD_FAILURE() << "never arrived";
    return elapsed;
}

TEST(NavMotionTest, WalkingRuleTakesAboutTheWalkTime) {
    EXPECT_NEAR(WalkTime(4.0f, 2.0f), 2.0f, 0.2f);
    // the table documented with the model
    struct Case {
        float d, t, ratio;
    } cases[] = {{2, 1, 1.43f}, {4, 1.5f, 1.18f}, {4, 3, 0.84f}, {10, 2, 1.10f}, {10, 3, 0.94f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + " m in " + std::to_string(c.t) + " s");
        EXPECT_NEAR(WalkTime(c.d, c.t) / c.t, c.ratio, 0.02f);
    }
}

TEST(NavMotionTest, StopsShortByTheStoppingDistanceAndNeverOvershoots) {
    Vector3 position{0, 0, 0};
    Vector3 velocity;
    const Vector3 goal{0, 0, 5};
    float lastZ = 0.0f;
    // 600 frames are 10 s, while 4.5 m at speed 4 takes little more than one, so the later frames
    // check that a stopped walker stays put.
    for (int i = 0; i < 600; ++i) {
        const auto r = NavMotion::Step(position, velocity, goal, 4.0f, 8.0f, 0.5f, 1.0f / 60.0f);
        EXPECT_GE(r.position.z, lastZ);
        EXPECT_LE(r.position.z, 4.5f);
        lastZ = r.position.z;
        position = r.position;
        velocity = r.velocity;
    }
    EXPECT_EQ(position, (Vector3{0, 0, 4.5f}));
    EXPECT_EQ(velocity, Vector3::zero());
}

TEST(NavMotionTest, ClimbsToSpeedAtTheAccelerationAndHoldsIt) {
    Vector3 position;
    Vector3 velocity;
    const float dt = 0.1f;
    auto r = NavMotion::Step(position, velocity, {100, 0, 0}, 3.0f, 10.0f, 0.0f, dt);
    EXPECT_FLOAT_EQ(r.velocity.x, 1.0f);
    // At 10 per second squared, six steps of 0.1 s would reach 6 without the limit of 3.
    for (int i = 0; i < 5; ++i) r = NavMotion::Step(r.position, r.velocity, {100, 0, 0}, 3.0f, 10.0f, 0.0f, dt);
    EXPECT_FLOAT_EQ(r.velocity.magnitude(), 3.0f);
    // a new destination behind turns the velocity at once, keeping the speed
    r = NavMotion::Step(r.position, r.velocity, {-100, 0, 0}, 3.0f, 10.0f, 0.0f, dt);
    EXPECT_FLOAT_EQ(r.velocity.x, -3.0f);
}

}  // namespace
}  // namespace Engine
