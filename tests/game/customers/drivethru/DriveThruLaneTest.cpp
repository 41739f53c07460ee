/*
 * Tests how cars arrive in the drive-thru lane, queue up in its slots, order at the window and
 * leave. The spawner counts down an interval set by the upgrade level; a new car takes a free slot
 * and drives to it, and only the car in the final slot orders once it has settled. Rejecting the
 * order sends that car off and lets the others move up. Time-critical checks look a couple of
 * frames before and after the expected moment, so that frame rounding can't decide the result.
 */
#include "tests/game/customers/drivethru/DriveThruWorld.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace Game::DriveThruTesting {
namespace {

class DriveThruLaneTest : public ::testing::Test {
protected:
    // The first car came in the first frame; this one starts it.
    DriveThruLaneTest() { lane.world->StepFrame(); }
    // An interval of 2 s: level 72 of 20 - 0.25 x level.
    void FastArrivals() { lane.save->allSaveDatas.driveThruDatas.arrivalRateUpgradeDatas.level = 72; }
    // Raising the level alone would leave the running countdown as it is, so ArrivalRateUpgraded
    // restarts it. The five missing cars need about 10 s at 2 s each, and 20 s leaves room for
    // that.
    void FillLane() {
        FastArrivals();
        lane.spawner->ArrivalRateUpgraded();
        lane.world->Advance(20.0f);
        ASSERT_EQ(lane.Cars().size(), DriveThruWorld::SlotCount);
    }

    DriveThruWorld lane;
};

TEST_F(DriveThruLaneTest, TheFirstCarComesAtOnceAndTheNextOneIntervalLater) {
    // By the formula 20 - 0.25 x level, this is level 1.
    EXPECT_FLOAT_EQ(lane.spawner->CurrentInterval(), 19.75f);
    ASSERT_EQ(lane.Cars().size(), 1u);
    EXPECT_EQ(lane.spawner->recentlySpawnedCar.Get(), lane.Cars().front());
    lane.world->Advance(19.75f - 2 * DriveThruFrame);
    EXPECT_EQ(lane.Cars().size(), 1u);
    lane.world->Advance(3 * DriveThruFrame);
    EXPECT_EQ(lane.Cars().size(), 2u);
}

TEST_F(DriveThruLaneTest, ARaisedArrivalRateRestartsTheCountdownAtTheNewInterval) {
    lane.world->Advance(5.0f);
    lane.save->allSaveDatas.driveThruDatas.arrivalRateUpgradeDatas.level = 3;
    lane.spawner->ArrivalRateUpgraded();
    // Level 3 gives 20 - 0.75 = 19.25. The 5 s already waited are not taken off.
    EXPECT_FLOAT_EQ(lane.spawner->spawnTimeOut, 19.25f);
}

TEST_F(DriveThruLaneTest, AnIntervalOfHalfASecondOrLessIsUsedAsHalfASecond) {
    Engine::Testing::LogCapture log;
    lane.save->allSaveDatas.driveThruDatas.arrivalRateUpgradeDatas.level = 90;  // 20 - 22.5
    EXPECT_FLOAT_EQ(lane.spawner->CurrentInterval(), 0.5f);
    EXPECT_FLOAT_EQ(lane.spawner->CurrentInterval(), 0.5f);
    // The interval is asked for twice but warned about once; a warning per call would flood the
    // log.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
}

TEST_F(DriveThruLaneTest, WithSixCarsWaitingEveryAttemptIsLostAndTheNextComesAFullIntervalLater) {
    FillLane();
    lane.world->Advance(10.0f);
    EXPECT_EQ(lane.Cars().size(), DriveThruWorld::SlotCount);
    // The attempt of this frame is lost and the countdown starts over.
    while (lane.spawner->spawnTimeOut > DriveThruFrame) lane.world->StepFrame();
    // The loop leaves at most one frame on the countdown, so this step makes the attempt.
    lane.world->StepFrame();
    EXPECT_EQ(lane.Cars().size(), DriveThruWorld::SlotCount);
    const float afterLost = lane.spawner->spawnTimeOut;
    EXPECT_GT(afterLost, 2.0f - 2 * DriveThruFrame);
    // The window car leaves: the lane has room, but only the next attempt fills it.
    const CarMover* last = lane.spawner->recentlySpawnedCar.Get();
    // Rejecting frees the window slot and the cars behind move up, which empties slot 5.
    lane.manager->OrderRejected();
    lane.world->Advance(afterLost - 2 * DriveThruFrame);
    EXPECT_EQ(lane.spawner->recentlySpawnedCar.Get(), last);
    EXPECT_FALSE(lane.slots[5]->carMoverInThisSlot);
    lane.world->Advance(3 * DriveThruFrame);
    EXPECT_NE(lane.spawner->recentlySpawnedCar.Get(), last);
    // A new car takes its slot in the frame after it appears, hence the extra step.
    lane.world->StepFrame();
    EXPECT_EQ(lane.CarInSlot(5), lane.spawner->recentlySpawnedCar.Get());
}

TEST_F(DriveThruLaneTest, ACarOrdersOnceAndOnlyWhenItsStopAtTheWindowHasSettled) {
    CarMover* car = lane.Cars().front();
    while (car->canMove) lane.world->StepFrame();
    EXPECT_TRUE(car->carQueueSlot->finalSlot);
    EXPECT_GE(car->splineFollower->GetPercent(), static_cast<double>(lane.slots[0]->splinePointValue));
    // The car orders about 0.45 s after it stops, not at the stop itself.
    lane.world->Advance(0.45f - 2 * DriveThruFrame);
    EXPECT_FALSE(car->thisCustomersFoodOrder);
    lane.world->Advance(3 * DriveThruFrame);
    ASSERT_TRUE(car->thisCustomersFoodOrder);
    EXPECT_EQ(lane.CarAtWindow(), car);
    ASSERT_TRUE(lane.manager->currentWaitingOrderCopy);
    // The manager holds a copy, so the two orders are compared by value and not by address.
    EXPECT_EQ(*lane.manager->currentWaitingOrderCopy, *car->thisCustomersFoodOrder);
    EXPECT_TRUE(lane.popUp->activeSelf());

    const Order* first = car->thisCustomersFoodOrder.get();
    // Both ways of triggering the order are repeated; the unchanged address below shows that
    // neither replaces it.
    car->PlaceFoodOrder();
    car->HandleCarBodyTweens(false);
    lane.world->Advance(5.0f);
    EXPECT_EQ(car->thisCustomersFoodOrder.get(), first);
}

TEST_F(DriveThruLaneTest, ACarStoppingBehindTheWindowDoesNotOrder) {
    // Ends the countdown at once, which saves waiting 19.75 s for the second car.
    lane.spawner->spawnTimeOut = 0.0f;
    lane.world->Advance(DriveThruFrame * 2);
    ASSERT_EQ(lane.Cars().size(), 2u);
    CarMover* second = lane.CarInSlot(1);
    ASSERT_NE(second, nullptr);
    lane.world->Advance(8.0f);
    EXPECT_FALSE(second->canMove);
    EXPECT_FALSE(second->thisCustomersFoodOrder);
    // Even a direct call is refused while the car's slot is not the final one.
    second->PlaceFoodOrder();
    EXPECT_FALSE(second->thisCustomersFoodOrder);
    EXPECT_NE(lane.CarAtWindow(), second);
}

TEST_F(DriveThruLaneTest, WheelsTurnWhileDrivingAndStopWithTheCar) {
    CarMover* car = lane.Cars().front();
    ASSERT_TRUE(car->carModel);
    lane.world->StepFrame();
    EXPECT_TRUE(car->carModel->wheelRotators.front()->enabled());
    lane.world->Advance(8.0f);
    EXPECT_FALSE(car->canMove);
    EXPECT_FALSE(car->carModel->wheelRotators.front()->enabled());
    EXPECT_GT(car->splineFollower->speed(), 0.0f);
    // A stopped follower keeps a tiny speed above zero, so canMove, not a speed of 0, tells that
    // the car stands.
    EXPECT_LT(car->splineFollower->speed(), 0.01f);
}

TEST_F(DriveThruLaneTest, ACarFindingNoFreeSlotKeepsItsOwn) {
    FillLane();
    CarMover* third = lane.CarInSlot(3);
    // The car must not give up its slot before it has found another, or it would lose its place in
    // a full lane.
    third->GetAndMoveToSlot();
    EXPECT_EQ(third->carQueueSlot.Get(), lane.slots[3]);
    EXPECT_EQ(lane.CarInSlot(3), third);
    EXPECT_EQ(lane.queue->GetAvailableQueueSlot(), nullptr);
}

TEST_F(DriveThruLaneTest, ALeavingCarLetsEveryCarMoveUpAndTheNewFrontOneOrders) {
    FillLane();
    CarMover* leaving = lane.CarAtWindow();
    ASSERT_NE(leaving, nullptr);
    CarMover* next = lane.CarInSlot(1);
    lane.manager->OrderRejected();
    // A rejected car counts as fully served, and the queue moves up within the same call, before a
    // frame has passed.
    EXPECT_TRUE(leaving->customerFullyServed);
    EXPECT_EQ(lane.CarInSlot(0), next);
    EXPECT_FALSE(lane.slots[5]->carMoverInThisSlot);
    EXPECT_FALSE(lane.manager->currentWaitingOrderCopy);
    ASSERT_TRUE(lane.UntilOrdered());
    EXPECT_EQ(lane.CarAtWindow(), next);
    // The one that left drives on to the lane's end and is gone.
    lane.world->Advance(10.0f);
    // The old pointer is only compared here, not followed, because its car is gone by now.
    for (CarMover* car : lane.Cars()) EXPECT_NE(car, leaving);
}

}  // namespace
}  // namespace Game::DriveThruTesting
