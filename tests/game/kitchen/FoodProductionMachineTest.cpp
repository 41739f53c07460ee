/*
 * Drives the food and drink machines of a simulated restaurant from a prepared save to the cash,
 * items, wear and warnings that come out. The usual path is to edit k.state or set flags, launch,
 * tap a button, let time run, and read the machine, the save and the wallet. Edits to k.state must
 * come before the launch, as the machines start from them; later changes go through k.save or
 * k.Record. Two parameterised suites cover batches and demand, and small doubles play the drink
 * queue and the missions.
 */
#include "engine/testing/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/kitchen/IDrinkMachineQueue.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/missions/IMissions.h"
#include "engine/camera/Camera.h"
#include "game/kitchen/Food.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::KitchenWorld;
using Testing::OrdersDouble;

// One tap and what it must lead to. Each row states full results, so a row that changes one
// condition also proves that the other values stay put.
struct BatchCase {
    const char* name;
    FoodType type;
    std::vector<const char*> flags;
    // Changes the save before the launch; null leaves it as the test prepared it.
    std::function<void(AllSaveDatas&)> edit;
    double batchSeconds;
    // Also the cost written on each food. Rows without a live step expect the wallet to receive
    // the same amount per item.
    double earningPerItem;
    std::int32_t storageAfter;
    double reliabilityAfter;
    // Run once the restaurant is up (boosts); the wallet then pays cashPerItem.
    std::function<void(GameManager&)> live = nullptr;
    double cashPerItem = 0.0;
};

// Lets GoogleTest show a failing row by its name and not as raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class BatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchTest, OneTapMakesABatchOfTheStorage) {
    const BatchCase& c = GetParam();
    KitchenWorld k;
    // Burger is 0 and fries is 1. The next line stocks the fries machine too, so rows of either
    // type start from three in storage.
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 1};
    k.state.allFoodSupplies[1].stockLeftInStorage = 3;
    if (c.edit) c.edit(k.state);
    for (const char* flag : c.flags) k.SetFlag(flag);
    k.Launch();
    if (c.live) c.live(*GameManager::Instance());
    FoodProductionMachine& machine = k.Machine(c.type);
    // Taken after the launch and the boosts, so that only the batch counts towards the difference.
    const double cashBefore = k.wallet->CashCount();

    k.Button(c.type).OnTap();
    const double took = k.RunUntilTrayHolds(c.type, 3);
    k.world->StepFrames(2);

    // One production time for the whole batch, to the frame.
    EXPECT_NEAR(took, c.batchSeconds, 1.5 * KitchenWorld::Frame);
    // Three items are paid. Under double earning the wallet gets 3 * 10 = 30 while each food still
    // carries a cost of 5, which is why the two amounts are separate fields.
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 3 * (c.live ? c.cashPerItem : c.earningPerItem));
    for (const auto& item : machine.producedFoods)
        EXPECT_DOUBLE_EQ(item->gameObject().GetComponent<Food>()->costToMakeThisFood, c.earningPerItem);
    const std::int32_t storage = k.save->allFoodSupplies[static_cast<std::size_t>(c.type)].stockLeftInStorage;
    EXPECT_EQ(storage, c.storageAfter);
    // One prop is shown per stored supply, filled from index 0: a storage of 3 shows the first
    // three, a storage of 0 shows none.
    for (std::size_t prop = 0; prop < machine.rawFoodSuppliesInStorage.size(); ++prop)
        EXPECT_EQ(machine.rawFoodSuppliesInStorage[prop]->activeSelf(), static_cast<std::int32_t>(prop) < storage);
    EXPECT_EQ(k.Record(c.type).reliabilityUpgradeDatas.currentValue, c.reliabilityAfter);
    EXPECT_FALSE(machine.producingFood);
    EXPECT_TRUE(k.Button(c.type).canInteract);
}

void ManagerLevel(AllSaveDatas& s, std::int32_t level) { s.managers.burgerManagerDatas.currentLevel = level; }

// Against the plain burger row of 3 seconds and 5 cash, manager level 1 pays 1.5 times, 7.5, and
// level 3 pays 2.5 times, 12.5. A base time of 0.6 is held up to 1 second. Wear takes one point
// per batch, 20 to 19, where one per item would give 17. It needs the supplies flag and, for
// fries, the mechanic flag as well. Storage falls from 3 to 0 only once the mission tutorial is
// done.
INSTANTIATE_TEST_SUITE_P(
    FoodProductionMachineTest, BatchTest,
    ::testing::Values(
        BatchCase{"Plain", FoodType::Burger, {}, nullptr, 3.0, 5.0, 3, 20.0},
        BatchCase{"StorageUsedAfterTheMissionTutorial", FoodType::Burger, {"MissionFTUEDone"}, nullptr, 3.0, 5.0, 0,
                  20.0},
        BatchCase{"ShortTimeAnimatesAtOneSecond", FoodType::Burger, {},
                  [](AllSaveDatas& s) { s.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.baseValue = 0.6; },
                  1.0, 5.0, 3, 20.0},
        BatchCase{"ManagerLevelOne", FoodType::Burger, {}, [](AllSaveDatas& s) { ManagerLevel(s, 1); }, 3.0, 7.5, 3,
                  20.0},
        BatchCase{"ManagerLevelThree", FoodType::Burger, {}, [](AllSaveDatas& s) { ManagerLevel(s, 3); }, 3.0, 12.5,
                  3, 20.0},
        BatchCase{"BurgerWearsOncePerBatch", FoodType::Burger, {"SuppliesFTUEFinished"}, nullptr, 3.0, 5.0, 3, 19.0},
        BatchCase{"FriesDoNotWearBeforeTheMechanicTutorial", FoodType::Fries, {"SuppliesFTUEFinished"}, nullptr, 3.5,
                  12.0, 3, 20.0},
        BatchCase{"FriesWearAfterIt", FoodType::Fries,
                  {"SuppliesFTUEFinished", "MechanicRepairFTUETriggeredOnBurgerMachine"}, nullptr, 3.5, 12.0, 3,
                  19.0},
        BatchCase{"DoubleSpeedHalvesTheTime", FoodType::Burger, {}, nullptr, 1.5, 5.0, 3, 20.0,
                  [](GameManager& g) { g.Activate2xProductionSpeed(); }, 5.0},
        BatchCase{"DoubleEarningDoublesTheCashNotTheCost", FoodType::Burger, {}, nullptr, 3.0, 5.0, 3, 20.0,
                  [](GameManager& g) { g.Activate2xEarning(); }, 10.0},
        BatchCase{"NoWearWhileMachinesCannotBreak", FoodType::Burger, {"SuppliesFTUEFinished"}, nullptr, 3.0, 5.0, 3,
                  20.0, [](GameManager& g) { g.ActivateNoMachineBreaking(); }, 5.0}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

class FoodProductionMachineTest : public ::testing::Test {
protected:
    // Sets the burger's reliability before the launch and the flag that turns wear on. The
    // listener is added after the launch, so a break raised while the restaurant starts does not
    // appear in raised.
    void LaunchWithReliability(double reliability) {
        k.state.foodMachineDatas.unlockedMachinesIndices = {0, 1};
        k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = reliability;
        k.SetFlag("SuppliesFTUEFinished");
        k.Launch();
        broken = FoodProductionMachine::OnMachineBroken.Subscribe([this](std::int32_t index) { raised.push_back(index); });
    }
    KitchenWorld k;
    std::vector<std::int32_t> raised;
    // Declared after raised, which its handler writes to, so it is destroyed first.
    Engine::Subscription broken;
};

// A reliability of 1 still allows a batch, whose wear brings it to 0. The machine must then report
// the break once, however often it is asked, and again only after a repair.
TEST_F(FoodProductionMachineTest, TheLastPointBreaksTheMachineOnceUntilRepaired) {
    LaunchWithReliability(1.0);
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);  // a started batch finishes
    k.world->StepFrames(30);  // the button and the auto-press check ask again and again

    EXPECT_EQ(raised, std::vector<std::int32_t>{0});
    EXPECT_TRUE(burger.isBroken);
    EXPECT_TRUE(burger.repairTimerProgressBar->activeSelf());
    EXPECT_TRUE(burger.smokeEffect->isPlaying());
    EXPECT_EQ(burger.upgradeArrowGroup->alpha(), 0.0f);
    EXPECT_TRUE(k.Button(FoodType::Burger).redButton->activeSelf());

    // A broken machine never starts.
    k.Button(FoodType::Burger).OnTap();
    k.world->Advance(4.0f);
    // Still the three items of the first batch after 4 seconds, longer than the 3 a batch takes.
    EXPECT_EQ(burger.producedFoods.size(), 3u);

    // The value is restored before the call. A record still at 0 would count as broken at the next
    // check.
    k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue = 20.0;
    k.registry->MachineRepaired(FoodType::Burger);
    EXPECT_FALSE(burger.isBroken);
    EXPECT_FALSE(burger.repairTimerProgressBar->activeSelf());
    EXPECT_TRUE(k.Button(FoodType::Burger).greenButton->activeSelf());
    // The second break is reported again, so the repair has also reset the once-only report.
    k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue = 0.0;
    burger.CheckForMachineReliability();
    EXPECT_EQ(raised, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(FoodProductionMachineTest, ABrokenMachineTapOpensTheRepairPanelUnlessTheMechanicIsBusy) {
    LaunchWithReliability(0.0);
    // The scene's floating messages.
    ASSERT_NE(NotEnoughMoneyPopUpManager::Instance(), nullptr);
    NotEnoughMoneyPopUpManager& popup = *NotEnoughMoneyPopUpManager::Instance();
    auto* repair = MachineRepairManager::Instance();
    ASSERT_NE(repair, nullptr);
    int shown = 0;
    // Puts itself back on each call, so every opening is counted even if the hook is used up by
    // running once. It refers to itself by reference and therefore has to stay in scope while the
    // panel can open.
    std::function<void()> count = [&] {
        ++shown;
        repair->AfterShowingBrokenUIFTUE = count;
    };
    repair->AfterShowingBrokenUIFTUE = count;

    // A tap on the machine and a press of its button both lead to the panel, hence two openings.
    k.Machine(FoodType::Burger).OnTap();
    k.Button(FoodType::Burger).ButtonTapped();
    EXPECT_EQ(shown, 2);

    // The mechanic is at the fries machine, so the burger tap shows the message and leaves the
    // panel closed.
    k.save->mechanicDatas.repairing = true;
    k.save->mechanicDatas.foodType = FoodType::Fries;
    k.Machine(FoodType::Burger).OnTap();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(popup.notEnoughMoneyText->text(), "Mechanic Is Busy!");

    k.save->mechanicDatas.foodType = FoodType::Burger;  // the repair is this machine's
    k.Button(FoodType::Burger).ButtonTapped();
    EXPECT_EQ(shown, 3);
    // None of these presses may start a batch on the broken machine.
    EXPECT_EQ(k.Machine(FoodType::Burger).producedFoods.size(), 0u);
}

// The limit lies between 0.5 and 1: a machine at 1 can still cook one batch, a machine at 0.5 is
// broken from the start. Wear in whole points would otherwise step over an exact test for zero.
TEST_F(FoodProductionMachineTest, HalfAPointCountsAsBroken) {
    LaunchWithReliability(0.5);
    EXPECT_TRUE(k.Machine(FoodType::Burger).isBroken);
    EXPECT_EQ(raised.size(), 0u);  // raised at start, before this test listened
    EXPECT_FALSE(k.Machine(FoodType::Burger).CheckForMachineReliability());
}

// Two batches of three fill the same three places twice: item 3 goes back to position 0 and item 5
// to position 2, sharing the parents of items 0 and 2.
TEST_F(FoodProductionMachineTest, TheTrayCyclesOverAllButItsLastPosition) {
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    for (int batch = 0; batch < 2; ++batch) {
        k.Button(FoodType::Burger).OnTap();
        ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
        k.world->StepFrames(2);
    }
    ASSERT_EQ(burger.producedFoods.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(burger.producedFoods[i]->parent(), burger.foodPositionsInBin[i % 3].Get()) << i;
}

// Orders and finished items for the three channels, in the order drone, drive-thru, dining,
// followed by the number still to be made.
struct DemandCase {
    std::int32_t drone, driveThru, dining;
    std::int32_t inDrone, inDriveThru, inDining;
    std::int32_t demand;
};

void PrintTo(const DemandCase& c, std::ostream* os) {
    *os << "orders " << c.drone << "/" << c.driveThru << "/" << c.dining << ", items " << c.inDrone << "/"
        << c.inDriveThru << "/" << c.inDining;
}

class DemandTest : public ::testing::TestWithParam<DemandCase> {};

// Demand is worked out channel by channel, and items left over in one pass on to the next. For
// 2/0/3 orders and 4/0/0 items, the drone keeps 2 and has 2 spare, the drive-thru needs none, and
// dining is left with 3 - 2 = 1.
TEST_P(DemandTest, SurplusCoversTheNextChannel) {
    const DemandCase& c = GetParam();
    KitchenWorld k;
    k.Launch();
    auto& orders = k.world->CreateGameObject("Orders").AddComponent<OrdersDouble>();
    orders.drone = c.drone;
    orders.driveThru = c.driveThru;
    orders.dining = c.dining;
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    orders.ServeAs(burger);
    // The array index is the area number stored on each food: 0 drone, 1 drive-thru, 2 dining.
    const std::int32_t areas[3] = {c.inDrone, c.inDriveThru, c.inDining};
    for (std::int32_t area = 0; area < 3; ++area)
        for (std::int32_t n = 0; n < areas[area]; ++n) {
            // No type is set here; the demand below counts these foods as burgers by their
            // default.
            auto& food = k.world->CreateGameObject("Burger").AddComponent<Food>();
            food.foodInWhichAreaIndex = area;
        }
    // Lets the new foods register, since the demand counts registered items.
    k.world->StepFrame();

    burger.UpdateOrdersUI();
    EXPECT_EQ(burger.requiredItemsCount, c.demand);
    EXPECT_EQ(burger.ordersCanvas->activeSelf(), c.demand > 0);
    // At zero the badge is hidden, so its text and icon are not checked.
    if (c.demand > 0) {
        EXPECT_EQ(burger.orderCountText->text(), std::to_string(c.demand));
        EXPECT_EQ(burger.orderFoodIcon->sprite(), "BurgerIconL0");
    }
}

// The last row tells this rule from a plain total: 3 orders against 5 items would give 0, but
// dining's surplus cannot go back to the drone, so 3 remain. In the fourth row the drone's 3 items
// cover both drive-thru orders and then one of the two for dining.
INSTANTIATE_TEST_SUITE_P(FoodProductionMachineTest, DemandTest,
                         ::testing::Values(DemandCase{2, 0, 3, 4, 0, 0, 1},  // two spare drone items feed dining
                                           DemandCase{0, 0, 0, 0, 0, 0, 0},  // no badge
                                           DemandCase{1, 2, 2, 0, 0, 0, 5},
                                           DemandCase{0, 2, 2, 3, 0, 0, 1},  // drone surplus to drive-thru
                                           DemandCase{0, 0, 2, 0, 4, 0, 0},  // drive-thru surplus to dining
                                           DemandCase{3, 0, 0, 0, 0, 5, 3}));  // dining items cover nothing earlier

// The tutorial hand points at a machine's button only when all six hold; each
// row takes one away.
TEST_F(FoodProductionMachineTest, TheHandShowsOnlyWhenAllSixConditionsHold) {
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    // The machine keeps its manager under a more general type, and this cast is not checked at run
    // time. The test relies on the kitchen having put a ManagerCharacter there.
    auto* manager = static_cast<ManagerCharacter*>(burger.managerCharacter.Get());
    ASSERT_NE(manager, nullptr);
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"all six hold", [] {}},
        {"no demand badge", [&] { burger.ordersCanvas->SetActive(false); }},
        {"a batch in production", [&] { burger.producingFood = true; }},
        {"broken", [&] { burger.isBroken = true; }},
        {"no supply", [&] { burger.hasSupply = false; }},
        {"its manager hired", [&] { manager->isHired = true; }},
        {"temporary automatic production", [&] { burger.foodProductionMachineButton->MakeButtonAutomatic(true); }},
    };
    // Everything is set back to the good state before each row spoils one thing. Otherwise a row
    // would inherit the damage of the one before, and its own condition would go untested.
    for (const Case& c : cases) {
        burger.ordersCanvas->SetActive(true);
        burger.producingFood = false;
        burger.isBroken = false;
        burger.hasSupply = true;
        manager->isHired = false;
        burger.foodProductionMachineButton->MakeButtonAutomatic(false);
        c.spoil();
        // Only the row with exactly this name expects true, so the text must match the first row
        // above. The std::string makes it a comparison of characters and not of pointers.
        EXPECT_EQ(burger.CanShowHandOnButton(), std::string(c.name) == "all six hold") << c.name;
    }
}

// While the onboarding flag is 0, the update must leave before it counts anything, not just hide
// the badge.
TEST_F(FoodProductionMachineTest, TheBadgeWaitsForTheOnboarding) {
    k.SetFlag("OnBoardFTUEDone", 0);
    k.Launch();
    k.registry->UnlockFoodProductionMachine(FoodType::Burger, true);
    k.world->StepFrame();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    // A value no count would give here. Finding 7 again afterwards shows that the demand was not
    // recomputed.
    burger.requiredItemsCount = 7;
    burger.UpdateOrdersUI();
    EXPECT_EQ(burger.requiredItemsCount, 7);
    EXPECT_FALSE(burger.ordersCanvas->activeSelf());
}

// Volume falls in a straight line from 0.5 at size 3 to 0 at size 16.5. Halfway, (16.5 - 9.75) /
// 13.5 = 0.5 gives 0.5 * 0.5 = 0.25. Outside that range the end values hold, so the volume never
// goes negative or above 0.5.
TEST_F(FoodProductionMachineTest, VolumeFollowsTheZoom) {
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(3.0f), 0.5f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(9.75f), 0.25f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(16.5f), 0.0f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(FoodProductionMachine::ProductionVolumeForZoom(40.0f), 0.0f);
}

TEST_F(FoodProductionMachineTest, ADamagedSaveIsClampedWithOneLineEach) {
    // Created before the launch, because the values are checked while the restaurant loads and
    // starts.
    Engine::Testing::LogCapture log;
    k.state.allFoodSupplies[0].stockLeftInStorage = 7;
    k.state.foodMachineDatas.burgerMachineDatas.machineLevel = 4;
    // Machine 0 is listed twice and 12 is no known machine, so only the burger may remain
    // available.
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 0, 12};
    k.state.managers.burgerManagerDatas.currentLevel = 9;
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);

    // The storage count is corrected in the save itself. The level is limited only on the machine,
    // to 2, the last animator; the stored record keeps its 4.
    EXPECT_EQ(k.save->allFoodSupplies[0].stockLeftInStorage, 3);
    EXPECT_EQ(burger.machineLevel, 2);
    EXPECT_TRUE(burger.machineAnimators[2]->gameObject().activeSelf());
    EXPECT_FALSE(burger.machineAnimators[0]->gameObject().activeSelf());
    EXPECT_EQ(k.Record(FoodType::Burger).machineLevel, 4);  // the record is kept
    EXPECT_EQ(k.registry->availableFoodProductionMachines, std::vector<FoodType>{FoodType::Burger});

    const double cashBefore = k.wallet->CashCount();
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    // 3 items at the base 5 make 15.
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 15.0);  // no multiplier for level 9: 1
    for (const auto& item : burger.producedFoods)
        EXPECT_EQ(item->gameObject().GetComponent<Food>()->foodLevel, 2);

    // Counted after a whole batch, so a warning repeated for each item or each use of the manager
    // level would push the count above one.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "storage 7"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "stored level 4"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "listed twice"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "machine 12"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "manager level 9"), 1u);
}

// The queue of a drink machine, with a customer the test sends to the cup.
class DrinkQueueDouble : public Engine::Component, public IDrinkMachineQueue {
public:
    Engine::Ref<Engine::GameObject> cup;
    int handOvers = 0;
    // Null stands for an empty queue, which is what allows the next drink to be dispensed.
    Engine::GameObject* drink() const override { return cup.Get(); }
    void SetDrink(Engine::GameObject* drink) override { cup = drink; }
    void GiveOrderToCustomer() override { ++handOvers; }
    Engine::Event<>& OnGiveOrder() override { return onGive; }
    // The cup is cleared before the event goes out. Listeners ask the queue for its drink, and
    // with the old cup still there they would find it occupied and leave the button off.
    void CustomerTakes() {
        cup = nullptr;
        onGive.Invoke();
    }
    Engine::Event<> onGive;
};

// Follows two drinks from tank to customer. A drink is made without a tap, but is handed out only
// on a tap and only while the queue holds no cup. Cash is paid on dispensing, 2700 each time.
TEST_F(FoodProductionMachineTest, ADrinkWaitsForAnEmptyQueueAndATap) {
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 7};
    k.state.allFoodSupplies[7].currentStockLeftCount = 2;
    // Loading and starting are separate here so that the queue is attached in between: the machine
    // begins its first drink on starting.
    k.Load();
    auto& queue = k.world->CreateGameObject("SodaQueue").AddComponent<DrinkQueueDouble>();
    k.Machine(FoodType::Soda).drinkMachineQueue =
        Engine::Ref<IDrinkMachineQueue>(static_cast<IDrinkMachineQueue*>(&queue));
    k.Start();
    FoodProductionMachine& soda = k.Machine(FoodType::Soda);
    FoodProductionMachineButton& button = k.Button(FoodType::Soda);
    // A reference into the save, so later reads see the machine's withdrawals and the write
    // further down refills the tank.
    auto& tank = k.save->allFoodSupplies[7].currentStockLeftCount;
    EXPECT_EQ(tank, 1);  // the first drink started with the machine
    EXPECT_FALSE(button.canInteract);

    // Long enough for one drink to be made; it then waits with the button on.
    k.world->Advance(3.1f);
    EXPECT_TRUE(soda.readyToDispence());
    EXPECT_TRUE(button.canInteract);
    EXPECT_TRUE(button.greenButton->activeSelf());

    const double cashBefore = k.wallet->CashCount();
    button.OnTap();
    // Gives the dispensing time to end; only then are the cup, the cash and the hand-over checked.
    k.world->Advance(0.6f);
    ASSERT_NE(queue.cup.Get(), nullptr);
    Engine::GameObject& cup = *queue.cup;
    EXPECT_TRUE(cup.activeSelf());
    EXPECT_EQ(cup.transform().localScale(), (Engine::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(cup.GetComponent<Food>()->foodType, FoodType::Soda);
    EXPECT_DOUBLE_EQ(cup.GetComponent<Food>()->costToMakeThisFood, 2700.0);
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 2700.0);
    EXPECT_EQ(queue.handOvers, 1);
    EXPECT_EQ(tank, 0);  // the second drink started at once

    // Ready while the first cup still waits: no button, and a press makes nothing.
    k.world->Advance(3.1f);
    EXPECT_TRUE(soda.readyToDispence());
    EXPECT_FALSE(button.canInteract);
    // Calls the handler directly although the button is off, so the machine itself has to refuse
    // and not rely on canInteract.
    button.ButtonTapped();
    k.world->Advance(1.0f);
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 2700.0);

    queue.CustomerTakes();
    // Checked with no frame in between: the queue's event is what turns the button back on.
    EXPECT_TRUE(button.canInteract);
    button.OnTap();
    k.world->Advance(0.6f);
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 5400.0);
    EXPECT_FALSE(soda.producingFood);  // the tank is empty

    // Broken and repaired with no drink ready: the button stays off.
    queue.CustomerTakes();
    k.Record(FoodType::Soda).reliabilityUpgradeDatas.currentValue = 0.0;
    // The check reports the machine as unusable and marks it broken, which the repair below then
    // undoes.
    EXPECT_FALSE(soda.CheckForMachineReliability());
    k.Record(FoodType::Soda).reliabilityUpgradeDatas.currentValue = 20.0;
    k.registry->MachineRepaired(FoodType::Soda);
    EXPECT_FALSE(button.canInteract);
    // Both presses come with no drink ready. They must be forgotten, or the next drink would go
    // out by itself when it is done.
    button.OnTap();
    button.ButtonTapped();
    tank = 1;
    // Started by hand, since refilling the tank through the save does not tell the machine.
    soda.ProduceDrink();
    k.world->Advance(4.0f);
    EXPECT_TRUE(soda.readyToDispence());  // made and waiting, not dispensed by a stale press
    EXPECT_DOUBLE_EQ(k.wallet->CashCount() - cashBefore, 5400.0);
}

// A mission that leaves its list when its target is met, as mission kinds do.
class MissionDouble : public Engine::Component, public IMissions {
public:
    // Must be set before the target is reached, as it is then used without a null check.
    FoodProductionMachine::MissionList* list = nullptr;
    std::int32_t progress = 0;
    std::int32_t target = 1;
    MissionDatas* GetMissionDatas() override { return nullptr; }
    void ActivateMission() override {}
    void UpdateMissionProgress(std::int32_t value) override {
        progress += value;
        if (progress < target) return;
        // The list holds interface pointers, so this is converted to IMissions before it is
        // compared. Erasing happens inside the machine's own call, which makes its walk over the
        // list the thing under test.
        auto self = std::find_if(list->begin(), list->end(), [this](const auto& m) { return m.Get() == this; });
        if (self != list->end()) list->erase(self);
    }
    bool CheckMissionActive() override { return true; }
    void ShowInfo() override {}
    void OnMissionStart() override {}
    void OnMissionComplete() override {}
    std::string GetMissionIcon() override { return {}; }
};

// The first mission leaves on the second item and the next entry moves into its slot. A loop that
// simply went on to the next index would skip the second mission there and leave it at 2, not 3.
TEST_F(FoodProductionMachineTest, EachItemCountsForEveryWaitingMissionEvenOneThatCompletes) {
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    auto& first = k.world->CreateGameObject("First").AddComponent<MissionDouble>();
    auto& second = k.world->CreateGameObject("Second").AddComponent<MissionDouble>();
    first.target = 2;
    second.target = 10;
    for (MissionDouble* mission : {&first, &second}) {
        mission->list = &burger.produceFoodMissions;
        burger.produceFoodMissions.emplace_back(static_cast<IMissions*>(mission));
    }
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    EXPECT_EQ(first.progress, 2);  // left the list at its target
    EXPECT_EQ(second.progress, 3);
    // The restaurant's own burger mission may wait in the list too.
    std::size_t doubles = 0;
    // Counts only the two doubles, by address, each match adding 1.
    for (const auto& mission : burger.produceFoodMissions)
        doubles += mission.Get() == static_cast<IMissions*>(&second) || mission.Get() == static_cast<IMissions*>(&first);
    EXPECT_EQ(doubles, 1u);
}

// One frame after each zoom change is enough for the volume to follow. No batch is started, so the
// update does not depend on production.
TEST_F(FoodProductionMachineTest, TheProductionSoundFollowsTheCameraEveryFrame) {
    k.Launch();
    Engine::Camera* camera = Engine::Camera::main(*k.world);
    ASSERT_NE(camera, nullptr);
    Engine::AudioSource& sound = *k.Machine(FoodType::Burger).machineProductionSound;
    for (auto [size, volume] : {std::pair{3.0f, 0.5f}, {9.75f, 0.25f}, {16.5f, 0.0f}}) {
        camera->SetOrthographicSize(size);
        k.world->StepFrame();
        EXPECT_FLOAT_EQ(sound.volume(), volume) << size;
    }
}

}  // namespace
}  // namespace Game
