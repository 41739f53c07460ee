#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

class KitchenRestaurantTest : public ::testing::Test {
protected:
    void Launch() {
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        world->StepFrame();
        registry = FoodProductionManager::Instance();
        ASSERT_NE(registry, nullptr);
        save = SaveDatasManager::Instance();
    }
    FoodProductionMachine& Machine(FoodType type) { return *registry->Machine(type); }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    FoodProductionManager* registry = nullptr;
    SaveDatasManager* save = nullptr;
};

TEST_F(KitchenRestaurantTest, ABurgerTapMakesAPaidBatchOnTheTray) {
    Engine::Testing::LogCapture log;
    world->prefs().SetInt("OnBoardFTUEDone", 1);
    Launch();
    for (int type = 0; type < FoodTypeCount; ++type)
        EXPECT_EQ(registry->CheckMachineUnlockedByIndex(type), type == 0) << type;

    FoodProductionMachine& burger = Machine(FoodType::Burger);
    std::vector<double> starts;
    Engine::Subscription started = FoodProductionMachine::OnFoodProduceStart.Subscribe(
        [&](std::int32_t type) { if (type == 0) starts.push_back(world->time().unscaledTime()); });
    const double cashBefore = EconomyManager::Instance()->CashCount();
    const std::int32_t producedBefore = save->allSaveDatas.totalFoodProduced;

    std::vector<std::string> countdown;
    double finishedAt = -1.0;
    const double tapAt = world->time().unscaledTime();
    ASSERT_TRUE(world->GetSystem<Engine::WorldTapDetector>().TapObject(burger.foodProductionMachineButton->gameObject()));
    while (world->time().unscaledTime() - tapAt < 3.0f + 4 * Engine::Testing::TestWorld::FrameSeconds) {
        world->StepFrame();
        if (burger.producedFoods.size() == 3 && finishedAt < 0) finishedAt = world->time().unscaledTime() - tapAt;
        const std::string shown = burger.foodProductionMachineButton->timerText->text();
        if (countdown.empty() || countdown.back() != shown) countdown.push_back(shown);
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"3", "2", "1"}));
    // One production time for the batch, plus at most a frame per item.
    EXPECT_GE(finishedAt, 3.0);
    EXPECT_LE(finishedAt, 3.0 + 3.5 * Engine::Testing::TestWorld::FrameSeconds);
    EXPECT_EQ(burger.producedFoods.size(), 3u);
    EXPECT_EQ(EconomyManager::Instance()->CashCount() - cashBefore, 15.0);
    EXPECT_EQ(save->allSaveDatas.totalFoodProduced - producedBefore, 3);
    EXPECT_EQ(registry->GetFoodItemsCountInArea(FoodType::Burger, 0), 3);
    EXPECT_EQ(save->allSaveDatas.allFoodSupplies[0].stockLeftInStorage, 3);
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::Transform* slot = burger.foodPositionsInBin[i].Get();
        EXPECT_EQ(burger.producedFoods[i]->parent(), slot) << i;
        EXPECT_NEAR(starts[i] - tapAt, 0.5 + static_cast<double>(i), 0.1) << i;
        EXPECT_EQ(burger.producedFoods[i]->gameObject().GetComponent<Food>()->costToMakeThisFood, 5.0);
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace Game
