#include "game/kitchen/Food.h"
#include "game/kitchen/UnlockSignStandIn.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Game {
namespace {

using Testing::KitchenWorld;
using Testing::OrdersDouble;

class FoodProductionManagerTest : public ::testing::Test {
protected:
    UnlockSignStandIn& Sign(FoodType type) {
        return *k.Machine(type).buyButtonOfThisMachine->GetComponent<UnlockSignStandIn>();
    }
    std::vector<bool> Revealed() {
        std::vector<bool> revealed;
        for (int type = 0; type < FoodTypeCount; ++type) revealed.push_back(Sign(static_cast<FoodType>(type)).revealed);
        return revealed;
    }
    KitchenWorld k;
};

TEST_F(FoodProductionManagerTest, UnlockingListsTheMachineOnceAndRevealsTheNextOfItsRow) {
    k.Launch();
    EXPECT_EQ(Revealed(), (std::vector<bool>{false, true, false, false, false, false, false, true, false, false}));
    int unlockEvents = 0;
    Engine::Subscription unlocked = k.Machine(FoodType::Fries).OnMachineUnlockEvent.AddListener([&] { ++unlockEvents; });

    k.registry->UnlockFoodProductionMachine(FoodType::Fries, false);
    EXPECT_TRUE(SaveDatasManager::Instance()->saveTriggred);
    k.world->StepFrame();
    EXPECT_TRUE(k.registry->CheckMachineUnlockedByIndex(1));
    EXPECT_EQ(k.save->foodMachineDatas.unlockedMachinesIndices, (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(Sign(FoodType::Chicken).revealed);
    EXPECT_TRUE(Sign(FoodType::Chicken).foodIcon->activeSelf());
    EXPECT_FALSE(Sign(FoodType::Chicken).questionMark->activeSelf());
    EXPECT_FALSE(Sign(FoodType::Fries).gameObject().activeSelf());  // the running machine hides its sign
    EXPECT_EQ(k.registry->GetAviableFoodMachineIndexes(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(k.Record(FoodType::Fries).machineUnlocked);

    k.registry->UnlockFoodProductionMachine(FoodType::Fries, false);
    EXPECT_EQ(k.save->foodMachineDatas.unlockedMachinesIndices, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(unlockEvents, 2);  // replayed, as written
}

TEST_F(FoodProductionManagerTest, AReturningPlayerGetsEverySavedMachineInTheSavedOrder) {
    k.state.foodMachineDatas.unlockedMachinesIndices = {3, 0, 8};
    k.state.allFoodSupplies[8].currentStockLeftCount = 2;
    k.Launch();
    for (int type = 0; type < FoodTypeCount; ++type)
        EXPECT_EQ(k.registry->CheckMachineUnlockedByIndex(type), type == 0 || type == 3 || type == 8) << type;
    EXPECT_EQ(k.registry->GetAviableFoodMachineIndexes(), (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(k.registry->GetAviableDrinkMachineIndexes(), std::vector<std::int32_t>{8});
    EXPECT_TRUE(Sign(FoodType::Fries).revealed);  // the first machine of each row not running
    EXPECT_TRUE(Sign(FoodType::Soda).revealed);

    k.registry->EnableBuyOptionOnNotActiveMachines();
    for (int type = 0; type < FoodTypeCount; ++type)
        EXPECT_EQ(Sign(static_cast<FoodType>(type)).gameObject().activeSelf(), !(type == 0 || type == 3 || type == 8))
            << type;
}

TEST_F(FoodProductionManagerTest, TheLoadMapAddsDemandAndLiveItems) {
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 3};
    k.Launch();
    auto& orders = k.world->CreateGameObject("Orders").AddComponent<OrdersDouble>();
    orders.dining = 4;
    orders.ServeAs(k.Machine(FoodType::Burger));
    orders.ServeAs(k.Machine(FoodType::Donut));
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    k.world->StepFrame();

    const std::map<std::int32_t, std::int32_t> loads =
        k.registry->GetCurrentOrdersCountOnMachines({FoodType::Burger, FoodType::Donut});
    // Burger: 4 dining orders, 3 items waiting in area 0 cover 3 of them; 1 + 3 live.
    EXPECT_EQ(loads, (std::map<std::int32_t, std::int32_t>{{0, 4}, {3, 4}}));
}

TEST_F(FoodProductionManagerTest, ResearchShowsTheNewModelAndRunsItsHookOnce) {
    k.Launch();
    int hookRuns = 0;
    k.registry->AfterResearchingMachineFTUE = [&] { ++hookRuns; };
    k.Record(FoodType::Burger).machineLevel = 1;
    k.registry->UpgradeFoodProductionMachine(FoodType::Burger);
    k.registry->UpgradeFoodProductionMachine(FoodType::Burger);
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    EXPECT_EQ(burger.machineLevel, 1);
    EXPECT_TRUE(burger.machineAnimators[1]->gameObject().activeSelf());
    EXPECT_FALSE(burger.machineAnimators[0]->gameObject().activeSelf());
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(k.registry->GetCurrentFoodLevelWithFoodType(FoodType::Burger), 1);

    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    EXPECT_EQ(burger.producedFoods.back()->gameObject().GetComponent<Food>()->foodLevel, 1);
}

TEST_F(FoodProductionManagerTest, RepairTimerSoundsAndSuppliesRelayToTheMachines) {
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    std::vector<std::int32_t> repaired;
    Engine::Subscription listen =
        FoodProductionMachine::OnMachineReapired.Subscribe([&](std::int32_t type) { repaired.push_back(type); });
    k.registry->EnableRepairTimerUIOnMachine(FoodType::Burger);
    EXPECT_EQ(repaired, std::vector<std::int32_t>{0});
    EXPECT_TRUE(burger.repairTimerProgressBar->activeSelf());
    k.registry->DisableRepairTimerUIOnMachine(FoodType::Burger);
    EXPECT_FALSE(burger.repairTimerProgressBar->activeSelf());

    k.Button(FoodType::Burger).OnTap();
    k.world->StepFrames(3);
    EXPECT_TRUE(burger.machineProductionSound->enabled());
    k.registry->DisableAllMachinesSounds();
    EXPECT_FALSE(burger.machineProductionSound->enabled());

    k.save->allFoodSupplies[1].currentStockLeftCount = -2;
    k.registry->UnlimitedSuppliesActivated();
    EXPECT_EQ(k.save->allFoodSupplies[0].currentStockLeftCount, 30);
    EXPECT_EQ(k.save->allFoodSupplies[1].currentStockLeftCount, 1);
    EXPECT_EQ(k.save->allFoodSupplies[6].currentStockLeftCount, 1);
    EXPECT_EQ(k.save->allFoodSupplies[7].currentStockLeftCount, 0);  // drink tanks are not topped up
}

}  // namespace
}  // namespace Game
