/*
 * Plays one drive-thru order from purchase to payout in the launched restaurant. The test buys the
 * sign with index 0, steps frames until a car's order waits, opens the orders panel through the
 * pop-up and accepts on the card. It then keeps pressing production until the completed order
 * lands in the save, and claims it. The managers are reached through their singletons, so the
 * world has to exist first; the fixture launches it in a member initialiser, before the test body
 * runs.
 */
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/OrdersPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/DriveThruCarSpawner.h"
#include "game/customers/drivethru/DriveThruNewOrderUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderCompletedUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "tests/support/RestaurantWorld.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Picks a card by the component it carries, taking the first match. Cards below an inactive parent
// are passed over, so the panel has to be open on the right tab; nullptr means no such card is
// showing.
template <class Card>
Card* ShownDriveThruCard(const DriveThruOrderUIManger& panel) {
    for (const Engine::Ref<Engine::GameObject>& card : panel.instantiatedUIs)
        if (card && card->activeInHierarchy())
            if (Card* found = card->GetComponent<Card>()) return found;
    return nullptr;
}

class DriveThruRestaurantTest : public ::testing::Test {
protected:
    PackageAreaBuyButton* DriveThruSign() const {
        // The true argument makes the search include inactive objects, as the spawner lookup in
        // the test shows by finding one that is not active yet.
        for (PackageAreaBuyButton* sign : world->FindObjectsOfType<PackageAreaBuyButton>(true))
            if (sign->thisAreaIndex == 0) return sign;
        return nullptr;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = TestSupport::LaunchRestaurant();
};

TEST_F(DriveThruRestaurantTest, ABoughtDriveThruServesACarAndItsClaimPaysTheEarningPerItem) {
    EconomyManager* wallet = EconomyManager::Instance();
    SaveDatasManager* save = SaveDatasManager::Instance();
    DriveThruManager* manager = DriveThruManager::Instance();
    DriveThruOrderUIManger* panel = DriveThruOrderUIManger::Instance();
    ASSERT_TRUE(wallet && save && manager && panel && OrdersPanel::Instance());
    auto* spawner = world->FindObjectOfType<DriveThruCarSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->gameObject().activeInHierarchy());

    // Filled before the click so that the purchase does not hang on the balance in the starting
    // save.
    wallet->SetCashCount(5000.0);
    PackageAreaBuyButton* sign = DriveThruSign();
    ASSERT_NE(sign, nullptr);
    sign->BuyButtonClicked();
    EXPECT_TRUE(spawner->gameObject().activeInHierarchy());
    const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance();
    const auto ordersButton = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex("Orders"));
    EXPECT_GT(globals->hudButtons[ordersButton]->alpha(), 0.5f);

    // Gives up after 3600 frames; the assertion that follows tells an order from a timeout.
    for (int i = 0; i < 60 * 60 && !manager->currentWaitingOrderCopy; ++i) world->StepFrame();
    ASSERT_TRUE(manager->currentWaitingOrderCopy);
    ASSERT_TRUE(panel->orderPopUp && panel->orderPopUp->activeInHierarchy());
    // The marks sit on the HUD button and on the (closed) panel's drive-thru tab.
    EXPECT_TRUE(OrdersManger::Instance()->orderExcMark->activeInHierarchy());
    EXPECT_TRUE(OrdersManger::Instance()->driveThruExcMark->activeSelf());
    panel->orderPopUp->GetComponent<Engine::Button>()->onClick.Invoke();
    world->Advance(0.3f);
    EXPECT_TRUE(OrdersPanel::Instance()->IsOpen());
    EXPECT_EQ(OrdersPanel::Instance()->uITabSwitcher->currentTabIndex, OrdersPanel::DriveThruTab);
    auto* card = ShownDriveThruCard<DriveThruNewOrderUIElementsContainer>(*panel);
    ASSERT_NE(card, nullptr);
    // Copied by value before the accept, because accepting clears the waiting copy.
    const Order ordered = *manager->currentWaitingOrderCopy;
    CarMover* car = manager->currentCarInDriveThru.Get();
    card->AcceptButtonClicked();
    EXPECT_FALSE(panel->orderPopUp->activeInHierarchy());

    double nextPress = 0.0;
    // Production is pressed about once per second of world time, not on each frame, for at most
    // 10800 frames.
    for (int i = 0; i < 60 * 180 && save->allSaveDatas.driveThruOrder.completedOrders.empty(); ++i) {
        if (world->time().time() >= nextPress) {
            TestSupport::PressProduceOnDemand(*world);
            nextPress = world->time().time() + 1.0;
        }
        world->StepFrame();
    }
    ASSERT_EQ(save->allSaveDatas.driveThruOrder.completedOrders.size(), 1u);
    // A copy, since the claim below empties the vector this record lives in.
    const CharacterOrders record = save->allSaveDatas.driveThruOrder.completedOrders[0];
    EXPECT_EQ(record.orders, ordered);
    std::int32_t items = 0;
    for (const FoodOrder& line : ordered.foodOrders) items += line.foodCount;
    const float e = panel->EarningPerItem();
    // Multiplied as float and widened afterwards, so the rounding is that of a float product.
    // Three items at 3.0 give 9.0.
    EXPECT_DOUBLE_EQ(record.cashRewardWhenCompleted, static_cast<double>(e * static_cast<float>(items)));
    EXPECT_TRUE(!car || car->customerFullyServed);
    EXPECT_NE(manager->currentCarInDriveThru.Get(), car);

    auto* done = ShownDriveThruCard<DriveThruOrderCompletedUIElementsContainer>(*panel);
    ASSERT_NE(done, nullptr);
    // Read just before the claim, so that earlier income stays out of the difference.
    const double before = wallet->CashCount();
    done->claimButton->onClick.Invoke();
    world->Advance(0.3f);
    EXPECT_TRUE(save->allSaveDatas.driveThruOrder.completedOrders.empty());
    // Cash from other customers may come meanwhile: at least the reward.
    EXPECT_GE(wallet->CashCount() - before, record.cashRewardWhenCompleted);
    EXPECT_EQ(panel->completedCount(), 1);
    EXPECT_EQ(panel->claimedCount(), 1);
}

}  // namespace
}  // namespace Game
