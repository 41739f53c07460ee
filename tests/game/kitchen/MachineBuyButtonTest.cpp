/*
 * Checks the sign that sells a locked machine: its countdown of kiosk orders, its price, and the
 * conditions under which its button works. Orders go in through OrderAndPayMachineManager and cash
 * through the wallet, and the sign is read straight afterwards without stepping a frame, so it has
 * to react to those changes at once. A purchase takes the cash, activates the machine, adds its
 * index to the save and runs the purchase hook.
 */
#include "game/core/ValuesCalculator.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

using Testing::KitchenWorld;

class MachineBuyButtonTest : public ::testing::Test {
protected:
    void SetUp() override { k.Launch(); }
    FoodProductionMachineBuyButton& Sign(FoodType type) {
        return *k.Machine(type).buyButtonOfThisMachine->GetComponent<FoodProductionMachineBuyButton>();
    }
    // Goes through the kiosk manager's own counter, so the signs hear of each order as they would
    // in play.
    void Orders(int count) {
        OrderAndPayMachineManager* kiosks = OrderAndPayMachineManager::Instance();
        for (int i = 0; i < count; ++i) kiosks->IncreaseAndSaveCustomerOrderedCount();
    }

    KitchenWorld k;
};

TEST_F(MachineBuyButtonTest, TheSignCountsTheKioskOrdersStillNeeded) {
    FoodProductionMachineBuyButton& fries = Sign(FoodType::Fries);
    ASSERT_TRUE(fries.gameObject().activeInHierarchy());
    EXPECT_EQ(fries.totalTargetCustomerForUnlock, FTUEManager::Instance()->machineUnlockftueTriggerByCustomers[0].targetCustomerCount);
    EXPECT_EQ(fries.machineNameText->text(), "Fries");
    EXPECT_EQ(fries.priceText->text(), ValuesCalculator::GetFormattedEconomyValue(500.0, false));

    // A round target replaces the configured one, so the sums are easy to follow: 10 less 3 leaves
    // 7, and seven more orders leave none.
    fries.totalTargetCustomerForUnlock = 10;
    Orders(3);
    EXPECT_EQ(fries.machineUnlockCountText->text(), "Unlocks at <color=#10A41E>7</color> more ");
    EXPECT_TRUE(fries.customerImage->activeSelf());
    Orders(7);
    EXPECT_EQ(fries.machineUnlockCountText->text(), "Unlock Now");
    EXPECT_FALSE(fries.customerImage->activeSelf());
}

TEST_F(MachineBuyButtonTest, ItSellsOnlyWithTheCashAndTheOrdersAndRunsTheHookOnEachPurchase) {
    FoodProductionMachineBuyButton& fries = Sign(FoodType::Fries);
    int hooked = 0;
    fries.afterPurchasingMachineFTUE = [&] { ++hooked; };
    fries.totalTargetCustomerForUnlock = 2;

    k.wallet->SetCashCount(500.0);
    // The price is covered but no order has been made. Passing false keeps the order target in
    // force.
    fries.BuyButtonClicked(false);
    EXPECT_FALSE(fries.buyButton->interactable());
    EXPECT_FALSE(k.Machine(FoodType::Fries).gameObject().activeSelf()) << "orders not made yet";
    Orders(2);
    // One short of the price of 500, with the orders now complete, so cash is the one condition
    // that fails.
    k.wallet->SetCashCount(499.0);
    EXPECT_FALSE(fries.buyButton->interactable());
    fries.BuyButtonClicked(false);
    EXPECT_DOUBLE_EQ(k.wallet->CashCount(), 499.0) << "a refused click changes nothing";
    EXPECT_EQ(hooked, 0);

    k.wallet->SetCashCount(500.0);
    EXPECT_TRUE(fries.buyButton->interactable()) << "cash arriving switches the button on";
    ASSERT_TRUE(fries.buyButton->Click());
    EXPECT_DOUBLE_EQ(k.wallet->CashCount(), 0.0);
    EXPECT_TRUE(k.Machine(FoodType::Fries).gameObject().activeSelf());
    EXPECT_EQ(k.save->foodMachineDatas.unlockedMachinesIndices, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(hooked, 1);

    // The onboarding's purchase skips the order target; the hook is kept.
    FoodProductionMachineBuyButton& chicken = Sign(FoodType::Chicken);
    // The copy still refers to the same counter, so the chicken purchase raises hooked from 1 to
    // 2.
    chicken.afterPurchasingMachineFTUE = fries.afterPurchasingMachineFTUE;
    k.wallet->SetCashCount(2500.0);
    chicken.BuyButtonClicked(false);
    EXPECT_EQ(hooked, 1);
    chicken.BuyButtonClicked(true);
    EXPECT_EQ(hooked, 2);
    EXPECT_TRUE(k.Machine(FoodType::Chicken).gameObject().activeSelf());
}

TEST(MachineBuyButtonTargets, ASignWithoutAnOrderTargetCanBeBoughtNowAndSaysSo) {
    KitchenWorld k;
    Engine::Testing::LogCapture log;
    k.Load();
    // Load and Start are called separately because the list has to shrink after the manager exists
    // and before the signs look up their targets.
    FTUEManager::Instance()->machineUnlockftueTriggerByCustomers.resize(3);  // targets for fries, chicken, donut only
    k.Start();
    auto& pizza = *k.Machine(FoodType::Pizza).buyButtonOfThisMachine->GetComponent<FoodProductionMachineBuyButton>();
    EXPECT_EQ(pizza.machineUnlockCountText->text(), "Unlock Now");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no order target"), 6u) << "pizza to milkshake, once each";
    // No order has been made in this world, so cash alone must be enough to enable the button.
    k.wallet->SetCashCount(30000.0);
    EXPECT_TRUE(pizza.buyButton->interactable());
}

}  // namespace
}  // namespace Game
