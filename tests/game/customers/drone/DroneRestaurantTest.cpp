/*
 * Plays one drone order from start to finish in a launched restaurant, with the real managers
 * working together. The test buys the area, hires, accepts an offer, has the machines produce
 * until the order is recorded, and claims the reward. The managers are reached through their
 * Instance accessors and share one save, so the restaurant must be launched first and each step
 * builds on the state the previous one left.
 */
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drone/DDNewOrderUIElementsContainer.h"
#include "game/customers/drone/DDOrderCompletedUIElementsContainer.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "tests/support/RestaurantWorld.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Returns the first matching card that is active together with all its parents. While the panel is
// closed the result can therefore be null even if the card exists, so open the drone tab first.
template <class Card>
Card* ShownDroneCard(const DroneDeliveryOrderUIManager& panel) {
    for (const Engine::Ref<Engine::GameObject>& card : panel.instantiatedUIs)
        if (card && card->activeInHierarchy())
            if (Card* found = card->GetComponent<Card>()) return found;
    return nullptr;
}

class DroneRestaurantTest : public ::testing::Test {
protected:
    // Area index 1 marks the sign wanted here. The search includes inactive objects, so a hidden
    // sign is found too.
    PackageAreaBuyButton* DroneSign() const {
        for (PackageAreaBuyButton* sign : world->FindObjectsOfType<PackageAreaBuyButton>(true))
            if (sign->thisAreaIndex == 1) return sign;
        return nullptr;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = TestSupport::LaunchRestaurant();
};

TEST_F(DroneRestaurantTest, AHiredDroneServesAnAcceptedOrderAndItsClaimPaysTheEarningPerItem) {
    EconomyManager* wallet = EconomyManager::Instance();
    SaveDatasManager* save = SaveDatasManager::Instance();
    DroneDeliveryManager* drones = DroneDeliveryManager::Instance();
    DroneDeliveryOrderUIManager* panel = DroneDeliveryOrderUIManager::Instance();
    // The pointers are used without further checks below, so the test stops here if one is null.
    ASSERT_TRUE(wallet && save && drones && panel && OrdersPanel::Instance());
    ASSERT_TRUE(panel->orderPopUp);
    EXPECT_FALSE(panel->orderPopUp->activeSelf()) << "no drone yet";

    wallet->SetCashCount(50000.0);
    PackageAreaBuyButton* sign = DroneSign();
    ASSERT_NE(sign, nullptr);
    sign->BuyButtonClicked();
    // As the delivery panel's drone row hires: the count, then the hook.
    ++save->allSaveDatas.droneDatas.numberOfDroneHired;
    drones->DroneHired();
    world->Advance(0.5f);
    ASSERT_EQ(drones->allDrones.size(), 1u);
    EXPECT_EQ(drones->currentDrone.Get(), drones->allDrones[0].Get());
    ASSERT_TRUE(panel->orderPopUp->activeInHierarchy());
    EXPECT_TRUE(OrdersManger::Instance()->droneExcMark->activeSelf());

    // Goes through the button's own event, so the wiring from the pop-up to the panel is tested as
    // well.
    panel->orderPopUp->GetComponent<Engine::Button>()->onClick.Invoke();
    world->Advance(0.3f);
    EXPECT_TRUE(OrdersPanel::Instance()->IsOpen());
    EXPECT_EQ(OrdersPanel::Instance()->uITabSwitcher->currentTabIndex, OrdersPanel::DroneTab);
    // An old wait in a new game's save gives way to the first offers.
    auto* card = ShownDroneCard<DDNewOrderUIElementsContainer>(*panel);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(save->allSaveDatas.droneDeliveryOrder.randomCharacterOrders.size(), 4u);
    // A copy, because accepting clears the offers it comes from.
    const CharacterOrders chosen = save->allSaveDatas.droneDeliveryOrder.randomCharacterOrders[0];
    card->acceptButton->onClick.Invoke();
    EXPECT_TRUE(save->allSaveDatas.droneDeliveryOrder.orderAccepted);
    EXPECT_FALSE(panel->orderPopUp->activeInHierarchy());
    EXPECT_EQ(OrdersManger::Instance()->droneOrders.size(), 1u);
    OrdersPanel::Instance()->Close();
    // The hire turned the camera to the drone; back to the machines.
    CameraFocusOnPoints::Instance()->FocusOnProductionArea();
    world->Advance(0.5f);

    double nextPress = 0.0;
    // A reference into the save, so the loop below sees the record as soon as it is added.
    auto& records = save->allSaveDatas.droneDeliveryOrder.completedCharacterOrders;
    // Stops at the first record, or after 24000 frames, which is 400 s at 60 frames a second, so
    // an order that is not finished fails the test instead of hanging it.
    for (int i = 0; i < 60 * 400 && records.empty(); ++i) {
        // Production is requested about once per second of world time, not on each frame.
        if (world->time().time() >= nextPress) {
            TestSupport::PressProduceOnDemand(*world);
            nextPress = world->time().time() + 1.0;
        }
        world->StepFrame();
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].orders, chosen.orders);
    const float e = panel->EarningPerItem();
    const auto items = static_cast<float>(ValuesCalculator::CalculateTotalCountOfFoodsInOrder(&chosen.orders));
    // The product is formed in float and widened afterwards. Multiplying in double could differ in
    // the last digits and fail the comparison.
    EXPECT_DOUBLE_EQ(records[0].cashRewardWhenCompleted, static_cast<double>(e * items));
    // The record is made at the grab, so the drone is still out at this point.
    EXPECT_TRUE(drones->allDrones[0]->busyInDelivery);
    EXPECT_EQ(save->allSaveDatas.droneDeliveryOrder.randomCharacterOrders.size(), 4u);

    OrdersPanel::Instance()->Open(OrdersPanel::DroneTab);
    world->Advance(0.3f);
    auto* done = ShownDroneCard<DDOrderCompletedUIElementsContainer>(*panel);
    ASSERT_NE(done, nullptr);
    // Must be read before the claim, which removes the record.
    const double reward = records[0].cashRewardWhenCompleted;
    const double before = wallet->CashCount();
    done->claimButton->onClick.Invoke();
    world->Advance(0.3f);
    EXPECT_TRUE(records.empty());
    // At least the reward, not exactly it, since the restaurant keeps running for 0.3 s and may
    // earn other cash.
    EXPECT_GE(wallet->CashCount() - before, reward);
    EXPECT_EQ(panel->claimedCount(), 1);
}

}  // namespace
}  // namespace Game
