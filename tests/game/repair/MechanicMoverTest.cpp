/*
 * Follows the mechanic through one whole repair and compares his position, animator parameters and
 * sleep state at each stage. RepairMachine wakes him and sends him off, he walks, turns to the
 * machine's spot and then works, and FinishedRepair sends him back to his waiting place. He may
 * sleep again only once he has arrived there.
 */
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "tests/game/repair/RepairWorld.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

TEST(MechanicMoverTest, HeWalksToTheMachineTurnsAndWorksThenWalksBackAndMaySleep) {
    RepairWorld w;
    w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
    w.Launch();
    CharacterSleepManager& sleep = *w.mechanic->characterSleepManager;
    // Put to sleep first, so that the checks after RepairMachine show the repair waking him.
    sleep.ForceSleep();
    Engine::Animator& animator = *w.mechanic->animator;
    const Engine::Transform* spot = w.k.registry->GetMechanicRepairPos(FoodType::Burger);
    ASSERT_TRUE(w.repair->RepairMachine(w.k.Record(FoodType::Burger)));
    EXPECT_FALSE(sleep.sleeping) << "a repair wakes him";
    EXPECT_FALSE(sleep.canSleep);

    bool sawWalk = false;
    // The 30 s limit on world time keeps the loop from running forever if he does not arrive.
    while (w.DistanceTo(spot) > MechanicMover::ArriveDistance && w.k.world->time().time() < 30.0) {
        w.k.world->StepFrame();
        const float speed = w.mechanic->agent->velocity().magnitude();
        // The animator gets the squared speed, so 2 m/s reads as 4.
        EXPECT_FLOAT_EQ(animator.GetFloat(MechanicMover::MoveThresholdParameter), speed * speed);
        sawWalk = sawWalk || speed > 0.0f;
        EXPECT_FALSE(animator.GetBool(MechanicMover::RepairingParameter)) << "not at work on the way";
    }
    EXPECT_TRUE(sawWalk);
    // The turn takes between 0.4 and 0.7 s after arrival, and the repairing flag waits for its
    // end.
    w.k.world->Advance(0.4f);
    EXPECT_FALSE(animator.GetBool(MechanicMover::RepairingParameter)) << "still turning";
    w.k.world->Advance(0.3f);
    EXPECT_TRUE(animator.GetBool(MechanicMover::RepairingParameter));
    EXPECT_LT(Engine::Quaternion::Angle(w.mechanic->transform().rotation(), spot->rotation()), 1.0f);

    w.repair->FinishedRepair(w.k.Record(FoodType::Burger));
    EXPECT_FALSE(animator.GetBool(MechanicMover::RepairingParameter));
    // The repair is over but he is still at the machine; sleep stays forbidden until the walk back
    // is done.
    EXPECT_FALSE(sleep.canSleep);
    w.k.world->Advance(15.0f);
    EXPECT_LT(w.DistanceTo(w.mechanic->waitingPos.Get()), MechanicMover::ArriveDistance);
    EXPECT_TRUE(sleep.canSleep) << "back at his spot he may sleep";
}

}  // namespace
}  // namespace Game::Testing
