/*
 * Checks what happens to an order at the drive-thru window: accepting, rejecting, handing over
 * items, the worker's trip and the upgrade hooks. The fixture builds the small lane and steps it
 * until a car has ordered; most tests then swap in known lines and accept or reject through the
 * manager. Food reaches the car either directly through Hand or by way of the end slot and the
 * worker. The results are read from the order copies, the save's completed records and the refresh
 * log of the machine stand.
 */
#include "tests/game/customers/drivethru/DriveThruWorld.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/CountingMission.h"

#include <gtest/gtest.h>

namespace Game::DriveThruTesting {
namespace {

// Adds up the lines of this type; a type with no line gives 0, the same as a line counted down to
// nothing.
std::int32_t CountOf(const Order& order, FoodType type) {
    std::int32_t count = 0;
    for (const FoodOrder& line : order.foodOrders)
        if (line.foodType == type) count += line.foodCount;
    return count;
}

// What a drive-thru packer does to the packing copy when it takes an item.
void PackOne(Order& copy, FoodType type) {
    auto& lines = copy.foodOrders;
    // The index stays put after an erase because the next line has moved into its place. With 2
    // burgers and 1 fries, packing burger, burger, fries goes 2, 1, line erased, then the fries
    // line goes too and the copy is empty. A type is expected on a single line, as each matching
    // line drops by one.
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i].foodType == type && --lines[i].foodCount <= 0) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

class DriveThruServiceTest : public ::testing::Test {
protected:
    DriveThruServiceTest() {
        // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(lane.UntilOrdered());
        car = lane.CarAtWindow();
    }
    void Hand(FoodType type) { car->ReceivedFood(lane.MakeItem(type)); }

    DriveThruWorld lane;
    CarMover* car = nullptr;
};

TEST_F(DriveThruServiceTest, ThreeBurgersCountDownAndTheThirdCompletesTheCar) {
    lane.SetWaitingOrder({{FoodType::Burger, 3}});
    lane.manager->OrderAccepted();
    // Ends the spawner's wait at once; the three seconds then bring the second car as far as slot
    // 1.
    lane.spawner->spawnTimeOut = 0.0f;  // a second car waits behind
    lane.world->Advance(3.0f);
    CarMover* next = lane.CarInSlot(1);
    ASSERT_NE(next, nullptr);

    Hand(FoodType::Burger);
    Hand(FoodType::Burger);
    EXPECT_EQ(CountOf(*car->thisCustomersFoodOrder, FoodType::Burger), 1);
    EXPECT_EQ(lane.orders->GetDriveThruOrdersCount(0), 1);
    EXPECT_TRUE(lane.Records().empty());
    EXPECT_EQ(lane.CarAtWindow(), car);

    Hand(FoodType::Burger);
    ASSERT_EQ(lane.Records().size(), 1u);
    EXPECT_DOUBLE_EQ(lane.Records()[0].cashRewardWhenCompleted, 9.0);  // 3 items x 3 each
    // The record holds the full three burgers although the car's own order was counted down to
    // nothing on the way.
    EXPECT_EQ(lane.Records()[0].orders.foodOrders, (std::vector<FoodOrder>{{FoodType::Burger, 3}}));
    EXPECT_TRUE(car->customerFullyServed);
    EXPECT_TRUE(lane.orders->driveThruOrders.empty());
    EXPECT_EQ(lane.CarInSlot(0), next);
    // The next car already holds slot 0, but it still has to place its order before it can be
    // served.
    ASSERT_TRUE(lane.UntilOrdered());
    EXPECT_EQ(lane.CarAtWindow(), next);
}

TEST_F(DriveThruServiceTest, ARejectedCarLeavesWithoutRewardAndNeverBecameDemand) {
    lane.SetWaitingOrder({{FoodType::Burger, 2}});
    lane.manager->OrderRejected();
    EXPECT_TRUE(car->customerFullyServed);
    EXPECT_FALSE(lane.CarAtWindow());
    EXPECT_FALSE(lane.manager->currentWaitingOrderCopy);
    EXPECT_EQ(lane.manager->currentOrderCopy(), nullptr);
    EXPECT_TRUE(lane.Records().empty());
    EXPECT_TRUE(lane.orders->driveThruOrders.empty());
    lane.world->Advance(3.0f);
    // The log has an entry per refresh, so this looks at demand over the whole run and not just at
    // its end.
    for (std::int32_t demand : lane.loads->burgerDemandAtRefresh) EXPECT_EQ(demand, 0);
    EXPECT_FALSE(lane.popUp->activeSelf());
    // 100 is the cash in the starting save.
    EXPECT_EQ(lane.wallet->CashCount(), 100.0);
}

TEST_F(DriveThruServiceTest, TheFiveOrderObjectsEachKeepTheirOwnCount) {
    lane.SetWaitingOrder({{FoodType::Burger, 2}, {FoodType::Fries, 1}});
    lane.manager->OrderAccepted();
    EXPECT_FALSE(lane.manager->currentWaitingOrderCopy);
    Order* packing = lane.manager->currentOrderCopy();
    ASSERT_NE(packing, nullptr);
    Order* accepted = lane.manager->acceptedOrder.get();
    ASSERT_NE(accepted, nullptr);
    ASSERT_TRUE(lane.manager->staticAcceptedOrder);
    const Order* fixed = &*lane.manager->staticAcceptedOrder;
    const Order* own = car->thisCustomersFoodOrder.get();
    // Compares the addresses of the line lists pair by pair: equal contents are fine, a shared
    // list would let one count change another.
    for (const Order* a : {static_cast<const Order*>(packing), static_cast<const Order*>(accepted), fixed, own})
        for (const Order* b : {static_cast<const Order*>(packing), static_cast<const Order*>(accepted), fixed, own})
            if (a != b) {
                EXPECT_NE(&a->foodOrders, &b->foodOrders);
            }
    ASSERT_EQ(lane.orders->driveThruOrders.size(), 1u);
    EXPECT_EQ(lane.orders->driveThruOrders[0].get(), accepted);
    // The machines were refreshed before the order became demand.
    ASSERT_FALSE(lane.loads->burgerDemandAtRefresh.empty());
    EXPECT_EQ(lane.loads->burgerDemandAtRefresh.back(), 0);
    EXPECT_EQ(lane.orders->GetDriveThruOrdersCount(0), 2);

    // Packing empties the packing copy alone; demand and the car's order wait for the handover.
    for (FoodType type : {FoodType::Burger, FoodType::Burger, FoodType::Fries}) PackOne(*packing, type);
    EXPECT_TRUE(packing->foodOrders.empty());
    EXPECT_EQ(CountOf(*accepted, FoodType::Burger), 2);
    EXPECT_EQ(CountOf(*own, FoodType::Burger), 2);

    // A handover lowers the accepted order and the car's own from 2 to 1, while the fixed order
    // stays at 2 and later supplies the record.
    Hand(FoodType::Burger);
    EXPECT_EQ(CountOf(*accepted, FoodType::Burger), 1);
    EXPECT_EQ(CountOf(*own, FoodType::Burger), 1);
    EXPECT_EQ(CountOf(*fixed, FoodType::Burger), 2);
    Hand(FoodType::Fries);
    EXPECT_EQ(CountOf(*accepted, FoodType::Fries), 0);
    EXPECT_EQ(CountOf(*fixed, FoodType::Fries), 1);
    // The last item completes the order and the manager lets go of its copies, so the raw pointers
    // taken above must not be read after this.
    Hand(FoodType::Burger);
    EXPECT_TRUE(lane.orders->driveThruOrders.empty());
    ASSERT_EQ(lane.Records().size(), 1u);
    EXPECT_EQ(lane.Records()[0].orders.foodOrders, (std::vector<FoodOrder>{{FoodType::Burger, 2}, {FoodType::Fries, 1}}));
    EXPECT_FALSE(lane.manager->staticAcceptedOrder);
    EXPECT_FALSE(lane.manager->acceptedOrder);
    EXPECT_EQ(lane.manager->currentOrderCopy(), nullptr);
}

TEST_F(DriveThruServiceTest, TheWorkerPicksAWaitingItemAtTheNextCheckAndHandsItThrough) {
    lane.SetWaitingOrder({{FoodType::Burger, 1}});
    lane.manager->OrderAccepted();
    // Its first check has run: the next one is 1.65 s after it.
    const float nextCheck = lane.worker->foodCheckTimeOut;
    ASSERT_GT(nextCheck, 0.0f);
    ASSERT_LE(nextCheck, DriveThruDeliveryWorker::CheckSeconds);
    Engine::GameObject& item = lane.MakeItem(FoodType::Burger);
    item.transform().SetPosition(lane.endSlot->transform().position());
    lane.endSlot->foodInThisSlot = item;
    // Stops two frames short of the check, then goes three frames on, so the check falls between
    // the two looks with room for rounding in the frame times.
    lane.world->Advance(nextCheck - 2 * DriveThruFrame);
    EXPECT_FALSE(lane.worker->pickedUpFood);
    lane.world->Advance(3 * DriveThruFrame);
    EXPECT_TRUE(lane.worker->pickedUpFood);
    EXPECT_EQ(lane.endSlot->foodInThisSlot.Get(), &item);  // turning first

    // The turn (0.5 s), then the grab half way through the clip.
    while (!lane.worker->foodInHand) lane.world->StepFrame();
    EXPECT_FALSE(lane.endSlot->foodInThisSlot);
    EXPECT_EQ(item.transform().parent(), lane.worker->foodPositionInHand.Get());
    EXPECT_TRUE(lane.worker->animator->GetBool("FoodInHand"));

    // A Ref reads as empty once the car is destroyed, which can happen during the six seconds; the
    // raw pointer could not tell.
    const Engine::Ref<CarMover> served(*car);
    lane.world->Advance(6.0f);
    EXPECT_FALSE(lane.worker->pickedUpFood);
    ASSERT_EQ(lane.Records().size(), 1u);
    EXPECT_TRUE(!served || served->customerFullyServed);  // leaving, or gone at the lane's end
    EXPECT_NE(lane.CarAtWindow(), car);
    EXPECT_TRUE(lane.world->FindObjectsOfType<Food>(true).empty());  // received and gone
}

TEST_F(DriveThruServiceTest, AHandoverWithNoCarAtTheWindowDropsTheItem) {
    // Rejecting empties the window, and no new car has come up by the time the worker hands over.
    lane.manager->OrderRejected();
    Engine::Testing::LogCapture log;
    Engine::GameObject& item = lane.MakeItem(FoodType::Burger);
    lane.endSlot->foodInThisSlot = item;
    lane.world->Advance(10.0f);
    EXPECT_TRUE(lane.world->FindObjectsOfType<Food>(true).empty());
    // Exactly one warning in ten seconds: the item is gone after the first attempt, so there is no
    // retry to report.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no car at the window"), 1u);
    EXPECT_TRUE(lane.Records().empty());
    EXPECT_FALSE(lane.worker->pickedUpFood);
}

TEST_F(DriveThruServiceTest, TheWorkerReportsItsSpeedToTheAnimator) {
    // Puts the worker 10 units along x from its pick-up point at x = 30. Two seconds is longer
    // than the check interval, so at least one check falls inside.
    lane.agent->Warp({20, 0, 0});
    lane.world->Advance(2.0f);  // a check sends it back
    const float speed = lane.agent->velocity().sqrMagnitude();
    EXPECT_GT(speed, 0.0f);
    // The animator gets the squared length of the velocity: moving at 3 units per second would
    // read as 9.
    EXPECT_FLOAT_EQ(lane.worker->animator->GetFloat("MoveThreshold"), speed);
}

TEST_F(DriveThruServiceTest, UpgradeHooksStepTheirMissionsAndPlayTheEffect) {
    // No mission and no effect: nothing happens.
    lane.manager->CheckForArrivalRateUpgradeMissions();
    auto& rate = lane.world->CreateGameObject("RateMission").AddComponent<TestSupport::CountingMission>();
    auto& earning = lane.world->CreateGameObject("EarningMission").AddComponent<TestSupport::CountingMission>();
    lane.manager->arrivalRateUpgradeMissions.emplace_back(static_cast<IMissions*>(&rate));
    lane.manager->earningUpgradeMissions.emplace_back(static_cast<IMissions*>(&earning));
    lane.manager->CheckForEarningUpgradeMissions();
    // The earning hook steps the earning list and leaves the arrival-rate list alone.
    EXPECT_EQ(rate.progress, 0);
    EXPECT_EQ(earning.progress, 1);
    Engine::GameObject& effectObject = lane.world->CreateGameObject("Effect");
    auto& effect = effectObject.AddComponent<Engine::ParticleSystem>();
    lane.manager->upgradeEffect = effect;
    // The target is placed away from the origin, so the last assertion shows that the effect was
    // moved there before playing.
    lane.manager->effectTransform = lane.world->CreateGameObject("At").transform();
    lane.manager->effectTransform->SetPosition({1, 2, 3});
    lane.manager->CheckForArrivalRateUpgradeMissions();
    EXPECT_EQ(rate.progress, 1);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(effect.transform().position(), (Engine::Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace Game::DriveThruTesting
