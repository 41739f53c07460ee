#include "engine/testing/LogCapture.h"
#include "game/kitchen/Food.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::KitchenWorld;
using Testing::OrdersDouble;

struct BatchCase {
    const char* name;
    FoodType type;
    std::vector<const char*> flags;
    std::function<void(AllSaveDatas&)> edit;
    double batchSeconds;
    double earningPerItem;
    std::int32_t storageAfter;
    double reliabilityAfter;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class BatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchTest, OneTapMakesABatchOfTheStorage) {
    const BatchCase& c = GetParam();
    KitchenWorld k;
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 1};
    k.state.allFoodSupplies[1].stockLeftInStorage = 3;
    if (c.edit) c.edit(k.state);
    for (const char* flag : c.flags) k.SetFlag(flag);
    k.Launch();
    FoodProductionMachine& machine = k.Machine(c.type);
    const double cashBefore = k.wallet->CashCount();

    k.Button(c.type).OnTap();
    const double took = k.RunUntilTrayHolds(c.type, 3);
    k.world->StepFrames(2);

    EXPECT_GE(took, c.batchSeconds);
    EXPECT_LE(took, c.batchSeconds + 3.5 * KitchenWorld::Frame);
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 3 * c.earningPerItem);
    for (const auto& item : machine.producedFoods)
        EXPECT_DOUBLE_EQ(item->gameObject().GetComponent<Food>()->costToMakeThisFood, c.earningPerItem);
    const std::int32_t storage = k.save->allFoodSupplies[static_cast<std::size_t>(c.type)].stockLeftInStorage;
    EXPECT_EQ(storage, c.storageAfter);
    for (std::size_t prop = 0; prop < machine.rawFoodSuppliesInStorage.size(); ++prop)
        EXPECT_EQ(machine.rawFoodSuppliesInStorage[prop]->activeSelf(), static_cast<std::int32_t>(prop) < storage);
    EXPECT_EQ(k.Record(c.type).reliabilityUpgradeDatas.currentValue, c.reliabilityAfter);
    EXPECT_FALSE(machine.producingFood);
    EXPECT_TRUE(k.Button(c.type).canInteract);
}

void ManagerLevel(AllSaveDatas& s, std::int32_t level) { s.managers.burgerManagerDatas.currentLevel = level; }

INSTANTIATE_TEST_SUITE_P(
    FoodProductionMachineTest, BatchTest,
    ::testing::Values(
        BatchCase{"Plain", FoodType::Burger, {}, nullptr, 3.0, 5.0, 3, 20.0},
        BatchCase{"StorageUsedAfterTheMissionTutorial", FoodType::Burger, {"MissionFTUEDone"}, nullptr, 3.0, 5.0, 0,
                  20.0},
        BatchCase{"ShortTimeAnimatesAtOneSecond", FoodType::Burger, {},
                  [](AllSaveDatas& s) { s.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.baseValue = 0.6; },
                  1.0, 5.0, 3, 20.0},
        BatchCase{"ManagerLevelOne", FoodType::Burger, {}, [](AllSaveDatas& s) { ManagerLevel(s, 1); }, 3.0, 7.5, 3,
                  20.0},
        BatchCase{"ManagerLevelThree", FoodType::Burger, {}, [](AllSaveDatas& s) { ManagerLevel(s, 3); }, 3.0, 12.5,
                  3, 20.0},
        BatchCase{"BurgerWearsOncePerBatch", FoodType::Burger, {"SuppliesFTUEFinished"}, nullptr, 3.0, 5.0, 3, 19.0},
        BatchCase{"FriesDoNotWearBeforeTheMechanicTutorial", FoodType::Fries, {"SuppliesFTUEFinished"}, nullptr, 3.5,
                  12.0, 3, 20.0},
        BatchCase{"FriesWearAfterIt", FoodType::Fries,
                  {"SuppliesFTUEFinished", "MechanicRepairFTUETriggeredOnBurgerMachine"}, nullptr, 3.5, 12.0, 3,
                  19.0}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

class FoodProductionMachineTest : public ::testing::Test {
protected:
    void LaunchWithReliability(double reliability) {
        k.state.foodMachineDatas.unlockedMachinesIndices = {0, 1};
        k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = reliability;
        k.SetFlag("SuppliesFTUEFinished");
        k.Launch();
        broken = FoodProductionMachine::OnMachineBroken.Subscribe([this](std::int32_t index) { raised.push_back(index); });
    }
    KitchenWorld k;
    std::vector<std::int32_t> raised;
    Engine::Subscription broken;
};

TEST_F(FoodProductionMachineTest, TheLastPointBreaksTheMachineOnceUntilRepaired) {
    LaunchWithReliability(1.0);
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);  // a started batch finishes
    k.world->StepFrames(30);  // the button and the auto-press check ask again and again

    EXPECT_EQ(raised, std::vector<std::int32_t>{0});
    EXPECT_TRUE(burger.isBroken);
    EXPECT_TRUE(burger.repairTimerProgressBar->activeSelf());
    EXPECT_TRUE(burger.smokeEffect->isPlaying());
    EXPECT_EQ(burger.upgradeArrowGroup->alpha(), 0.0f);
    EXPECT_TRUE(k.Button(FoodType::Burger).redButton->activeSelf());

    // A broken machine never starts.
    k.Button(FoodType::Burger).OnTap();
    k.world->Advance(4.0f);
    EXPECT_EQ(burger.producedFoods.size(), 3u);

    k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue = 20.0;
    k.registry->MachineRepaired(FoodType::Burger);
    EXPECT_FALSE(burger.isBroken);
    EXPECT_FALSE(burger.repairTimerProgressBar->activeSelf());
    EXPECT_TRUE(k.Button(FoodType::Burger).greenButton->activeSelf());
    k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue = 0.0;
    burger.CheckForMachineReliability();
    EXPECT_EQ(raised, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(FoodProductionMachineTest, HalfAPointCountsAsBroken) {
    LaunchWithReliability(0.5);
    EXPECT_TRUE(k.Machine(FoodType::Burger).isBroken);
    EXPECT_EQ(raised.size(), 0u);  // raised at start, before this test listened
    EXPECT_FALSE(k.Machine(FoodType::Burger).CheckForMachineReliability());
}

TEST_F(FoodProductionMachineTest, TheTrayCyclesOverAllButItsLastPosition) {
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    for (int batch = 0; batch < 2; ++batch) {
        k.Button(FoodType::Burger).OnTap();
        ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
        k.world->StepFrames(2);
    }
    ASSERT_EQ(burger.producedFoods.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(burger.producedFoods[i]->parent(), burger.foodPositionsInBin[i % 3].Get()) << i;
}

struct DemandCase {
    std::int32_t drone, driveThru, dining;
    std::int32_t inDrone, inDriveThru, inDining;
    std::int32_t demand;
};

void PrintTo(const DemandCase& c, std::ostream* os) {
    *os << "orders " << c.drone << "/" << c.driveThru << "/" << c.dining << ", items " << c.inDrone << "/"
        << c.inDriveThru << "/" << c.inDining;
}

class DemandTest : public ::testing::TestWithParam<DemandCase> {};

TEST_P(DemandTest, SurplusCoversTheNextChannel) {
    const DemandCase& c = GetParam();
    KitchenWorld k;
    k.Launch();
    auto& orders = k.world->CreateGameObject("Orders").AddComponent<OrdersDouble>();
    orders.drone = c.drone;
    orders.driveThru = c.driveThru;
    orders.dining = c.dining;
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    orders.ServeAs(burger);
    const std::int32_t areas[3] = {c.inDrone, c.inDriveThru, c.inDining};
    for (std::int32_t area = 0; area < 3; ++area)
        for (std::int32_t n = 0; n < areas[area]; ++n) {
            auto& food = k.world->CreateGameObject("Burger").AddComponent<Food>();
            food.foodInWhichAreaIndex = area;
        }
    k.world->StepFrame();

    burger.UpdateOrdersUI();
    EXPECT_EQ(burger.requiredItemsCount, c.demand);
    EXPECT_EQ(burger.ordersCanvas->activeSelf(), c.demand > 0);
    if (c.demand > 0) {
        EXPECT_EQ(burger.orderCountText->text(), std::to_string(c.demand));
    }
}

INSTANTIATE_TEST_SUITE_P(FoodProductionMachineTest, DemandTest,
                         ::testing::Values(DemandCase{2, 0, 3, 4, 0, 0, 1},  // two spare drone items feed dining
                                           DemandCase{0, 0, 0, 0, 0, 0, 0},  // no badge
                                           DemandCase{1, 2, 2, 0, 0, 0, 5},
                                           DemandCase{0, 2, 2, 3, 0, 0, 1},  // drone surplus to drive-thru
                                           DemandCase{0, 0, 2, 0, 4, 0, 0},  // drive-thru surplus to dining
                                           DemandCase{3, 0, 0, 0, 0, 5, 3}));  // dining items cover nothing earlier

TEST_F(FoodProductionMachineTest, TheBadgeWaitsForTheOnboarding) {
    k.SetFlag("OnBoardFTUEDone", 0);
    k.Launch();
    k.registry->UnlockFoodProductionMachine(FoodType::Burger, true);
    k.world->StepFrame();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    burger.requiredItemsCount = 7;
    burger.UpdateOrdersUI();
    EXPECT_EQ(burger.requiredItemsCount, 7);
    EXPECT_FALSE(burger.ordersCanvas->activeSelf());
}

TEST_F(FoodProductionMachineTest, VolumeFollowsTheZoom) {
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(3.0f), 0.5f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(9.75f), 0.25f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(16.5f), 0.0f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(40.0f), 0.0f);
}

TEST_F(FoodProductionMachineTest, ADamagedSaveIsClampedWithOneLineEach) {
    Engine::Testing::LogCapture log;
    k.state.allFoodSupplies[0].stockLeftInStorage = 7;
    k.state.foodMachineDatas.burgerMachineDatas.machineLevel = 4;
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 0, 12};
    k.state.managers.burgerManagerDatas.currentLevel = 9;
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);

    EXPECT_EQ(k.save->allFoodSupplies[0].stockLeftInStorage, 3);
    EXPECT_EQ(burger.machineLevel, 2);
    EXPECT_TRUE(burger.machineAnimators[2]->gameObject().activeSelf());
    EXPECT_FALSE(burger.machineAnimators[0]->gameObject().activeSelf());
    EXPECT_EQ(k.Record(FoodType::Burger).machineLevel, 4);  // the record is kept
    EXPECT_EQ(k.registry->availableFoodProductionMachines, std::vector<FoodType>{FoodType::Burger});

    const double cashBefore = k.wallet->CashCount();
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 15.0);  // no multiplier for level 9: 1
    for (const auto& item : burger.producedFoods)
        EXPECT_EQ(item->gameObject().GetComponent<Food>()->foodLevel, 2);

    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "storage 7"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "stored level 4"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "listed twice"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "machine 12"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "manager level 9"), 1u);
}

}  // namespace
}  // namespace Game
