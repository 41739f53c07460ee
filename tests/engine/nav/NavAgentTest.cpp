/*
 * Moves a NavAgent through a TestWorld and checks arrival, stopping, warping and refused goals.
 * Walk sets speed and acceleration for a timed walk, and FramesUntilStill steps the world until no
 * distance remains. Positions are compared exactly, so the agent must land on its goal and not
 * merely near it.
 */
#include "engine/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

// Reads the agent after the frame's moves, as the workers' animation rule does.
struct VelocityProbe final : Component {
    NavAgent* agent = nullptr;
    // -1 cannot be a squared speed, so it marks that LateUpdate has not run.
    float lastSqrSpeed = -1.0f;
    void LateUpdate() override { lastSqrSpeed = agent->velocity().sqrMagnitude(); }
};

class NavAgentTest : public ::testing::Test {
protected:
    Testing::TestWorld world;
    NavAgent* agent = nullptr;

    void SetUp() override {
        GameObject& o = world.CreateGameObject("runner");
        agent = &o.AddComponent<NavAgent>();
    }
    // The workers' walking rule for a walk of `seconds`.
    void Walk(Vector3 to, float seconds) {
        // 4 units in 2 seconds give speed 4 / 2 + 1.5 = 3.5 and acceleration 20. The seconds must
        // not be 0. A failed ASSERT_TRUE returns from this helper only, and the calling test goes
        // on.
        const float d = Vector3::Distance(agent->transform().position(), to);
        agent->SetSpeed(d / seconds + 1.5f);
        agent->SetAcceleration(10.0f * d / seconds);
        ASSERT_TRUE(agent->SetDestination(to));
    }
    // Gives the seconds walked, or -1 at the limit. A stopping distance above 0 would keep the
    // remainder from reaching 0, so this suits agents without one.
    float FramesUntilStill(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.StepFrame();
            if (agent->remainingDistance() == 0.0f) return frame * Testing::TestWorld::FrameSeconds;
        }
        return -1.0f;
    }
};

TEST_F(NavAgentTest, WalkingRuleWalkArrivesOnTimeAndExactly) {
    agent->transform().SetPosition({1, 0, 1});
    const Vector3 goal{1, 0, 5};
    Walk(goal, 2.0f);
    const float took = FramesUntilStill();
    EXPECT_NEAR(took, 2.0f, 0.2f);
    EXPECT_EQ(agent->transform().position(), goal);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    // it faced the way it walked
    EXPECT_LT(Vector3::Distance(agent->transform().forward(), {0, 0, 1}), 1e-4f);
}

TEST_F(NavAgentTest, StoppedAgentHaltsWhereItStandsAndResumes) {
    auto& probe = agent->gameObject().AddComponent<VelocityProbe>();
    probe.agent = agent;
    agent->SetSpeed(2.0f);
    agent->SetAcceleration(100.0f);
    agent->SetDestination({0, 0, 10});
    // At acceleration 100 the speed of 2 is reached within the second, so the square is 4.
    world.Advance(1.0f);
    EXPECT_FLOAT_EQ(probe.lastSqrSpeed, 4.0f);  // LateUpdate sees this frame's motion

    agent->SetIsStopped(true);
    const Vector3 at = agent->transform().position();
    world.Advance(1.0f);
    EXPECT_EQ(agent->transform().position(), at);
    EXPECT_EQ(probe.lastSqrSpeed, 0.0f);
    // Stopping keeps the path, which lets the agent go on without a new SetDestination.
    EXPECT_TRUE(agent->hasPath());

    agent->SetIsStopped(false);
    world.Advance(10.0f);
    EXPECT_EQ(agent->transform().position(), (Vector3{0, 0, 10}));
}

TEST_F(NavAgentTest, StoppingDistanceWarpAndDisabledAgents) {
    agent->SetStoppingDistance(0.5f);
    agent->SetDestination({4, 0, 0});
    world.Advance(5.0f);
    // It halts 0.5 short of 4, and that rest still counts as remaining distance.
    EXPECT_EQ(agent->transform().position(), (Vector3{3.5f, 0, 0}));
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.5f);

    agent->Warp({-2, 0, 0});
    world.StepFrame();
    EXPECT_EQ(agent->transform().position(), (Vector3{-2, 0, 0}));
    EXPECT_FALSE(agent->hasPath());

    EXPECT_THROW(agent->SetDestination({std::nanf(""), 0, 0}), std::invalid_argument);
    agent->SetEnabled(false);
    // Capturing starts here, so the count covers the refused goal alone.
    Testing::LogCapture log;
    EXPECT_FALSE(agent->SetDestination({9, 0, 0}));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    world.Advance(1.0f);
    EXPECT_EQ(agent->transform().position(), (Vector3{-2, 0, 0}));
}

}  // namespace
}  // namespace Engine
