#include "tests/game/packing/PackingWorld.h"

#include "game/customers/drivethru/CarMover.h"
#include "game/kitchen/delivery/DroneMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Game::Testing {
namespace {

class PackingWorkerTest : public ::testing::Test {
protected:
    // One dining packer on duty; the others of the corner are not hired.
    void SetUp() override {
        corner.state.packingAreaDatas.driveThruPackingWorkersHiredCount = 0;
        corner.state.packingAreaDatas.dronePackingWorkersHiredCount = 0;
        corner.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    }
    PackingWorld corner;
};

bool Taken(const Food& food) { return food.GetComponent<FoodMoverInConveyorBelt>()->pickedForPacking; }

TEST_F(PackingWorkerTest, AFreePackerWithNothingAtItsJunctionLooksAgainExactlyOneSecondLater) {
    corner.Build();
    PackagingWorker& packer = corner.Dining();
    corner.world->StepFrame();  // its first look finds nothing
    ASSERT_FALSE(packer.busyInPacking);
    Food& item = corner.ItemOnJunction();
    corner.world->StepFrames(57);
    EXPECT_FALSE(Taken(item)) << "taken before the second has passed";
    corner.world->StepFrames(4);
    EXPECT_TRUE(Taken(item));
    EXPECT_TRUE(packer.busyInPacking);
    EXPECT_FALSE(corner.junction->foodInThisSlot) << "the junction is free again";
}

// The packing animation lasts the packing time (halved under the boost); a
// time that is not a positive number packs in 0.1 s.
TEST_F(PackingWorkerTest, PackingLastsThePackingTimeOfTheSpeedLevel) {
    struct Case {
        double base, inc;
        int level;
        bool boost;
        float expected;
    };
    const Case cases[] = {
        {2.5, 0.03, 1, false, 2.47f},
        {2.5, 0.03, 1, true, 1.235f},
        {0.0, 0.0, 0, false, 0.1f},
        {1.0, 1.0, 3, false, 0.1f},
        {std::numeric_limits<double>::infinity(), 0.0, 0, false, 0.1f},
        {std::nan(""), 0.0, 0, true, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " inc " << c.inc << " level " << c.level
                                        << (c.boost ? " boosted" : ""));
        PackingWorld local;
        local.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
        UpgradeDatas& speed = local.state.packingAreaDatas.speedUpgradeDatas;
        speed.baseValue = c.base;
        speed.toIncreaseValue = c.inc;
        speed.level = c.level;
        local.Build();
        if (c.boost) local.area->ActivateTwoXPackagingWorkerSpeed();
        PackagingWorker& packer = local.Dining();
        EXPECT_FLOAT_EQ(packer.PackingTime(), c.expected);

        double started = -1.0;
        auto subscription = packer.OnFoodPackingStart.Subscribe([&] { started = local.now(); });
        Food& item = local.ItemOnJunction();
        ASSERT_GE(local.RunUntil([&] { return started >= 0.0; }, 5.0), 0.0);
        const double packed = local.RunUntil([&] { return item.box->activeSelf(); }, 5.0);
        EXPECT_NEAR(packed, c.expected, 2.5 * PackingWorld::Frame);
        EXPECT_TRUE(item.lid->gameObject().activeSelf());
        EXPECT_FALSE(item.fullFoodMesh->activeSelf());
    }
}

// The packing earning, times the dining manager's multiplier of its level
// only while the manager is shown; added to the item's cost too.
TEST_F(PackingWorkerTest, ThePackerIsPaidTheEarningTimesTheHiredManagersMultiplier) {
    for (const bool managerShown : {false, true}) {
        SCOPED_TRACE(managerShown ? "manager shown" : "no manager");
        PackingWorld local;
        local.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
        // A saved level above 0 shows the manager when the scene starts.
        local.state.managers.diningManagerDatas.currentLevel = managerShown ? 1 : 0;
        local.Build();
        ASSERT_EQ(local.area->diningPackagingManager->IsHired(), managerShown);
        const double expected = managerShown ? 1.5 : 1.0;
        EXPECT_DOUBLE_EQ(local.Dining().GetRewardAmount(), expected);
        const double before = local.wallet->CashCount();
        Food& item = local.ItemOnJunction();
        item.costToMakeThisFood = 7.5;
        ASSERT_GE(local.RunUntil([&] { return item.GetComponent<FoodMoverInConveyorBelt>()->packed; }, 10.0), 0.0);
        EXPECT_DOUBLE_EQ(local.wallet->CashCount() - before, expected);
        EXPECT_DOUBLE_EQ(item.costToMakeThisFood, 7.5 + expected);
    }
}

// Each packing raises the material event once, and a packer's packings are
// at least the take, the pack, the drop and its pause apart.
TEST_F(PackingWorkerTest, EachItemUsesOnePieceAndPackingsAreSpacedByTheWholeCycle) {
    corner.Build();
    PackagingWorker& packer = corner.Dining();
    std::vector<double> starts;
    auto subscription = packer.OnFoodPackingStart.Subscribe([&] { starts.push_back(corner.now()); });
    Food* item = &corner.ItemOnJunction();
    for (int round = 0; round < 3; ++round) {
        ASSERT_GE(corner.RunUntil([&] { return item->GetComponent<FoodMoverInConveyorBelt>()->packed; }, 15.0), 0.0);
        // The packed item is on the drop point, back on the belt.
        EXPECT_TRUE(item->GetComponent<FoodMoverInConveyorBelt>()->inConveyorBelt);
        EXPECT_EQ(item->transform().parent(), packer.foodPickupAndDropPointInConveyorBelt.Get());
        item->gameObject().SetActive(false);
        item = &corner.ItemOnJunction();
    }
    ASSERT_GE(corner.RunUntil([&] { return starts.size() == 4; }, 15.0), 0.0);
    ASSERT_EQ(starts.size(), 4u);
    const double cycle = 0.25 + 0.5 + 0.6 + 2.47 + 0.6 + 1.0;
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], cycle - 2 * PackingWorld::Frame);
}

TEST_F(PackingWorkerTest, ABlockedOutletStopsTakingAndIsRetestedEveryFrame) {
    corner.Build();
    PackagingWorker& packer = corner.Dining();
    Engine::GameObject& blocker = corner.world->CreateGameObject("Blocker");
    corner.diningOutlet->foodInThisSlot = blocker;
    Food& item = corner.ItemOnJunction();
    corner.world->Advance(3.0f);
    EXPECT_FALSE(Taken(item));
    EXPECT_TRUE(packer.waitingForSlotInDining);
    EXPECT_TRUE(packer.characterSleepManager->canSleep) << "a waiting packer may fall asleep";

    corner.diningOutlet->foodInThisSlot = nullptr;
    corner.world->StepFrame();
    EXPECT_FALSE(packer.waitingForSlotInDining);
    EXPECT_TRUE(Taken(item)) << "taken in the frame the outlet frees";
    EXPECT_FALSE(packer.characterSleepManager->canSleep);
}

TEST_F(PackingWorkerTest, APackedItemWaitsOnTheTableUntilTheSlotsAfterTheDropPointAreFree) {
    corner.Build();
    Engine::GameObject& blocker = corner.world->CreateGameObject("Blocker");
    corner.afterDrop->foodInThisSlot = blocker;
    Food& item = corner.ItemOnJunction();
    auto* mover = item.GetComponent<FoodMoverInConveyorBelt>();
    ASSERT_GE(corner.RunUntil([&] { return item.box->activeSelf(); }, 10.0), 0.0);
    const double before = corner.wallet->CashCount();
    corner.world->Advance(5.0f);
    EXPECT_FALSE(mover->packed);
    EXPECT_EQ(item.transform().parent(), corner.Dining().packingPosInTable.Get()) << "still on the table";
    EXPECT_DOUBLE_EQ(corner.wallet->CashCount(), before) << "paid only when dropped";

    corner.afterDrop->foodInThisSlot = nullptr;
    const double dropped = corner.RunUntil([&] { return mover->packed; }, 5.0);
    EXPECT_GE(dropped, 0.6 - PackingWorld::Frame);
    EXPECT_LE(dropped, 0.35 + 0.6 + 2 * PackingWorld::Frame);
    EXPECT_FALSE(corner.Dining().busyInPacking);
}

TEST_F(PackingWorkerTest, ASleepingPackerIsWokenOnlyByItsShownManager) {
    corner.Build();
    PackagingWorker& packer = corner.Dining();
    packer.characterSleepManager->ForceSleep();
    Food& item = corner.ItemOnJunction();
    corner.world->Advance(5.0f);
    EXPECT_TRUE(packer.IsAsleep());
    EXPECT_FALSE(Taken(item));

    corner.save->allSaveDatas.managers.diningManagerDatas.currentLevel = 1;
    corner.area->diningPackagingManager->gameObject().SetActive(true);
    corner.world->StepFrame();
    EXPECT_FALSE(packer.IsAsleep());
    EXPECT_FALSE(packer.characterSleepManager->canSleep);
    EXPECT_GE(corner.RunUntil([&] { return Taken(item); }, 2.0), 0.0);
}

// The packer's own look at its junction re-runs the belt's search, which may
// send the item on; he takes nothing that left his junction.
TEST_F(PackingWorkerTest, AnItemSentOnByThePackersSearchIsNotTaken) {
    corner.Build();
    ArrowSlotInConveyorBelt& ahead = corner.Slot("Ahead", {0.0f, 0.0f, 1.0f}, true);
    // A junction that names no table: the search finds nobody and passes the item.
    corner.junction->diningPackageWorkers = nullptr;
    corner.junction->driveThruPackageWorkers = nullptr;
    corner.junction->droneDeliveryPackageWorkers = nullptr;
    Food& item = corner.ItemOnJunction();
    auto* mover = item.GetComponent<FoodMoverInConveyorBelt>();
    mover->inConveyorBelt = false;  // it stands still until the packer looks
    ASSERT_GE(corner.RunUntil([&] { return !corner.junction->foodInThisSlot; }, 2.0), 0.0);
    corner.world->StepFrame();
    EXPECT_FALSE(Taken(item));
    EXPECT_FALSE(corner.Dining().busyInPacking);
    EXPECT_EQ(ahead.foodInThisSlot.Get(), &item.gameObject()) << "the item went on to the next slot";
}

// Drive-thru and drone packers take only what their current order still
// needs and count its lines down; a dining packer leaves an item wanted by
// the drive-thru while a drive-thru packer there is awake.
class PackingRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        corner.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
        corner.state.packingAreaDatas.driveThruPackingWorkersHiredCount = 1;
        corner.state.packingAreaDatas.dronePackingWorkersHiredCount = 1;
        corner.Build();
        car = &corner.world->CreateGameObject("Car");
        car->AddComponent<CarMover>();
        drone = &corner.world->CreateGameObject("Drone");
    }
    void DriveThruOrder(std::vector<FoodOrder> lines) {
        corner.driveThru->currentCarInDriveThru = car->GetComponent<CarMover>();
        Order order;
        order.foodOrders = std::move(lines);
        corner.driveThru->SetCurrentOrderCopy(order);
    }
    PackingWorld corner;
    Engine::GameObject* car = nullptr;
    Engine::GameObject* drone = nullptr;
};

TEST_F(PackingRoutingTest, ADriveThruPackerTakesOnlyWhatItsOrderStillNeedsAndCountsItDown) {
    // The dining packer is kept out of the way.
    corner.Dining().characterSleepManager->ForceSleep();
    DriveThruOrder({{FoodType::Fries, 1}, {FoodType::Burger, 2}});
    Food& burger = corner.ItemOnJunction(FoodType::Burger);
    ASSERT_GE(corner.RunUntil([&] { return Taken(burger); }, 3.0), 0.0);
    EXPECT_TRUE(corner.DriveThruPacker().busyInPacking);
    const Order* copy = corner.driveThru->currentOrderCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->foodOrders.size(), 2u);
    EXPECT_EQ(copy->foodOrders[1].foodCount, 1);

    // The fries line of 1 goes once the fries are taken.
    corner.world->Advance(8.0f);
    corner.driveThru->lastDrivethruDeliverySlot->foodInThisSlot = nullptr;
    Food& fries = corner.ItemOnJunction(FoodType::Fries);
    ASSERT_GE(corner.RunUntil([&] { return Taken(fries); }, 5.0), 0.0);
    ASSERT_EQ(copy->foodOrders.size(), 1u);
    EXPECT_EQ(copy->foodOrders[0].foodType, FoodType::Burger);

    // A donut is not in the order: the drive-thru packer leaves it.
    corner.world->Advance(8.0f);
    Food& donut = corner.ItemOnJunction(FoodType::Donut);
    corner.world->Advance(3.0f);
    EXPECT_FALSE(Taken(donut));
}

TEST_F(PackingRoutingTest, ADronePackerTakesOnlyItemsOfTheWaitingDronesOrder) {
    corner.Dining().characterSleepManager->ForceSleep();
    Order order;
    order.foodOrders = {{FoodType::Pizza, 1}, {FoodType::Tacos, 2}};
    corner.drones->SetCurrentOrderCopy(order);
    Food& early = corner.ItemOnJunction(FoodType::Pizza);
    corner.world->Advance(3.0f);
    EXPECT_FALSE(Taken(early)) << "no drone at the table yet";
    corner.junction->foodInThisSlot = nullptr;
    early.gameObject().SetActive(false);

    corner.drones->currentDrone = drone->AddComponent<DroneMover>();
    Food& pizza = corner.ItemOnJunction(FoodType::Pizza);
    ASSERT_GE(corner.RunUntil([&] { return Taken(pizza); }, 3.0), 0.0);
    EXPECT_TRUE(corner.DronePacker().busyInPacking);
    const Order* copy = corner.drones->currentOrderCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->foodOrders.size(), 1u) << "the pizza line ran out and went";
    EXPECT_EQ(copy->foodOrders[0].foodType, FoodType::Tacos);
    EXPECT_EQ(copy->foodOrders[0].foodCount, 2);
}

TEST_F(PackingRoutingTest, ADiningPackerLeavesADriveThruItemWhileADriveThruPackerThereIsAwake) {
    DriveThruOrder({{FoodType::Burger, 5}});
    PackagingWorker& dining = corner.Dining();
    PackagingWorker& driveThruPacker = corner.DriveThruPacker();
    // The drive-thru packer is awake but its outlet is taken, so only the
    // dining packer could take the item.
    Engine::GameObject& blocker = corner.world->CreateGameObject("Blocker");
    corner.driveThru->lastDrivethruDeliverySlot->foodInThisSlot = blocker;
    Food& burger = corner.ItemOnJunction(FoodType::Burger);
    corner.world->Advance(3.0f);
    EXPECT_FALSE(Taken(burger));
    EXPECT_FALSE(dining.busyInPacking);

    driveThruPacker.characterSleepManager->ForceSleep();
    ASSERT_GE(corner.RunUntil([&] { return Taken(burger); }, 2.0), 0.0);
    EXPECT_TRUE(dining.busyInPacking);
    EXPECT_EQ(corner.driveThru->currentOrderCopy()->foodOrders[0].foodCount, 5) << "a dining packing counts nothing down";
}

}  // namespace
}  // namespace Game::Testing
