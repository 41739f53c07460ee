/*
 * Drives the soda tank of a real restaurant world from its stored count to its label, alarm marks,
 * fill level and events. The state and the tutorial flag are set before LaunchSupplies, because
 * the launch decides on the free units; later changes go through the tank, the manager or the live
 * record. Deliveries and unlimited mode are followed on to the machine that draws from the tank,
 * and time moves only when a test advances the world. The last test leaves the tank and checks the
 * timing of the pipes.
 */
#include "engine/testing/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "game/core/kit/UiGlowController.h"
#include "game/ftue/FTUEManager.h"
#include "tests/game/supplies/DrinksWorld.h"
#include "tests/support/CountingMission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::DrinksWorld;

// One count and all that must follow from it. The emptiness is 100 - 5 * count, held at 0 from 20
// units on: 1 gives 95, 19 gives 5, and 30 gives 0 instead of -50.
struct TankCase {
    std::int32_t count;
    const char* label;
    bool alarm;
    float emptiness;  // for an empty tank: the level it had before
};

class DrinkTankRefreshTest : public ::testing::TestWithParam<TankCase> {};

TEST_P(DrinkTankRefreshTest, TheLabelMarksAndFillFollowTheCount) {
    const TankCase& c = GetParam();
    DrinksWorld s;
    s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
    s.LaunchSupplies();
    DrinkSupply& tank = s.Tank();
    // Switched off first, so that finding it on afterwards proves the refresh did it.
    tank.unlimitedRvCanvas->SetActive(false);
    // 42 is a weight none of the stocked cases produces. If it is still there after a refresh to
    // 0, the empty tank left the shape alone.
    tank.skinnedMeshRenderer->SetBlendShapeWeight(DrinkSupply::EmptinessShape, 42.0f);
    std::vector<std::int32_t> empty, got;
    // Subscribed after the launch, so the events raised while the world starts stay out of the two
    // lists.
    const Engine::Subscription onEmpty = DrinkSupply::OnStackEmpty.Subscribe([&](std::int32_t i) { empty.push_back(i); });
    const Engine::Subscription onGot = DrinkSupply::OnGetSupply.Subscribe([&](std::int32_t i) { got.push_back(i); });

    tank.UpdateSupplyLeftCount(c.count);
    EXPECT_EQ(tank.supplyLeftCountText->text(), c.label);
    EXPECT_EQ(tank.exclamationMark->activeSelf(), c.alarm);
    EXPECT_EQ(tank.uiGlowController->IsGlowing(), c.alarm);
    EXPECT_EQ(Engine::Tweens::IsTweening(tank.supplyButton->transform()), c.alarm);
    EXPECT_EQ(tank.unlimitedRvCanvas->activeSelf(), c.alarm);
    EXPECT_FLOAT_EQ(s.Emptiness(), c.emptiness);
    // The two events exclude each other: a refresh raises exactly one of them, once, with supply
    // index 7 and not the tank's own index 0.
    EXPECT_EQ(empty, c.alarm ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
    EXPECT_EQ(got, c.alarm ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{7});
}

INSTANTIATE_TEST_SUITE_P(DrinkSupplyTest, DrinkTankRefreshTest,
                         ::testing::Values(TankCase{0, "00", true, 42.0f}, TankCase{1, "01", false, 95.0f},
                                           TankCase{10, "10", false, 50.0f}, TankCase{19, "19", false, 5.0f},
                                           TankCase{30, "30", false, 0.0f}),
                         [](const auto& info) { return "Count" + std::to_string(info.param.count); });

TEST(DrinkSupplyTest, AnEmptyTankStartsWithThreeFreeUnitsOnlyBeforeTheSuppliesTutorialIsDone) {
    {
        // The tutorial flag is not set here, so the stored 0 becomes 3, and the button stays
        // locked.
        DrinksWorld s;
        s.LaunchSupplies();
        EXPECT_EQ(s.Count(7), 3);
        EXPECT_FALSE(s.Tank().supplyButton->interactable());
    }
    {
        DrinksWorld s;
        s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
        s.LaunchSupplies();
        EXPECT_EQ(s.Count(7), 0);
        EXPECT_TRUE(s.Tank().Alarming());
        EXPECT_TRUE(s.Tank().supplyButton->interactable());
    }
}

TEST(DrinkSupplyTest, ADeliveryToAnEmptyTankFillsItCountsForMissionsAndTheMachineDispensesAgain) {
    DrinksWorld s;
    s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
    s.LaunchSupplies();
    // The machine must be idle first, or the last check would pass without the delivery.
    ASSERT_FALSE(s.SodaMachine().producingFood);
    auto& mission = s.world->CreateGameObject("Mission").AddComponent<TestSupport::CountingMission>();
    s.SodaMachine().purchaseSuppliesMissions.emplace_back(static_cast<IMissions*>(&mission));

    s.Tank().GotSupply(30);
    EXPECT_TRUE(s.Tank().isStackFilling);
    // One unit went straight into the first drink.
    EXPECT_EQ(s.Count(7), 29);
    EXPECT_FLOAT_EQ(s.Emptiness(), 0.0f);
    EXPECT_FALSE(s.Tank().Alarming());
    // The mission counts the 30 units delivered, not the 29 left after the first drink.
    EXPECT_EQ(mission.progress, 30);
    EXPECT_TRUE(s.SodaMachine().producingFood);
}

TEST(DrinkSupplyTest, UnlimitedModeTopsUpALowTankDrawsNothingAndHandsTheOfferBackFiveSecondsAfterItEnds) {
    // The two starts sit on either side of the top-up limit: 5 receives 10 more and reaches 15,
    // while 6 is left as it is.
    for (const auto& [start, expected] : {std::pair{5, 15}, std::pair{6, 6}}) {
        DrinksWorld s(start);
        s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
        s.LaunchSupplies();
        // The machine took its first drink at the start.
        s.Record(7).currentStockLeftCount = start;
        DrinkSupply& tank = s.Tank();
        // The manager takes the supply index here, 7 for soda. Its IncreaseSupplyCount below takes
        // the tank index, which is 0 for the same tank.
        s.manager->ActivateUnlimtedSupplies(7);
        EXPECT_TRUE(s.manager->IsUnlimitedSupplyActiveOnCurrentStack(7));
        EXPECT_EQ(s.Count(7), expected);
        EXPECT_TRUE(tank.infiniteSuppliesText->gameObject().activeSelf());
        EXPECT_FALSE(tank.supplyLeftCountText->gameObject().activeSelf());
        EXPECT_FALSE(tank.unlimitedRvButton->gameObject().activeSelf());
        EXPECT_TRUE(tank.timerParent->activeSelf());

        // Drinks keep coming and the tank stays as it was.
        s.SodaMachine().ProduceDrink();
        s.manager->IncreaseSupplyCount(0, -1);
        EXPECT_EQ(s.Count(7), expected);

        Engine::Testing::LogCapture log;
        // Stops half a second after the mode ends: the timer is gone, but the offer button must
        // still be hidden.
        s.world->Advance(DrinkSupply::UNLIMITED_SUPPLY_MAX_TIME + 0.5f);
        EXPECT_TRUE(log.Contains("Timer complete!"));
        EXPECT_FALSE(tank.unlimitedSupply);
        EXPECT_FALSE(tank.infiniteSuppliesText->gameObject().activeSelf());
        EXPECT_TRUE(tank.supplyLeftCountText->gameObject().activeSelf());
        EXPECT_FALSE(tank.timerParent->activeSelf());
        EXPECT_FALSE(tank.unlimitedRvButton->gameObject().activeSelf());
        // Together with the half second above, this passes the moment when the offer returns.
        s.world->Advance(DrinkSupply::OfferBackSeconds);
        EXPECT_TRUE(tank.unlimitedRvButton->gameObject().activeSelf());
        EXPECT_TRUE(tank.unlimitedRvCanvas->activeSelf());
        EXPECT_FALSE(tank.unilimitedSupplyCoroutine.IsRunning());
        // Draws count again once the mode is over: 15 becomes 14, and 6 becomes 5.
        s.manager->IncreaseSupplyCount(0, -1);
        EXPECT_EQ(s.Count(7), expected - 1);
    }
}

TEST(DrinkSupplyTest, ANegativeStoredCountReadsZeroAndABadTankIndexIsIgnoredEachLoggedOnce) {
    DrinksWorld s;
    s.SetFlag(TutorialKeys::SuppliesFTUEFinished);
    s.LaunchSupplies();
    DrinkSupply& tank = s.Tank();
    // Written after the launch, so the refresh with a change of 0 below is the first call here to
    // meet the negative count.
    s.Record(7).currentStockLeftCount = -3;
    Engine::Testing::LogCapture log;
    tank.skinnedMeshRenderer->SetBlendShapeWeight(DrinkSupply::EmptinessShape, 30.0f);
    tank.IncreaseSupplyCount(0);
    EXPECT_EQ(tank.Count(), 0);
    EXPECT_EQ(tank.supplyLeftCountText->text(), "00");
    EXPECT_TRUE(tank.Alarming());
    EXPECT_FLOAT_EQ(s.Emptiness(), 30.0f);
    // The delivery has to start from 0. Added to the stored -3 it would leave 16 after the first
    // drink, not 19.
    tank.GotSupply(20);
    // 20 in, one drink out.
    EXPECT_EQ(s.Count(7), 19);
    // One warning covers the refresh, the count and the delivery above.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "read as 0"), 1u);

    // One index above the tanks and one below. Both calls share a single warning, and neither may
    // draw from the soda tank.
    s.manager->IncreaseSupplyCount(5, -1);
    s.manager->IncreaseSupplyCount(-1, -1);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no drink tank"), 1u);
    EXPECT_EQ(s.Count(7), 19);
}

TEST(DrinkSupplyTest, APipeConnectsThenFlowsAfterOneRealSecondAtAnyTimeScale) {
    // Each scale gets a new world, so the second run starts with unconnected pipes.
    for (float scale : {1.0f, 4.0f}) {
        DrinksWorld s;
        s.LaunchSupplies();
        PipeController& pipes = *PipeController::pipeController;
        ASSERT_EQ(pipes.pipes.size(), 3u);
        s.world->time().SetTimeScale(scale);
        pipes.ConnectPipe(0);
        EXPECT_TRUE(pipes.pipes[0]->activeSelf());
        EXPECT_TRUE(pipes.pipesAnimators[0]->IsTriggerSet(PipeController::ConnectTrigger));
        s.world->Advance(0.1f);
        EXPECT_NEAR(pipes.pipeMaterials[0]->mainTextureOffset().y, 0.6f, 1e-4f);
        EXPECT_FLOAT_EQ(pipes.pipeMaterials[0]->mainTextureOffset().x, 0.0f);
        // The flow waits one real second whatever the time scale.
        s.world->Advance(0.8f);
        // 0.9 s have passed. At scale 4 a wait in game time would have ended after 0.25 s, and the
        // flow would already have moved the offset.
        EXPECT_NEAR(pipes.pipeMaterials[0]->mainTextureOffset().y, 0.6f, 1e-4f);
        s.world->Advance(1.2f);
        // 2.1 s in all: the one second wait and the flow after it are over, and the offset has
        // gone from 0.6 to 1.
        EXPECT_NEAR(pipes.pipeMaterials[0]->mainTextureOffset().y, 1.0f, 1e-4f);
        EXPECT_FALSE(pipes.pipes[1]->activeSelf());
    }
}

}  // namespace
}  // namespace Game
