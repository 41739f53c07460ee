#include "engine/physics/WorldTapDetector.h"
#include "engine/testing/LogCapture.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "tests/game/supplies/DrinksWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::DrinksWorld;

// A dry soda tank in the real restaurant: the machine's tap opens its page,
// the cheapest offer sends the tanker, and the delivery starts the machine.
TEST(DrinkSupplyRestaurantTest, ADrySodaTankIsRefilledByATankerAndTheMachineDispensesAgain) {
    DrinksWorld s;
    s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
    s.state.economyDatas.cash = 100000.0;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    DrinkSupply& tank = s.Tank();
    ASSERT_TRUE(tank.gameObject().activeInHierarchy());
    EXPECT_TRUE(s.Button(FoodType::Soda).redButton->activeSelf());
    EXPECT_TRUE(tank.Alarming());
    EXPECT_TRUE(tank.exclamationMark->activeSelf());
    EXPECT_EQ(tank.supplyLeftCountText->text(), "00");

    ASSERT_TRUE(s.world->GetSystem<Engine::WorldTapDetector>().TapObject(s.SodaMachine().gameObject()));
    s.world->StepFrame();
    EXPECT_EQ(s.Panel().currentSupplyIndexShowing, 7);
    ASSERT_TRUE(s.Row(0).gameObject().activeInHierarchy());
    EXPECT_EQ(s.Row(0).supplyCount, 20);

    std::vector<std::string> labels;
    const Engine::Subscription onGot =
        DrinkSupply::OnGetSupply.Subscribe([&](std::int32_t) { labels.push_back(tank.supplyLeftCountText->text()); });
    Engine::Testing::LogCapture log;
    s.Row(0).buyButton->onClick.Invoke();
    EXPECT_DOUBLE_EQ(s.save->economyDatas.cash, 100000.0 - 22000.0);
    EXPECT_TRUE(s.Tanker().isBusy);
    EXPECT_TRUE(s.Tanker().gameObject().activeSelf());
    ASSERT_TRUE(s.RunUntil([&] { return log.Contains("Truck reached supply destination"); }, 30.0));
    const double stop = s.now();
    ASSERT_TRUE(s.RunUntil([&] { return !labels.empty(); }, 10.0));
    EXPECT_NEAR(s.now() - stop, 4.0, 0.05);
    EXPECT_EQ(labels.front(), "20");
    EXPECT_EQ(tank.supplyLeftCountText->text(), "19");
    EXPECT_FLOAT_EQ(s.Emptiness(), 5.0f);
    EXPECT_FALSE(tank.Alarming());
    EXPECT_TRUE(s.SodaMachine().producingFood);
    EXPECT_EQ(s.save->totalOfSuppliesPurchased, 20);
}

// Each drink machine's button stays in reach once its tank shows: a tank
// standing between the button and the camera took every tap, so no drink
// was handed out and the drink queues stood still.
TEST(DrinkSupplyRestaurantTest, EveryDrinkButtonIsReachableWithTheTanksShown) {
    DrinksWorld s(20);
    s.state.foodMachineDatas.unlockedMachinesIndices = {0, 7, 8, 9};
    s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    const std::vector<Engine::WorldTapDetector::Target> targets = s.world->GetSystem<Engine::WorldTapDetector>().Targets();
    for (const FoodType type : {FoodType::Soda, FoodType::Coffee, FoodType::Milkshake}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(s.Tank(static_cast<std::int32_t>(type)).gameObject().activeInHierarchy());
        const Engine::GameObject* button = &s.Button(type).gameObject();
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.object == button; }));
    }
}

// The save's own repair mends the record on load, in one line: the offers
// come back from the starting state and the tank reads 0.
TEST(DrinkSupplyRestaurantTest, ADamagedDrinkRecordIsMendedOnLoadInOneLine) {
    DrinksWorld s(-3);
    s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
    s.state.allFoodSupplies[7].supplies.clear();
    Engine::Testing::LogCapture log;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    EXPECT_EQ(s.Tank().supplyLeftCountText->text(), "00");
    EXPECT_TRUE(s.Tank().Alarming());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "allFoodSupplies[7].currentStockLeftCount"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "short list"), 1u);
    s.manager->OpenSupplyManagementUI(7);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.Row(i).gameObject().activeSelf()) << i;
        EXPECT_EQ(s.Row(i).supplyCount, 20 + 10 * static_cast<std::int32_t>(i)) << i;
    }
}

}  // namespace
}  // namespace Game
