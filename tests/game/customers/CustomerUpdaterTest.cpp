/*
 * Exercises the two static step lists that a scene's CustomerUpdater runs, together with the
 * customer components that subscribe to them. The fixture builds one updater in a fresh world;
 * tests then subscribe lambdas or build a customer object, step frames, and read the call order,
 * the list counts or the mover's current state. Because the lists are static they outlive a world,
 * so teardown checks that nothing is left in them for the next test. A separate test without a
 * world pins the animation state hashes.
 */
#include "game/customers/CustomerUpdater.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/testing/TestWorld.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimationStrings.h"
#include "game/customers/CustomerMover.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

class CustomerUpdaterTest : public ::testing::Test {
protected:
    CustomerUpdaterTest() {
        world->Build([&] { world->CreateGameObject("Updater").AddComponent<CustomerUpdater>(); });
        world->StepFrame();
    }
    // Locals of the test body are gone by now, so after the reset only a subscription left behind
    // by a scene object could keep a list from being empty.
    ~CustomerUpdaterTest() override {
        world.reset();
        EXPECT_TRUE(CustomerUpdater::customerUpdate.Empty()) << "the actions go with their scene";
        EXPECT_TRUE(CustomerUpdater::customerLateUpdate.Empty());
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
};

TEST_F(CustomerUpdaterTest, StepsRunInSubscriptionOrderAndASelfRemovalSkipsNobody) {
    std::vector<std::string> calls;
    Engine::Subscription first = CustomerUpdater::customerUpdate.Subscribe([&] {
        calls.push_back("first");
        // The reset happens while the list is being walked. Erasing in place would move "second"
        // into the freed position and skip it in that frame; the expected calls show it running in
        // both frames.
        first.Reset();
    });
    Engine::Subscription second = CustomerUpdater::customerUpdate.Subscribe([&] { calls.push_back("second"); });
    Engine::Subscription late = CustomerUpdater::customerLateUpdate.Subscribe([&] { calls.push_back("late"); });
    world->StepFrame();
    world->StepFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late", "second", "late"}));
}

TEST_F(CustomerUpdaterTest, ReEnablingACustomerDoesNotDoubleItsSteps) {
    Engine::GameObject* object = nullptr;
    world->Build([&] {
        object = &world->CreateGameObject("Customer");
        object->AddComponent<Engine::NavAgent>();
        object->AddComponent<Customer>();
        object->AddComponent<CustomerMover>();
    });
    world->StepFrame();
    EXPECT_EQ(CustomerUpdater::customerUpdate.Count(), 1u);
    EXPECT_EQ(CustomerUpdater::customerLateUpdate.Count(), 1u);
    for (int i = 0; i < 3; ++i) {
        // The count must drop within this call, as no frame is stepped before the check. A
        // subscription that survived disabling would leave 1 here and grow with each round.
        object->SetActive(false);
        EXPECT_EQ(CustomerUpdater::customerUpdate.Count(), 0u);
        object->SetActive(true);
    }
    EXPECT_EQ(CustomerUpdater::customerUpdate.Count(), 1u);
    EXPECT_EQ(CustomerUpdater::customerLateUpdate.Count(), 1u);
    // The emptiness checks come after one more frame, which gives the destruction time to take
    // effect.
    world->Destroy(*object);
    world->StepFrame();
    EXPECT_TRUE(CustomerUpdater::customerUpdate.Empty());
    EXPECT_TRUE(CustomerUpdater::customerLateUpdate.Empty());
}

TEST_F(CustomerUpdaterTest, WalkingAndStandingFollowTheAgentsSpeed) {
    Engine::AnimatorController controller;
    for (const char* state : {"Standing_Idle", "Walking", "Stand_With_Drink", "Walk_with_Drink", "Happy"}) {
        Engine::AnimatorState looped;
        looped.name = state;
        looped.loop = true;
        controller.states.push_back(looped);
    }
    CustomerMover* mover = nullptr;
    Engine::NavAgent* agent = nullptr;
    world->Build([&] {
        Engine::GameObject& object = world->CreateGameObject("Customer");
        agent = &object.AddComponent<Engine::NavAgent>();
        agent->SetSpeed(3.0f);
        // At 100 units per second squared the agent reaches speed 3 in 0.03 s, well within the
        // five frames stepped later.
        agent->SetAcceleration(100.0f);
        object.AddComponent<Engine::Animator>(controller);
        mover = &object.AddComponent<CustomerMover>();
    });
    world->StepFrame();
    EXPECT_EQ(mover->currentState, CustomerAnimationStrings::Stand_Idle);
    agent->SetDestination({20.0f, 0.0f, 0.0f});
    world->StepFrames(5);
    EXPECT_EQ(mover->currentState, CustomerAnimationStrings::Walking);

    // Just below and just above the threshold of speed squared 0.02.
    agent->SetSpeed(0.14f);
    // Thirty frames let the agent settle at its new speed. 0.14 squared is 0.0196, which counts as
    // standing, while 0.142 squared is 0.020164, which counts as walking.
    world->StepFrames(30);
    EXPECT_EQ(mover->currentState, CustomerAnimationStrings::Stand_Idle);
    agent->SetSpeed(0.142f);
    world->StepFrames(30);
    EXPECT_EQ(mover->currentState, CustomerAnimationStrings::Walking);

    mover->PlayAnimation(CustomerAnimationStrings::Happy, 0.15f);
    // The agent is still moving at walking speed, so an active speed rule would put Walking back
    // during this frame.
    world->StepFrame();
    EXPECT_EQ(mover->currentState, 0) << "a played state holds until the speed rule is back";
}

TEST(CustomerAnimationStringsTest, StateNamesAsTheAnimatorsSpellThem) {
    // The hash covers the exact text, so "scoll" has to stay as it is: corrected spelling would
    // give a different hash.
    EXPECT_EQ(CustomerAnimationStrings::Root_Scroll_Screen, Engine::Animator::StringToHash("root_scoll screen"));
    EXPECT_EQ(CustomerAnimationStrings::Stand_With_Food, Engine::Animator::StringToHash("Standing_with_Food"));
    EXPECT_EQ(CustomerAnimationStrings::Walk_With_Food, Engine::Animator::StringToHash("Walk_with_Food"));
    EXPECT_EQ(CustomerAnimationStrings::Stand_With_Drink, Engine::Animator::StringToHash("Stand_With_Drink"));
    EXPECT_EQ(CustomerAnimationStrings::Walk_With_Drink, Engine::Animator::StringToHash("Walk_with_Drink"));
    EXPECT_EQ(CustomerAnimationStrings::EatState(FoodType::Soda), Engine::Animator::StringToHash("Coke"));
    EXPECT_EQ(CustomerAnimationStrings::EatState(FoodType::Tacos), Engine::Animator::StringToHash("Tacos"));
    EXPECT_EQ(CustomerAnimationStrings::GetRandomOrderState(0), CustomerAnimationStrings::Root_Tap_Screen);
    EXPECT_EQ(CustomerAnimationStrings::GetRandomOrderState(1), CustomerAnimationStrings::Root_Scroll_Screen);
    EXPECT_EQ(CustomerAnimationStrings::GetRandomOrderState(7), CustomerAnimationStrings::Root_Swipe_Card);
}

}  // namespace
}  // namespace Game
