/*
 * Follows a truck from the call until it can be called again, and across a restart of the game. A
 * call starts the cooldown, makes the truck busy and notes the load in the prefs. The load is
 * credited on arrival, and the truck stays busy for a while after that. Trip times are worked out
 * from each road's length, so the waits follow if a road changes.
 */
#include "engine/testing/LogCapture.h"
#include "engine/json/RecordJson.h"
#include "game/kitchen/supplies/SuppliesInFlight.h"
#include "tests/game/supplies/SuppliesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::SuppliesWorld;

// Seconds for a truck out to the start of its road and back.
double TripSeconds(const TruckSupply& truck) {
    return 2.0 * truck.splineFollower->path()->length() / TruckSupply::DriveSpeed;
}

TEST(SupplyTruckTest, ATruckDrivesOutAndBackThenCreditsItsLoadAndIsFreeTenSecondsLater) {
    SuppliesWorld s;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    TruckSupply& truck = s.Truck();
    const Engine::Vector3 parked = truck.transform().position();
    std::vector<std::int32_t> freed;
    // Declared after `freed`, which its callback writes to, so the list outlives it.
    const Engine::Subscription onFree = TruckSupply::OnTruckFree.Subscribe([&](std::int32_t i) { freed.push_back(i); });
    ASSERT_TRUE(s.manager->CallSupplyTruck(0, 40));
    EXPECT_TRUE(truck.isBusy);
    EXPECT_TRUE(s.Record().supplyCollected);
    const double trip = TripSeconds(truck);

    // After half the trip the truck is at the far end of its road.
    s.world->Advance(static_cast<float>(trip / 2.0));
    EXPECT_GT(Engine::Vector3::Distance(truck.transform().position(), parked), 10.0f);
    EXPECT_EQ(s.Count(), 30);
    // 0.2 seconds before arrival nothing is credited. The next step of 0.4 ends 0.2 seconds after
    // it, with 30 + 40 on the stack.
    s.world->Advance(static_cast<float>(trip / 2.0) - 0.2f);
    EXPECT_EQ(s.Count(), 30);
    EXPECT_EQ(s.save->totalOfSuppliesPurchased, 0);
    s.world->Advance(0.4f);
    EXPECT_EQ(s.Count(), 70);
    EXPECT_EQ(s.save->totalOfSuppliesPurchased, 40);
    EXPECT_LT(Engine::Vector3::Distance(truck.transform().position(), truck.splineFollower->path()->EvaluatePosition(1.0)),
              1e-3f);
    EXPECT_TRUE(truck.isBusy);
    // This ends 9.9 seconds after arrival and the next step 10.2, on either side of the 10 seconds
    // the truck stays busy.
    s.world->Advance(9.7f);
    EXPECT_TRUE(freed.empty());
    s.world->Advance(0.3f);
    EXPECT_EQ(freed, std::vector<std::int32_t>{0});
    EXPECT_FALSE(truck.isBusy);
}

TEST(SupplyTruckTest, APurchaseWhileTheTruckIsOutIsRefusedAndCostsNothing) {
    SuppliesWorld s;
    s.state.economyDatas.cash = 1000.0;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    ASSERT_TRUE(s.manager->CallSupplyTruck(0, 20));
    // A gem skip brings the offers back while the truck is still out.
    s.Record().supplyCollected = false;
    s.manager->OpenSupplyManagementUI(0);
    s.world->StepFrame();
    SupplierUIElementsContainer& row = s.Row(2);
    ASSERT_TRUE(row.gameObject().activeInHierarchy());
    EXPECT_FALSE(row.buyButton->interactable());
    EXPECT_FALSE(row.acceptWithADButton->interactable());
    const double cash = s.wallet->CashCount();
    // Calls the handler past the disabled button: it must refuse by itself and take no cash. The
    // manager refuses too and leaves the load of 20 unchanged.
    row.AcceptButtonClicked();
    EXPECT_EQ(s.wallet->CashCount(), cash);
    EXPECT_FALSE(s.manager->CallSupplyTruck(0, 40));
    EXPECT_EQ(s.Truck().containSupplyCount, 20);

    // Free again: the buttons follow.
    s.world->Advance(static_cast<float>(TripSeconds(s.Truck())) + 10.5f);
    EXPECT_TRUE(row.buyButton->interactable());
    EXPECT_TRUE(row.acceptWithADButton->interactable());
}

// The first world is destroyed with its truck on the road, and only its two stored texts are
// carried into the second.
TEST(SupplyTruckTest, ALoadStillOnTheRoadWhenTheGameClosesIsCreditedAtTheNextStart) {
    std::string stored, inFlight;
    {
        SuppliesWorld s;
        s.LaunchSupplies();
        s.world->Advance(1.0f);
        ASSERT_TRUE(s.manager->CallSupplyTruck(0, 40));
        // The load is noted at the call, under the stack's index; noted only on arrival, it would
        // be lost when the game closes.
        EXPECT_EQ(s.world->prefs().GetString(SuppliesInFlight::Key), "{\"0\":40}");
        s.world->Advance(2.0f);
        stored = s.world->prefs().GetString(SaveDatasManager::GameSaveKey);
        inFlight = s.world->prefs().GetString(SuppliesInFlight::Key);
    }
    SuppliesWorld next;
    ASSERT_TRUE(Engine::Json::FromJson(stored, next.state).Ok());
    // The save still has 30, so the load is held only in the in-flight entry and is not counted
    // twice.
    EXPECT_EQ(next.state.allFoodSupplies[0].currentStockLeftCount, 30);
    // Has to be in place before the launch, which is when the load is credited.
    next.world->prefs().SetString(SuppliesInFlight::Key, inFlight);
    Engine::Testing::LogCapture log;
    next.LaunchSupplies();
    EXPECT_EQ(next.Count(), 70);
    EXPECT_EQ(next.save->totalOfSuppliesPurchased, 40);
    EXPECT_EQ(next.Record().supplies[0].price, 42);  // 40 -> 42
    // The entry goes once it is credited; if it stayed, the next start would add the 40 again.
    EXPECT_FALSE(next.world->prefs().HasKey(SuppliesInFlight::Key));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "left on the road"), 1u);
    // One save holds it.
    AllSaveDatas saved;
    ASSERT_TRUE(Engine::Json::FromJson(next.world->prefs().GetString(SaveDatasManager::GameSaveKey), saved).Ok());
    EXPECT_EQ(saved.allFoodSupplies[0].currentStockLeftCount, 70);
    EXPECT_EQ(saved.totalOfSuppliesPurchased, 40);
    EXPECT_FALSE(next.Truck().isBusy);
    // The cooldown of the purchase goes on.
    EXPECT_TRUE(next.Record().supplyCollected);
}

// The truck has to be free before the cooldown brings the offers back, or the player would find
// them with disabled buttons. Roads of machines whose supply systems are not out yet are checked
// too.
TEST(SupplyTruckTest, EveryRoadIsDrivenOutAndBackWithinTheCooldown) {
    SuppliesWorld s;
    s.LaunchSupplies();
    for (std::int32_t i = 0; i < SuppliesManagementManager::FoodStackCount; ++i) {
        ASSERT_NE(s.manager->Truck(i), nullptr) << i;
        EXPECT_LT(TripSeconds(s.Truck(i)) + TruckSupply::FreeAfterSeconds, s.Record(i).coolDownTime) << i;
        // The road ends beside its stack.
        const Engine::Vector3 end = s.Truck(i).splineFollower->path()->EvaluatePosition(1.0);
        EXPECT_LT(Engine::Vector3::Distance(end, s.Stack(i).transform().position()), 4.0f) << i;
    }
}

}  // namespace
}  // namespace Game
