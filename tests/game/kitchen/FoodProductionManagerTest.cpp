/*
 * Runs the machine registry inside a fully built restaurant and checks what its calls leave in the
 * save, on the machines, on their buy signs and in analytics. A test fills k.state and its flags
 * first, because k.Launch() writes them out once as the stored save and later edits to k.state
 * don't reach it. After the launch the tests act through k.registry and read results through
 * k.save, which points into the live save data. Machine state, sounds and animations are read
 * after stepping the world.
 */
#include "engine/fx/ParticleSystem.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/kitchen/Food.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Game {
namespace {

using Testing::KitchenWorld;
using Testing::OrdersDouble;

class FoodProductionManagerTest : public ::testing::Test {
protected:
    // Neither the sign reference nor its component is checked for null, so a machine type passed
    // here must have a buy sign. Revealed() relies on that for the whole range of types.
    FoodProductionMachineBuyButton& Sign(FoodType type) {
        return *k.Machine(type).buyButtonOfThisMachine->GetComponent<FoodProductionMachineBuyButton>();
    }
    // The food icon being switched on is the test for a revealed sign; the unlock test also
    // expects the question mark to be off then.
    static bool Revealed(const FoodProductionMachineBuyButton& sign) { return sign.foodIconImage->activeSelf(); }
    // Matches the whole event id and counts over the world's accepted events so far, so a repeated
    // unlock raises the number instead of resetting it.
    int DesignEvents(const std::string& id) {
        int count = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*k.world)) count += e.eventId == id;
        return count;
    }
    // Confetti objects showing at a point.
    int ConfettiAt(Engine::Vector3 at) {
        // The pool also holds idle objects, so one counts only if it is active and within 0.0001
        // of the point. A missing pool tag throws from at() instead of reading as zero.
        int count = 0;
        for (const auto& object : ObjectPooling::Instance->poolDictionary.at(FoodProductionManager::ConfettiPoolTag).objects)
            if (object->activeSelf() && Engine::Vector3::Distance(object->transform().position(), at) < 1e-4f) ++count;
        return count;
    }
    // Entries follow the enum's numeric order, so position i answers for the FoodType with value
    // i.
    std::vector<bool> Revealed() {
        std::vector<bool> revealed;
        for (int type = 0; type < FoodTypeCount; ++type) revealed.push_back(Revealed(Sign(static_cast<FoodType>(type))));
        return revealed;
    }
    // The test framework builds a new fixture for each test, so flags and saves set here do not
    // carry over to the next one.
    KitchenWorld k;
};

TEST_F(FoodProductionManagerTest, UnlockingListsTheMachineOnceAndRevealsTheNextOfItsRow) {
    k.Launch();
    // Burger, type 0, already runs, so slot 1 (Fries) is the next food and slot 7 is the first
    // drink. Each row reveals one sign at a time.
    EXPECT_EQ(Revealed(), (std::vector<bool>{false, true, false, false, false, false, false, true, false, false}));
    int unlockEvents = 0;
    Engine::Subscription unlocked = k.Machine(FoodType::Fries).OnMachineUnlockEvent.AddListener([&] { ++unlockEvents; });

    k.registry->UnlockFoodProductionMachine(FoodType::Fries, false);
    EXPECT_TRUE(SaveDatasManager::Instance()->saveTriggred);
    const Engine::Vector3 fries = k.Machine(FoodType::Fries).transform().position();
    EXPECT_EQ(ConfettiAt({fries.x, 2.0f, fries.z}), 1);
    EXPECT_EQ(DesignEvents("unlock_friesmac"), 1);
    // The save trigger, confetti and analytics event are expected as soon as the call returns; the
    // running state and the signs are read one frame later.
    k.world->StepFrame();
    EXPECT_TRUE(k.registry->CheckMachineUnlockedByIndex(1));
    EXPECT_EQ(k.save->foodMachineDatas.unlockedMachinesIndices, (std::vector<std::int32_t>{0, 1}));
    // With Fries running, the reveal moves one place along the food row, from type 1 to type 2.
    EXPECT_TRUE(Revealed(Sign(FoodType::Chicken)));
    EXPECT_TRUE(Sign(FoodType::Chicken).foodIconImage->activeSelf());
    EXPECT_FALSE(Sign(FoodType::Chicken).questionMarkImage->activeSelf());
    EXPECT_FALSE(Sign(FoodType::Fries).gameObject().activeSelf());  // the running machine hides its sign
    EXPECT_EQ(k.registry->GetAviableFoodMachineIndexes(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(k.Record(FoodType::Fries).machineUnlocked);

    // A second unlock must not add another 1 to the saved list, yet the listener, the analytics
    // event and the confetti all happen again. The count of 2 also shows that the first confetti
    // is still active.
    k.registry->UnlockFoodProductionMachine(FoodType::Fries, false);
    EXPECT_EQ(k.save->foodMachineDatas.unlockedMachinesIndices, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(unlockEvents, 2);  // replayed, as written
    EXPECT_EQ(DesignEvents("unlock_friesmac"), 2);
    EXPECT_EQ(ConfettiAt({fries.x, 2.0f, fries.z}), 2);
}

TEST_F(FoodProductionManagerTest, AReturningPlayerGetsEverySavedMachineInTheSavedOrder) {
    // The list is deliberately out of numeric order: a registry that sorted it would report foods
    // {0, 3} instead of {3, 0}. Type 8 is a drink and has to end up in the separate drink list.
    k.state.foodMachineDatas.unlockedMachinesIndices = {3, 0, 8};
    k.state.allFoodSupplies[8].currentStockLeftCount = 2;
    k.Launch();
    for (int type = 0; type < FoodTypeCount; ++type)
        EXPECT_EQ(k.registry->CheckMachineUnlockedByIndex(type), type == 0 || type == 3 || type == 8) << type;
    EXPECT_EQ(k.registry->GetAviableFoodMachineIndexes(), (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(k.registry->GetAviableDrinkMachineIndexes(), std::vector<std::int32_t>{8});
    // Type 3 is running beyond the gap, but the reveal falls on type 1: the lowest idle type
    // counts, not the one after the last unlocked.
    EXPECT_TRUE(Revealed(Sign(FoodType::Fries)));  // the first machine of each row not running
    EXPECT_TRUE(Revealed(Sign(FoodType::Soda)));

    // Afterwards a sign is active exactly where no machine runs: seven of the ten types, with 0, 3
    // and 8 hidden.
    k.registry->EnableBuyOptionOnNotActiveMachines();
    for (int type = 0; type < FoodTypeCount; ++type)
        EXPECT_EQ(Sign(static_cast<FoodType>(type)).gameObject().activeSelf(), !(type == 0 || type == 3 || type == 8))
            << type;
}

TEST_F(FoodProductionManagerTest, TheLoadMapAddsDemandAndLiveItems) {
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 3};
    k.Launch();
    // The double answers 4 dining orders whatever type it is asked about, so both machines see the
    // same demand and only their finished items differ.
    auto& orders = k.world->CreateGameObject("Orders").AddComponent<OrdersDouble>();
    orders.dining = 4;
    orders.ServeAs(k.Machine(FoodType::Burger));
    orders.ServeAs(k.Machine(FoodType::Donut));
    k.Button(FoodType::Burger).OnTap();
    // The helper returns -1 on a timeout, so a result above zero means three more burgers really
    // reached the tray.
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    k.world->StepFrame();

    const MachineLoadTable loads = k.registry->GetCurrentOrdersCountOnMachines({FoodType::Burger, FoodType::Donut});
    // Burger: 4 dining orders, 3 items waiting in area 0 cover 3 of them; 1 + 3 live.
    MachineLoadTable expected;
    // The whole table is compared, so types not asked for must keep NoMachineLoad and not turn
    // into 0.
    expected.fill(NoMachineLoad);
    expected[0] = 4;
    // Donut has made nothing: 4 orders with no items to cover them, plus 0 live, gives 4. It
    // equals Burger's load although the parts differ.
    expected[3] = 4;
    EXPECT_EQ(loads, expected);
}

TEST_F(FoodProductionManagerTest, ResearchShowsTheNewModelAndRunsItsHookOnce) {
    k.Launch();
    int hookRuns = 0;
    k.registry->AfterResearchingMachineFTUE = [&] { ++hookRuns; };
    k.Record(FoodType::Burger).machineLevel = 1;
    // The level comes from the record set just above. Calling twice leaves the machine at 1, so
    // the call copies the level and does not add to it, and the hook must not run again.
    k.registry->UpgradeFoodProductionMachine(FoodType::Burger);
    k.registry->UpgradeFoodProductionMachine(FoodType::Burger);
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    EXPECT_EQ(burger.machineLevel, 1);
    // Models are indexed by level: level 1 shows entry 1 and has to hide entry 0.
    EXPECT_TRUE(burger.machineAnimators[1]->gameObject().activeSelf());
    EXPECT_FALSE(burger.machineAnimators[0]->gameObject().activeSelf());
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(k.registry->GetCurrentFoodLevelWithFoodType(FoodType::Burger), 1);

    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    // The new level must also reach the food, so this looks at an item made after the upgrade.
    EXPECT_EQ(burger.producedFoods.back()->gameObject().GetComponent<Food>()->foodLevel, 1);
}

TEST_F(FoodProductionManagerTest, RepairTimerSoundsAndSuppliesRelayToTheMachines) {
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    std::vector<std::int32_t> repaired;
    Engine::Subscription listen =
        FoodProductionMachine::OnMachineReapired.Subscribe([&](std::int32_t type) { repaired.push_back(type); });
    k.registry->EnableRepairTimerUIOnMachine(FoodType::Burger);
    // Showing the timer is what raises the event; the list is checked before the timer is hidden
    // again.
    EXPECT_EQ(repaired, std::vector<std::int32_t>{0});
    EXPECT_TRUE(burger.repairTimerProgressBar->activeSelf());
    k.registry->DisableRepairTimerUIOnMachine(FoodType::Burger);
    EXPECT_FALSE(burger.repairTimerProgressBar->activeSelf());

    k.Button(FoodType::Burger).OnTap();
    // The button press delays the batch, so the sound is checked only after 0.6 seconds.
    k.world->Advance(0.6f);
    EXPECT_TRUE(burger.machineProductionSound->enabled());
    k.registry->DisableAllMachinesSounds();
    EXPECT_FALSE(burger.machineProductionSound->enabled());

    // Type 1 starts below zero and has no running machine, yet it must end at 1, as type 6 does.
    // The top-up is therefore not limited to running machines.
    k.save->allFoodSupplies[1].currentStockLeftCount = -2;
    k.registry->UnlimitedSuppliesActivated();
    EXPECT_EQ(k.save->allFoodSupplies[0].currentStockLeftCount, 30);
    EXPECT_EQ(k.save->allFoodSupplies[1].currentStockLeftCount, 1);
    EXPECT_EQ(k.save->allFoodSupplies[6].currentStockLeftCount, 1);
    EXPECT_EQ(k.save->allFoodSupplies[7].currentStockLeftCount, 0);  // drink tanks are not topped up
}

TEST_F(FoodProductionManagerTest, DuringTheOnboardingOnlyTheTutorialStartsMachines) {
    // Overrides the finished flag that KitchenWorld sets in its constructor, and must come before
    // Launch() so that the scene starts with it.
    k.SetFlag("OnBoardFTUEDone", 0);
    k.Launch();
    // The same starting save runs the burger machine once the onboarding is done; here even type 0
    // has to wait for the explicit unlock.
    for (int type = 0; type < FoodTypeCount; ++type) EXPECT_FALSE(k.registry->CheckMachineUnlockedByIndex(type)) << type;
    k.registry->UnlockFoodProductionMachine(FoodType::Burger, true);
    // Short enough that the build animation is still playing when its state is read.
    k.world->Advance(0.1f);
    EXPECT_TRUE(k.registry->CheckMachineUnlockedByIndex(0));
    EXPECT_TRUE(k.Machine(FoodType::Burger).machineAnimators[0]->IsInState("Build"));
    EXPECT_EQ(DesignEvents("unlock_burgermac"), 1);
}

}  // namespace
}  // namespace Game
