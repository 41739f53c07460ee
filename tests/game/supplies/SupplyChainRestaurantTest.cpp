/*
 * Plays the whole supply chain in one long run: cooking until the stack and storage are empty,
 * buying a load and cooking again. Each stage starts from the state the one before left, so the
 * order of the steps matters. The loops stop at a game-time limit, so a stalled chain fails an
 * expectation instead of hanging.
 */
#include "engine/json/RecordJson.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "tests/game/supplies/SuppliesWorld.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Testing::SuppliesWorld;

// The burger machine fed by its worker from a stack of 30: the player taps
// the button whenever it is green, buys when the stack is dry, and the
// truck's load feeds the machine again.
TEST(SupplyChainRestaurantTest, ThirtyOnTheStackMakeThirtyThreeBurgersThenATruckLoadFeedsTheMachineAgain) {
    // 30 on the stack and 3 already in the storage make 33 burgers.
    SuppliesWorld s;
    s.state.economyDatas.cash = 1000.0;
    s.LaunchSupplies(true);
    FoodProductionMachineButton& button = s.Button(FoodType::Burger);
    FoodSupplyStack& stack = s.Stack();
    const std::int64_t producedAtStart = s.save->totalFoodProduced;
    auto produced = [&] { return s.save->totalFoodProduced - producedAtStart; };
    auto play = [&] {
        if (button.greenButton->activeSelf() && button.canInteract) button.OnTap();
        s.world->StepFrame();
    };

    // Checked only while stock is left, so an alarm on the frame the count reaches 0 is not early.
    bool alarmedEarly = false;
    while (s.Count() > 0 && s.now() < 400.0) {
        play();
        alarmedEarly = alarmedEarly || (s.Count() > 0 && stack.Alarming());
    }
    ASSERT_EQ(s.Count(), 0);
    EXPECT_FALSE(alarmedEarly);
    EXPECT_TRUE(stack.Alarming());  // at the 30th take
    EXPECT_TRUE(stack.exclamationMark->activeSelf());
    EXPECT_TRUE(s.Machine(FoodType::Burger).outOfSupplyUI->activeSelf());

    // Red before the 33rd burger is wrong only if nothing is left to come: no food in production,
    // an empty storage, and a worker neither holding nor putting down an item. Otherwise it is a
    // pause until his next item.
    bool redEarly = false;
    while (!(produced() >= 33 && button.redButton->activeSelf()) && s.now() < 500.0) {
        play();
        redEarly = redEarly || (produced() < 33 && button.redButton->activeSelf() && !s.Machine(FoodType::Burger).producingFood &&
                                s.Record().stockLeftInStorage == 0 && s.Worker().currCapacity == 0 &&
                                !s.Worker().isDroppingSupply);
    }
    EXPECT_EQ(produced(), 33);
    EXPECT_FALSE(redEarly);
    EXPECT_TRUE(button.redButton->activeSelf());
    s.world->Advance(5.0f);
    EXPECT_EQ(produced(), 33);

    // With its supplies gone, a tap on the machine opens its supplies page.
    s.Machine(FoodType::Burger).OnTap();
    s.world->StepFrame();
    EXPECT_EQ(s.SupplyPanelShowing(), 0);
    EXPECT_EQ(s.Panel().foodSupplyTitleAndSuppliesLeftText->text(), "Supplies left: 0");
    SupplierUIElementsContainer& forty = s.Row(2);
    EXPECT_EQ(forty.foodQuantityText->text(), "40 BURGER");
    EXPECT_EQ(forty.costText->text(), "80");
    const double cash = s.wallet->CashCount();
    forty.buyButton->onClick.Invoke();
    EXPECT_EQ(s.wallet->CashCount(), cash - 80.0);
    EXPECT_TRUE(s.Truck().isBusy);
    s.Panel().closeButton->onClick.Invoke();

    // Closing the page does not stop the truck; its arrival credits the whole load and writes the
    // save.
    ASSERT_TRUE(s.RunUntil([&] { return s.Count() > 0; }, 30.0));
    EXPECT_EQ(s.Count(), 40);
    EXPECT_EQ(s.save->totalOfSuppliesPurchased, 40);
    AllSaveDatas saved;
    ASSERT_TRUE(Engine::Json::FromJson(s.world->prefs().GetString(SaveDatasManager::GameSaveKey), saved).Ok());
    EXPECT_EQ(saved.allFoodSupplies[0].currentStockLeftCount, 40);
    EXPECT_EQ(saved.totalOfSuppliesPurchased, 40);
    EXPECT_FALSE(stack.Alarming());

    while (produced() < 34 && s.now() < 700.0) play();
    EXPECT_EQ(produced(), 34);
}

}  // namespace
}  // namespace Game
