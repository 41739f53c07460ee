/*
 * Checks the packing area as the scene builder makes it. Three tests launch the restaurant through
 * KitchenWorld and look at its wiring, at table taps and at a burger's trip along the belt; one
 * feeds PackingSceneBuilder a small JSON text with no conveyor around it. Belt slots and drop
 * points are found by name in the ConveyorSlotRegistry, so the names here must match the scene's.
 * Hired counts go into kitchen.state before Launch, and the tables are then reached through
 * PackingAreaDataManager::Instance().
 */
#include "tests/game/kitchen/KitchenWorld.h"

#include "engine/core/Scene.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/ConveyorSlotRegistry.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/scene/PackingSceneBuilder.h"
#include "game/scene/SceneDataFile.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

// Compares the links in both directions: the junction must name the table, and each of the table's
// packers must name that junction, the drop point and the slot after it.
TEST(PackingSceneTest, TheRestaurantsPackersAreWiredToTheirJunctionsOutletsAndDropPoints) {
    KitchenWorld kitchen;
    kitchen.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    kitchen.Launch();
    PackingAreaDataManager* area = PackingAreaDataManager::Instance();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->diningPackingTables.size(), 1u);
    ASSERT_EQ(area->driveThruPackingTables.size(), 1u);
    ASSERT_EQ(area->dronePackingTables.size(), 1u);
    const auto* registry = kitchen.world->FindObjectOfType<ConveyorSlotRegistry>(true);
    ASSERT_NE(registry, nullptr);

    struct Wiring {
        const std::vector<Engine::Ref<PackagingWorkerTable>>* tables;
        const char *junction, *outlet, *drop, *next;
    };
    const Wiring wiring[] = {
        {&area->diningPackingTables, "DiningJunction", "DiningEnd", "DiningDropPoint", "DiningLine0"},
        {&area->driveThruPackingTables, "DriveThruJunction", nullptr, "DriveThruDropPoint", "DriveThruLine0"},
        {&area->dronePackingTables, "DroneJunction", nullptr, "DroneDropPoint", "DroneLine0"},
    };
    // Collects the packer indices of the three tables in row order. The numbering runs on from
    // table to table: packer 1 of the second row is 3 + 1 = 4.
    std::vector<std::int32_t> places;
    for (const Wiring& w : wiring) {
        SCOPED_TRACE(w.junction);
        PackagingWorkerTable& table = *w.tables->front();
        ArrowSlotInConveyorBelt* junction = registry->Slot(w.junction);
        ASSERT_NE(junction, nullptr);
        EXPECT_TRUE(junction->packJunction);
        // A junction has a separate table link for each kind, so the table's own type picks the
        // one to compare; whatever is neither dining nor drive-thru is looked up as drone.
        const PackagingWorkerTable* named = table.tableType == PackagingWorker::WorkerType::DiningPackingWorker
                                                ? junction->diningPackageWorkers.Get()
                                            : table.tableType == PackagingWorker::WorkerType::DriveThruPackingWorker
                                                ? junction->driveThruPackageWorkers.Get()
                                                : junction->droneDeliveryPackageWorkers.Get();
        EXPECT_EQ(named, &table);
        ASSERT_EQ(table.packagingWorkers.size(), 3u);
        for (const auto& ref : table.packagingWorkers) {
            const PackagingWorker& worker = *ref;
            EXPECT_EQ(worker.foodArrowJunctionSlot.Get(), junction);
            EXPECT_EQ(worker.foodPickupAndDropPointInConveyorBelt.Get(), registry->Anchor(w.drop));
            ASSERT_EQ(worker.nextSlotsWhenDropped.size(), 1u);
            EXPECT_EQ(worker.nextSlotsWhenDropped[0].Get(), registry->Slot(w.next));
            if (w.outlet) {
                EXPECT_EQ(worker.diningAreaLastArrowSlot.Get(), registry->Slot(w.outlet));
            }
            places.push_back(worker.packingWorkerIndex);
        }
    }
    EXPECT_EQ(places, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // One dining packer hired: its table and only it are shown.
    EXPECT_TRUE(area->diningPackingTables[0]->gameObject().activeSelf());
    EXPECT_TRUE(area->diningPackingTables[0]->packagingWorkers[0]->gameObject().activeInHierarchy());
    EXPECT_FALSE(area->diningPackingTables[0]->packagingWorkers[1]->gameObject().activeInHierarchy());
    EXPECT_FALSE(area->driveThruPackingTables[0]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(area->TWO_X_SPEED_MAX_TIME, 300.0f);

    // Both unlock signs stand, each counting the kiosk orders to go.
    int signs = 0;
    for (PackageAreaBuyButton* sign : kitchen.world->FindObjectsOfType<PackageAreaBuyButton>()) {
        ++signs;
        EXPECT_TRUE(sign->gameObject().activeInHierarchy());
        EXPECT_NE(sign->machineUnlockCountText->text().find("Unlocks at"), std::string::npos);
    }
    EXPECT_EQ(signs, 2);
}

// Until the packing workers panel comes, a tap on a table says it was asked for.
TEST(PackingSceneTest, ATapOnAPackingTableLogsItsPanelRequestOncePerTap) {
    KitchenWorld kitchen;
    kitchen.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    kitchen.Launch();
    PackagingWorkerTable& table = *PackingAreaDataManager::Instance()->diningPackingTables.front();
    // Created after Launch, so that only messages logged from here on are counted.
    Engine::Testing::LogCapture log;
    table.OnTap();
    table.OnTap();
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "packing workers panel"), 2u);
}

// The JSON describes one dining table with three packers and names a junction and a drop point
// that nothing in this world provides. Building must still finish and log at least one warning,
// and a hire must still work.
TEST(PackingSceneTest, WithoutAConveyorThePackersAreBuiltAndTheGapReported) {
    const auto file = SceneDataFile::FromText(R"({"kitchen": {"packing": {
        "tables": [{"kind": 0, "position": [0, 0, 0], "junction": "DiningJunction", "dropPoint": "DiningDropPoint",
                    "workers": [{"position": [1, 0, 0]}, {"position": [1, 0, 1]}, {"position": [1, 0, 2]}]}]}}})");
    ASSERT_TRUE(file.has_value());
    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture log;
    world.Build([&] {
        world.CreateGameObject("Save").AddComponent<SaveDatasManager>(AllSaveDatas{});
        PackingSceneBuilder::Build(world.activeScene(), *file);
    });
    EXPECT_GE(log.Count(Engine::LogType::Warning), 1u);
    PackingAreaDataManager* area = PackingAreaDataManager::Instance();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->diningPackingTables.size(), 1u);
    ASSERT_TRUE(area->HirePackingWorker(PackagingWorker::WorkerType::DiningPackingWorker));
    // Gives the hired packer many frames to look for work with its links empty.
    world.Advance(5.0f);
    PackagingWorker& worker = *area->diningPackingTables[0]->packagingWorkers[0];
    EXPECT_TRUE(worker.gameObject().activeInHierarchy());
    EXPECT_FALSE(worker.foodArrowJunctionSlot);
    // A missing outlet acts like a blocked one: the packer stays in the waiting state.
    EXPECT_TRUE(worker.waitingForSlotInDining) << "no outlet: nothing to take, nowhere to drop";
}

}  // namespace
}  // namespace Game::Testing

namespace Game::Testing {
namespace {

// An unpacked burger put on the belt before the dining junction is taken by
// the hired dining packer, packed, paid for and carried on to the carousel.
TEST(PackingSceneTest, ABurgerOnTheRestaurantsBeltIsPackedAndGoesOnToTheCarousel) {
    KitchenWorld kitchen;
    kitchen.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    kitchen.Launch();
    const auto* registry = kitchen.world->FindObjectOfType<ConveyorSlotRegistry>(true);
    ASSERT_NE(registry, nullptr);
    ArrowSlotInConveyorBelt* start = registry->Slot("Main12");
    ASSERT_NE(start, nullptr);
    Engine::GameObject* burgerTemplate = kitchen.Machine(FoodType::Burger).foodObjectsToSpawn.front().Get();
    ASSERT_NE(burgerTemplate, nullptr);
    Engine::GameObject& burger = kitchen.world->Instantiate(*burgerTemplate);
    burger.SetActive(true);
    auto* mover = burger.GetComponent<FoodMoverInConveyorBelt>();
    ASSERT_NE(mover, nullptr);
    // Puts the burger on the belt by hand. Zeroing the local position seats it exactly on the
    // slot. Slot and mover must then point at each other and the belt flag must be set, or the two
    // would disagree about where the burger is.
    burger.transform().SetParent(&start->transform(), false);
    burger.transform().SetLocalPosition({});
    start->foodInThisSlot = burger;
    mover->arrowSlotInConveyor = start;
    mover->inConveyorBelt = true;

    const double cash = kitchen.wallet->CashCount();
    double seconds = 0.0;
    // Waits for both flags, because a packed item is first put back on the belt at the drop point
    // and packed alone would stop too early. The 20 s limit makes a stuck burger fail the checks
    // below instead of looping forever.
    while (seconds < 20.0 && !(mover->packed && !mover->inConveyorBelt)) {
        kitchen.world->StepFrame();
        seconds += KitchenWorld::Frame;
    }
    EXPECT_TRUE(mover->packed);
    EXPECT_FALSE(mover->inConveyorBelt) << "a carousel slot took it off the belt";
    EXPECT_GT(kitchen.wallet->CashCount(), cash);
    // The burger must not stay registered in slots it has left, or they would look occupied to the
    // next item.
    EXPECT_FALSE(registry->Slot("DiningJunction")->foodInThisSlot);
    EXPECT_FALSE(registry->Slot("DiningLine0")->foodInThisSlot);
}

}  // namespace
}  // namespace Game::Testing
