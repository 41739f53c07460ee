/*
 * Plays twenty simulated minutes of the whole restaurant scene from a prepared save and follows
 * the burgers from the kiosk order to the carousel. The save is written to the preferences before
 * the scene loads, then customers are spawned at fixed times while the world steps frame by frame.
 * After each frame BurgerWatch looks at the live burgers and keeps notes that outlast them. At the
 * end the notes are compared with independent counts: burgers made, packings started and packaging
 * stock used.
 */
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/BannerLogLine.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Game {
namespace {

constexpr double Minutes = 60.0;

// What became of every burger made, seen frame by frame.
struct BurgerWatch {
    // An entry stays in the list after its burger is destroyed. The reference then reads as empty,
    // while the other fields keep what was last seen.
    struct Seen {
        Engine::Ref<Food> food;
        // Used just as an identity to compare between frames, and not followed.
        const void* slot = nullptr;
        double since = 0.0;
        bool rodeCarousel = false;
        // Stays at -1 until the burger is first seen on the carousel.
        double costOnCarousel = -1.0;
    };
    std::vector<Seen> seen;
    double longestStand = 0.0;

    // Has to run after every frame: a burger made and destroyed between two looks would be missed,
    // and standing times would be measured too coarsely.
    void Look(const FoodProductionManager& registry, double now) {
        // By live handle: a new item may take a destroyed one's address.
        for (const Engine::Ref<Food>& food : *registry.FoodList(FoodType::Burger)) {
            if (!food) continue;
            const bool known = std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.food == food; });
            if (!known) seen.push_back({food, nullptr, now});
        }
        for (Seen& s : seen) {
            Food* food = s.food.Get();
            if (!food) continue;
            auto* mover = food->GetComponent<FoodMoverInConveyorBelt>();
            // Null while the item is not on the belt, so time spent on the tray or in a worker's
            // hands does not count as standing.
            const void* slot = mover && mover->inConveyorBelt ? mover->arrowSlotInConveyor.Get() : nullptr;
            if (slot != s.slot) {
                s.slot = slot;
                s.since = now;
            } else if (slot) {
                // The clock restarts whenever the slot changes. An item that reached its slot at
                // 100 s and is still there at 130 s gives a stand of 30 s.
                longestStand = std::max(longestStand, now - s.since);
            }
            // The cost is taken at the first sight on the carousel, because the item may be
            // destroyed before the run ends.
            if (mover && mover->diningAreaFoodSlot && !s.rodeCarousel) {
                s.rodeCarousel = true;
                s.costOnCarousel = food->costToMakeThisFood;
            }
        }
    }
    std::size_t Live() const {
        std::size_t live = 0;
        for (const Seen& s : seen) live += s.food ? 1 : 0;
        return live;
    }
};

TEST(KitchenFlowRestaurantTest, KioskOrdersDriveTheBurgerMachineAndItsPackedItemsRideTheCarousel) {
#if defined(RESTAURANT_UNDER_SANITIZERS)
    GTEST_SKIP() << "a 20-minute run; the plain suite has it";
#endif
    Engine::Testing::LogCapture log;
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas state = TestSupport::FirstMachineSave();
    state.orderMachineDatas.orderMachineUnlockCount = 1;
    state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    state.managers.burgerManagerDatas.currentLevel = 1;
    // The scene reads its save from the preferences, so this must come before LoadScene.
    world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
    TestSupport::MarkOnboardingDone(world->prefs());
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    world->StepFrames(2);
    // Walk-ins only: the packaging stock is counted for them.
    if (CustomerCarSpawner* cars = CustomerCarSpawner::Instance()) world->Destroy(cars->gameObject());

    FoodProductionManager& registry = *FoodProductionManager::Instance();
    CustomerSpawner& spawner = *CustomerSpawner::Instance();
    StorageRoomManager& storage = *StorageRoomManager::Instance;
    const std::int32_t stockBefore = storage.storageRoomData.currentSupplyinMainStack;
    EXPECT_EQ(stockBefore, 20) << "the room built itself with its first-run stock";

    BurgerWatch watch;
    int packings = 0;
    // Holds the subscriptions for the length of the run.
    std::vector<Engine::Subscription> packers;
    for (auto* packer : world->FindObjectsOfType<PackagingWorker>(true))
        packers.push_back(packer->OnFoodPackingStart.Subscribe([&] { ++packings; }));
    // Counts every burger the machine puts on its tray (the hook re-arms itself).
    std::size_t made = 0;
    FoodProductionMachine& burgers = *registry.Machine(FoodType::Burger);
    std::function<void(Engine::GameObject&)> count = [&](Engine::GameObject&) {
        ++made;
        burgers.AfterProducingFoodFTUE = count;
    };
    burgers.AfterProducingFoodFTUE = count;
    // Two waves of two customers, ten minutes apart: fewer burgers than the
    // first-run stock of packaging.
    std::vector<double> arrivals = {0.0, 5.0, 10 * Minutes, 10 * Minutes + 5.0};
    while (world->time().time() < 20 * Minutes) {
        // At most one customer is spawned per frame, and the list must stay in ascending order
        // because just its front is compared with the clock.
        if (!arrivals.empty() && world->time().time() >= arrivals.front()) {
            spawner.SpawnSingleCustomer();
            arrivals.erase(arrivals.begin());
        }
        world->StepFrame();
        watch.Look(registry, world->time().time());
    }

    ASSERT_GT(made, 0u) << "the kiosk's orders started the burger machine";
    // Equal totals show that the watch missed no burger, which the subtraction on the next line
    // relies on.
    EXPECT_EQ(watch.seen.size(), made);
    const std::size_t destroyed = made - watch.Live();
    EXPECT_GT(destroyed, 0u) << "unseated, untaken burgers die at their fifth pass";
    EXPECT_LT(watch.longestStand, 60.0) << "no item stands a minute on one slot";
    std::size_t rode = 0;
    for (const auto& s : watch.seen) {
        if (!s.food) {
            EXPECT_TRUE(s.rodeCarousel) << "only the carousel destroys an item";
        }
        if (!s.rodeCarousel) continue;
        ++rode;
        EXPECT_DOUBLE_EQ(s.costOnCarousel, 8.5) << "7.5 made, 1 packed";
    }
    // Burgers still circling at the end have ridden without being destroyed, so rode may be the
    // larger number.
    EXPECT_GE(rode, destroyed);
    EXPECT_EQ(static_cast<std::size_t>(packings), rode) << "only packed items reach the carousel";
    // The stock was 20 at the start; seven packings, for example, must leave 13.
    EXPECT_EQ(stockBefore - storage.storageRoomData.currentSupplyinMainStack, packings) << "one piece per packed item";
    EXPECT_EQ(TestSupport::ErrorsBesidesTheBannerLine(log), 0u);
}

}  // namespace
}  // namespace Game
