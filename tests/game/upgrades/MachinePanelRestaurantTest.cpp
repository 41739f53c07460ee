/*
 * Loads the whole restaurant scene from a prepared save and opens the machine upgrade panel with
 * its button on the HUD. The rows found in the scene are collected by upgrade type and their
 * prices compared, then a simulated press buys one earning level. The save flags must be in place
 * before the scene loads, and the wallet is filled only after the empty-wallet state of the button
 * has been checked.
 */
#include "engine/input/Input.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Game {
namespace {

using Machine = FoodProductionMachineUpgradeUIElementsContainer::UpgradeType;

TEST(MachineUpgradePanel, TheHudButtonOpensTheBurgerTabWhoseEarningRowBuysALevel) {
    Engine::Testing::LogCapture log;
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    world->prefs().SetInt("OnBoardFTUEDone", 1);
    TestSupport::MarkOnboardingDone(world->prefs(), TestSupport::FirstMachineSave());
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    world->StepFrames(2);
    Engine::Button* open = SceneWidgets::HudButton(*world, "ProductionUpgrades");
    ASSERT_NE(open, nullptr);
    open->onClick.Invoke();
    world->Advance(0.5f);

    std::map<Machine, FoodProductionMachineUpgradeUIElementsContainer*> shown;
    for (auto* row : world->FindObjectsOfType<FoodProductionMachineUpgradeUIElementsContainer>()) {
        EXPECT_EQ(row->foodTypeOfThisUI, FoodType::Burger);  // only the first unlocked machine's tab
        shown[row->upgradeType] = row;
    }
    // The test stops here if a row is missing, since looking up an absent type below would insert
    // a null pointer and then follow it.
    ASSERT_EQ(shown.size(), 3u);
    const auto cost = [&](Machine m) { return shown[m]->upgradeUIElementWithProgressBar->costText->text(); };
    EXPECT_EQ(cost(Machine::ProductionSpeed), "60 ");
    EXPECT_EQ(cost(Machine::EaringsForProduction), "80 ");
    EXPECT_EQ(cost(Machine::MachineReliabilty), "150 ");

    UpgradeUIElementWithProgressBar& earning = *shown[Machine::EaringsForProduction]->upgradeUIElementWithProgressBar;
    EXPECT_EQ(earning.gameObject().name(), "EaringsForProduction");
    EXPECT_EQ(earning.buyButton->gameObject().name(), "BuyButton");
    ASSERT_TRUE(earning.holdClickableButton);
    EXPECT_FALSE(earning.buyButton->interactable());  // the new game's wallet is empty
    EconomyManager::Instance()->SetCashCount(200);
    // Raised by hand after the balance is set, so that listeners have heard of the 200 cash before
    // the button is read again.
    EconomyManager::Instance()->OnCashCountChanged.Invoke();
    ASSERT_TRUE(earning.buyButton->interactable());
    // The mouse button goes down a frame before the pointer event and is released a frame before
    // pointer up, so the hold button sees a short press and not a long hold.
    world->GetSystem<Engine::Input>().InjectMouseButton(0, true);
    world->StepFrame();
    earning.holdClickableButton->OnPointerDown({});
    world->GetSystem<Engine::Input>().InjectMouseButton(0, false);
    world->StepFrame();
    earning.holdClickableButton->OnPointerUp({});
    world->Advance(1.0f);

    // One press charges one level: 200 - 80 = 120. The full second that has passed would also
    // reveal a purchase repeating after release.
    EXPECT_DOUBLE_EQ(EconomyManager::Instance()->CashCount(), 120);
    EXPECT_EQ(SaveDatasManager::Instance()->allSaveDatas.foodMachineDatas.burgerMachineDatas.earningUpgradeDatas.level, 2);
}

}  // namespace
}  // namespace Game
