/*
 * Follows one tap on the burger machine through a whole batch: the button sinks, the countdown
 * runs, three items land on the tray, and the money, counters and reward labels follow. The
 * fixture loads the restaurant itself and writes no save of its own, borrowing only the step that
 * keeps food runners away. Totals are read before the tap and compared as differences, while times
 * are measured from the frame in which production starts.
 */
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/core/EconomyManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include "tests/support/RestaurantWorld.h"
#include "tests/support/ReturningPlayer.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

class KitchenRestaurantTest : public ::testing::Test {
protected:
    // The order matters: the onboarding flag is stored before the scene loads, and the runners are
    // held off after loading, when the registry exists, but before the first frame enables the
    // machines. The two frames then let the saved machine start.
    void Launch() {
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        Testing::KitchenWorld::HoldRunnersOff(*FoodProductionManager::Instance());
        TestSupport::HoldMissionsTutorial(*world);
        world->StepFrame();
        world->StepFrame();
        registry = FoodProductionManager::Instance();
        ASSERT_NE(registry, nullptr);
        save = SaveDatasManager::Instance();
    }
    FoodProductionMachine& Machine(FoodType type) { return *registry->Machine(type); }
    double now() const { return world->time().unscaledTime(); }
    static constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    // Both pointers are borrowed from the running world and stay null until Launch() has run.
    FoodProductionManager* registry = nullptr;
    SaveDatasManager* save = nullptr;
};

TEST_F(KitchenRestaurantTest, ABurgerTapMakesAPaidBatchOnTheTray) {
    // Opened before the launch, so the error count at the end covers the start-up as well as the
    // batch.
    Engine::Testing::LogCapture log;
    world->prefs().SetInt("OnBoardFTUEDone", 1);
    Launch();
    for (int type = 0; type < FoodTypeCount; ++type)
        EXPECT_EQ(registry->CheckMachineUnlockedByIndex(type), type == 0) << type;

    FoodProductionMachine& burger = Machine(FoodType::Burger);
    std::vector<double> starts;
    // The event is shared by all machines, so other types are filtered out.
    Engine::Subscription started = FoodProductionMachine::OnFoodProduceStart.Subscribe(
        [&](std::int32_t type) { if (type == 0) starts.push_back(world->time().unscaledTime()); });
    const double cashBefore = EconomyManager::Instance()->CashCount();
    const std::int32_t producedBefore = save->allSaveDatas.totalFoodProduced;

    std::vector<std::string> countdown;
    // The values -1 and 0 mean "not taken yet", which lets the loop below record each moment only
    // once.
    double batchStart = -1.0, finishedAt = -1.0, pivotMidway = 0.0;
    const double tapAt = now();
    Engine::Transform& pivot = *burger.foodProductionMachineButton->buttonPivot;
    // Goes through the tap detector instead of calling the button's handler, so the tap's own
    // route is tested too.
    ASSERT_TRUE(world->GetSystem<Engine::WorldTapDetector>().TapObject(burger.foodProductionMachineButton->gameObject()));
    // The press sinks the button first; the batch starts when it is down.
    world->Advance(FoodProductionMachineButton::FoodPressSeconds - Frame);
    // One frame before the press ends nothing may be producing; the next frame must bring both the
    // full depth and the start. This pins the delay to a single frame.
    EXPECT_FALSE(burger.producingFood);
    world->StepFrame();
    EXPECT_NEAR(pivot.localPosition().y, FoodProductionMachineButton::FoodPressDepth, 0.02f);
    EXPECT_TRUE(burger.producingFood);
    batchStart = now();
    // Five seconds from the tap leave room for the press and the three-second batch, and end the
    // loop even if nothing is produced.
    while (now() - tapAt < 5.0) {
        world->StepFrame();
        // 1.5 seconds is half of the batch, where a linear rise is halfway up.
        if (batchStart >= 0.0 && pivotMidway == 0.0 && now() - batchStart >= 1.5) pivotMidway = pivot.localPosition().y;
        if (burger.producedFoods.size() == 3 && finishedAt < 0) finishedAt = now() - batchStart;
        // Skips only the countdown while the timer is hidden, so the two measurements above must
        // stay ahead of it.
        if (!burger.foodProductionMachineButton->timerText->gameObject().activeSelf()) continue;
        const std::string shown = burger.foodProductionMachineButton->timerText->text();
        // The text is read every frame but kept only when it changes, so each number appears once.
        if (countdown.empty() || countdown.back() != shown) countdown.push_back(shown);
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"3", "2", "1"}));
    // One production time for the batch, to the frame.
    EXPECT_NEAR(finishedAt, 3.0, 1.5 * Frame);
    // The button rises back linearly over the batch.
    EXPECT_NEAR(pivotMidway, (FoodProductionMachineButton::FoodPressDepth + 0.4f) / 2.0f, 0.03f);
    EXPECT_EQ(burger.producedFoods.size(), 3u);
    // Three items at 5 each make 15.
    EXPECT_EQ(EconomyManager::Instance()->CashCount() - cashBefore, 15.0);
    EXPECT_EQ(save->allSaveDatas.totalFoodProduced - producedBefore, 3);
    EXPECT_EQ(registry->GetFoodItemsCountInArea(FoodType::Burger, 0), 3);
    // The saved storage count must match the three items on the tray.
    EXPECT_EQ(save->allSaveDatas.allFoodSupplies[0].stockLeftInStorage, 3);
    // Stops here on a wrong count, because the loop indexes starts up to 2.
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::Transform* slot = burger.foodPositionsInBin[i].Get();
        EXPECT_EQ(burger.producedFoods[i]->parent(), slot) << i;
        // Items start 0.5, 1.5 and 2.5 seconds into the batch, so the last one starts half a
        // second before the batch is complete.
        EXPECT_NEAR(starts[i] - batchStart, 0.5 + static_cast<double>(i), 0.1) << i;
        EXPECT_EQ(burger.producedFoods[i]->gameObject().GetComponent<Food>()->costToMakeThisFood, 5.0);
    }
    // Each item's earning shows over the money burst (and has risen since).
    const Engine::Vector3 burst = burger.moneyBurstEffect->transform().position();
    int labels = 0;
    // Labels are picked by position, whether active or not: x and z must match the burst, while
    // the height has only a lower limit of 1.65 above it because labels keep rising.
    for (const auto& object : ObjectPooling::Instance->poolDictionary.at("RewardCountText").objects)
        if (const Engine::Vector3 at = object->transform().position();
            std::abs(at.x - burst.x) < 1e-3f && std::abs(at.z - burst.z) < 1e-3f && at.y >= burst.y + 1.65f - 1e-3f) {
            ++labels;
            // The expected text uses the game's own formatter, so this checks the sign and the
            // amount, not the number format.
            EXPECT_EQ(object->GetComponentInChildren<Engine::Text>(true)->text(),
                      "+$" + ValuesCalculator::GetFormattedEconomyValue(5.0, true));
        }
    EXPECT_EQ(labels, 3);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace Game
