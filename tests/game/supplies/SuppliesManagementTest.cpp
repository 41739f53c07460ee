/*
 * Checks how the kitchen's supplies are offered, paid for and renewed: the offer prices, the
 * supplies page with its rows and cooldown, the tutorials' switches and the reading of a damaged
 * save. Two parameterised suites try the price and time arithmetic without a world. The other
 * tests fill a SuppliesWorld's `state` and flags, launch it, then act through the manager, the
 * rows or the page's buttons. What goes into `state` has to be there before the launch, since the
 * game starts from it; later changes go to Record().
 */
#include "engine/testing/LogCapture.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/supplies/SuppliesInFlight.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/game/supplies/SuppliesWorld.h"
#include "tests/support/CountingMission.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::SuppliesWorld;

// Adds one for each accepted event with exactly this id, as the comparison's bool counts as 0 or
// 1. Callers expect 1, so a purchase reported twice fails just like one not reported.
int DesignEvents(Engine::World& world, const std::string& id) {
    int count = 0;
    for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(world)) count += e.eventId == id;
    return count;
}

// Moves the world's own clock time back by the given seconds and writes it in the text form used
// for the purchase time. Negative seconds give a time ahead: -3600.0 lies an hour in the future.
// The product is cut to whole ticks.
std::string SecondsAgo(Engine::World& world, double seconds) {
    const Engine::DateTime now = world.clock().Now();
    return Engine::TextFormat::FormatRoundTrip(
        now.AddTicks(-static_cast<std::int64_t>(seconds * static_cast<double>(Engine::TimeSpan::TicksPerSecond))));
}

// A price before the renewal and the one expected after it.
struct PriceCase {
    std::int32_t previous;
    std::int32_t expected;
};

class OfferPriceTest : public ::testing::TestWithParam<PriceCase> {};

// Fills four offers with a count of 7 and the same price, then renews them. The first three take
// their counts from OfferCounts, and previousPrice moves along with price, so the next renewal
// builds on the new price. The fourth is emptied down to its index 3.
TEST_P(OfferPriceTest, NewOffersAreTwentyThirtyAndFortyAtFivePercentMoreInSinglePrecision) {
    FoodSupplies record;
    for (int i = 0; i < 4; ++i) record.supplies.push_back(Supply{7, GetParam().previous, i, GetParam().previous});
    SuppliesManagementManager::RandomizeFoodSupplyCountAndPrice(record);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record.supplies[i].supplyCount, SuppliesManagementManager::OfferCounts[i]);
        EXPECT_EQ(record.supplies[i].price, GetParam().expected);
        EXPECT_EQ(record.supplies[i].previousPrice, GetParam().expected);
    }
    EXPECT_EQ(record.supplies[3], (Supply{0, 0, 3, 0}));
}

// The results fit a multiplication by 1.05f with the fraction cut off. That float lies slightly
// below 1.05, so 100 comes out just under 105 and gives 104, while 20 and 1000 round to exactly 21
// and 1050. 19 makes 19.95 and stays 19. Case names are built from the previous price, so a price
// may appear only once here.
INSTANTIATE_TEST_SUITE_P(SuppliesManagementTest, OfferPriceTest,
                         ::testing::Values(PriceCase{100, 104}, PriceCase{20, 21}, PriceCase{1000, 1050},
                                           PriceCase{19, 19}, PriceCase{0, 0}),
                         [](const auto& info) { return "From" + std::to_string(info.param.previous); });

// Remaining seconds and the text the cooldown shows for them.
struct TimeCase {
    double seconds;
    const char* text;
};

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, HoursMinutesOrPlainSeconds) {
    EXPECT_EQ(SuppliesManagementTimerUIElementsContainer::FormatTime(GetParam().seconds), GetParam().text);
}

// Below a minute the text is the bare whole second, so 7.9 gives 7. From exactly 60 it is minutes
// and seconds in two digits, with hours in front when needed: 3725 is 1 * 3600 + 2 * 60 + 5.
// Negative time reads as 0. Names use the case index because a test name cannot hold a dot or a
// minus sign.
INSTANTIATE_TEST_SUITE_P(SuppliesManagementTest, FormatTimeTest,
                         ::testing::Values(TimeCase{90.0, "01:30"}, TimeCase{59.0, "59"}, TimeCase{7.9, "7"},
                                           TimeCase{3725.0, "01:02:05"}, TimeCase{60.0, "01:00"}, TimeCase{0.0, "0"},
                                           TimeCase{-3.0, "0"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Calls OrderComplete directly, so no truck has to drive. One delivery must reach the stock, the
// purchase total, the missions of both the manager and the machine, the offers and the stored
// save.
TEST(SuppliesManagementTest, ADeliveryCreditsTheStackCountsForMissionsAndRenewsTheOffers) {
    SuppliesWorld s;
    // A price of 100 makes the renewal visible as 104, the same step as in the price cases.
    for (Supply& offer : s.state.allFoodSupplies[0].supplies) offer.previousPrice = offer.price = 100;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    auto& mission = s.world->CreateGameObject("Mission").AddComponent<TestSupport::CountingMission>();
    s.manager->totalSuppliesMissions.emplace_back(static_cast<IMissions*>(&mission));
    auto& machineMission = s.world->CreateGameObject("MachineMission").AddComponent<TestSupport::CountingMission>();
    s.Machine(FoodType::Burger).purchaseSuppliesMissions.emplace_back(static_cast<IMissions*>(&machineMission));
    Engine::Testing::LogCapture log;
    s.manager->OrderComplete(0, 30);
    EXPECT_TRUE(log.Contains("Order Complete supplyIndex=0 supplyCount=30"));
    // 30 at the start plus the 30 delivered.
    EXPECT_EQ(s.Count(), 60);
    EXPECT_EQ(s.save->totalOfSuppliesPurchased, 30);
    EXPECT_EQ(mission.progress, 30);
    EXPECT_EQ(machineMission.progress, 30);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.Record().supplies[i].supplyCount, SuppliesManagementManager::OfferCounts[i]);
        EXPECT_EQ(s.Record().supplies[i].price, 104);
    }
    // Read back from the stored text, not from memory: the delivery must have written the save, as
    // the test does not ask for one.
    AllSaveDatas saved;
    ASSERT_TRUE(Engine::Json::FromJson(s.world->prefs().GetString(SaveDatasManager::GameSaveKey), saved).Ok());
    EXPECT_EQ(saved.allFoodSupplies[0].currentStockLeftCount, 60);
}

// Fills one row by hand with made-up offers. The name is put in capitals, and the price per piece
// is cut to a whole number: 100 / 30 gives 3 and 80 / 40 gives 2.
TEST(SuppliesManagementTest, ARowShowsTheLoadItsPriceAndThePricePerPiece) {
    SuppliesWorld s;
    s.LaunchSupplies();
    SupplierUIElementsContainer& row = s.Row(0);
    row.UpdateUIElements(4, Supply{30, 100, 0, 100}, "PizzaIconL0", "Pizza");
    EXPECT_EQ(row.foodQuantityText->text(), "30 PIZZA");
    EXPECT_EQ(row.costText->text(), "100");
    EXPECT_EQ(row.perPiecePriceText->text(), "Per piece price: $3");
    row.UpdateUIElements(0, Supply{40, 80, 0, 80}, "BurgerIconL0", "Burger");
    EXPECT_EQ(row.perPiecePriceText->text(), "Per piece price: $2");
    // A load of nothing has no price per piece and must show 0.
    row.UpdateUIElements(0, Supply{0, 80, 0, 80}, "BurgerIconL0", "Burger");
    EXPECT_EQ(row.perPiecePriceText->text(), "Per piece price: $0");
}

// The offers start at 40, 60 and 80 for loads of 20, 30 and 40. Cash of 70 therefore pays for row
// 1 but not for row 2.
TEST(SuppliesManagementTest, ThePageShowsTheCountTheOffersAndTheirButtons) {
    SuppliesWorld s;
    s.state.economyDatas.cash = 70.0;
    s.LaunchSupplies();
    s.manager->OpenSupplyManagementUI(0);
    s.world->StepFrame();
    EXPECT_EQ(s.Panel().foodSupplyTitleAndSuppliesLeftText->text(), "Supplies left: 30");
    EXPECT_EQ(s.Row(1).foodQuantityText->text(), "30 BURGER");
    EXPECT_EQ(s.Row(1).foodIconImage->sprite(), "BurgerIconL1");
    EXPECT_EQ(s.Panel().mainBanner->sprite(), "BurgerIconL0");
    EXPECT_TRUE(s.Row(1).buyButton->interactable());   // 60
    EXPECT_FALSE(s.Row(2).buyButton->interactable());  // 80
    // 70 + 20 covers the 80, and the button must follow while the page stays open.
    s.wallet->IncreaseCash(20.0);
    EXPECT_TRUE(s.Row(2).buyButton->interactable());
    EXPECT_FALSE(s.Cooldown().gameObject().activeSelf());
    // Gems and the video alternate from one opening to the next.
    const bool gemsFirst = s.Row(0).acceptWithDiamondButton->gameObject().activeSelf();
    // Exactly one of the two shows. Which comes first is left open, so the test remembers it and
    // expects the opposite after reopening.
    EXPECT_NE(gemsFirst, s.Row(0).acceptWithADButton->gameObject().activeSelf());
    s.Panel().closeButton->onClick.Invoke();
    // Gives the panel time to close before it is opened again.
    s.world->Advance(0.3f);
    s.manager->OpenSupplyManagementUI(0);
    EXPECT_NE(gemsFirst, s.Row(0).acceptWithDiamondButton->gameObject().activeSelf());
}

// The cooldown lasts 120 seconds, so a purchase made 200 seconds ago is over. Opening the page
// must be enough to end it: the flag and the stored time are cleared and the offers show.
TEST(SuppliesManagementTest, ACooldownThatRanOutWhileClosedEndsWhenItsPageShows) {
    SuppliesWorld s;
    s.LaunchSupplies();
    s.Record().supplyCollected = true;
    s.Record().supplyCollectedDateTime = SecondsAgo(*s.world, 200.0);
    s.manager->OpenSupplyManagementUI(0);
    EXPECT_FALSE(s.Record().supplyCollected);
    EXPECT_TRUE(s.Record().supplyCollectedDateTime.empty());
    EXPECT_FALSE(s.Cooldown().gameObject().activeSelf());
    EXPECT_TRUE(s.Row(0).gameObject().activeSelf());

    // One still cooling shows its time left; the offers stay hidden.
    s.Record().supplyCollected = true;
    // 120 - 30 leaves 90 seconds, shown as 01:30.
    s.Record().supplyCollectedDateTime = SecondsAgo(*s.world, 30.0);
    s.manager->OpenSupplyManagementUI(0);
    EXPECT_TRUE(s.Cooldown().gameObject().activeInHierarchy());
    EXPECT_FALSE(s.Row(0).gameObject().activeSelf());
    EXPECT_EQ(s.Cooldown().timerText->text(), "01:30");
    // It counts on while shown and ends by itself.
    s.world->Advance(88.5f);
    // 90 - 88.5 leaves 1.5, cut to 1. The next 1.7 seconds pass the end.
    EXPECT_EQ(s.Cooldown().timerText->text(), "1");
    s.world->Advance(1.7f);
    EXPECT_FALSE(s.Record().supplyCollected);
    EXPECT_TRUE(s.Row(0).gameObject().activeSelf());
}

// A stored time one hour ahead, as after the device clock was set back, would make the elapsed
// time negative. It is taken as 0 instead, so the wait is the full 120 seconds and not an hour
// more.
TEST(SuppliesManagementTest, APurchaseTimeAheadOfTheClockCountsAsNoTimeAndClosingAllPanelsClosesThisOne) {
    SuppliesWorld s;
    s.LaunchSupplies();
    s.Record().supplyCollected = true;
    s.Record().supplyCollectedDateTime = SecondsAgo(*s.world, -3600.0);
    s.manager->OpenSupplyManagementUI(0);
    EXPECT_EQ(s.Record().elapsedCoolDownTime, 0.0f);
    EXPECT_EQ(s.Cooldown().timerText->text(), "02:00");
    EXPECT_EQ(s.SupplyPanelShowing(), 0);
    GlobalVariablesContainer::Instance()->CloseAllPanels();
    s.world->Advance(0.3f);
    // SupplyPanelShowing gives the index of the page on show, or -1 for none.
    EXPECT_EQ(s.SupplyPanelShowing(), -1);
}

// Buys the load of 40 for 80 cash, which starts both the truck and the cooldown. Until the truck
// is free the cooldown shows without its skip buttons, since a skip would bring back offers that
// the busy truck could not deliver.
TEST(SuppliesManagementTest, TheSkipsHideWhileTheTruckIsOutAndTheGemSkipTakesThree) {
    SuppliesWorld s;
    s.state.economyDatas.cash = 1000.0;
    s.state.economyDatas.gems = 5;
    s.LaunchSupplies();
    s.manager->OpenSupplyManagementUI(0);
    s.world->StepFrame();
    s.Row(2).buyButton->onClick.Invoke();
    EXPECT_EQ(s.wallet->CashCount(), 920.0);
    EXPECT_TRUE(s.Truck().isBusy);
    EXPECT_TRUE(s.Cooldown().gameObject().activeInHierarchy());
    EXPECT_FALSE(s.Row(2).gameObject().activeSelf());
    EXPECT_FALSE(s.Cooldown().gemsButton->gameObject().activeSelf());
    EXPECT_FALSE(s.Cooldown().adButton->gameObject().activeSelf());
    // The truck is free within 30 seconds, so some of the 120 second cooldown is left to skip.
    ASSERT_TRUE(s.RunUntil([&] { return !s.Truck().isBusy; }, 30.0));
    EXPECT_TRUE(s.Cooldown().gemsButton->gameObject().activeSelf());
    EXPECT_TRUE(s.Cooldown().adButton->gameObject().activeSelf());
    EXPECT_TRUE(s.Cooldown().gemsButton->interactable());

    // Three of the five gems go, the cooldown ends and the offers are back at once.
    s.Cooldown().gemsButton->onClick.Invoke();
    EXPECT_EQ(s.wallet->GemsCount(), 2);
    EXPECT_FALSE(s.Record().supplyCollected);
    EXPECT_TRUE(s.Row(2).gameObject().activeSelf());
}

// Replaces the ad call with one that answers at once. The handler is called directly because the
// video button shows only on every other opening.
TEST(SuppliesManagementTest, WithoutAVideoNothingIsBoughtAndAWatchedOneSendsTheTruck) {
    SuppliesWorld s;
    s.LaunchSupplies();
    const TestSupport::FloatingMessages messages(*s.world);
    s.manager->OpenSupplyManagementUI(0);
    SupplierUIElementsContainer& row = s.Row(0);
    row.showRewardAd = [](std::function<void(bool)> answer) { answer(false); };
    row.AcceptWithADButtonClicked();
    // A failed video leaves everything as it was: no truck and no cooldown, only a message.
    EXPECT_EQ(messages.Shown(), "AD Not Available!");
    EXPECT_FALSE(s.Truck().isBusy);
    EXPECT_FALSE(s.Record().supplyCollected);

    row.showRewardAd = [](std::function<void(bool)> answer) { answer(true); };
    row.AcceptWithADButtonClicked();
    EXPECT_TRUE(s.Truck().isBusy);
    // Row 0 is the load of 20, and the video alone pays for it.
    EXPECT_EQ(s.Truck().containSupplyCount, 20);
    EXPECT_EQ(DesignEvents(*s.world, "rv:supplies_burger"), 1);
}

// Row 1 is the load of 30 and costs 10 of the 20 gems. The handler is called directly, as the gem
// button may be the hidden one on this opening.
TEST(SuppliesManagementTest, GemPurchasesNameTheMachine) {
    SuppliesWorld s;
    s.state.economyDatas.gems = 20;
    s.LaunchSupplies();
    s.manager->OpenSupplyManagementUI(0);
    s.Row(1).AcceptWirhDiamondButtonClicked();
    EXPECT_EQ(s.wallet->GemsCount(), 10);
    EXPECT_EQ(s.Truck().containSupplyCount, 30);
    EXPECT_EQ(DesignEvents(*s.world, "gems:supplies_burger"), 1);
    // The event name is the prefix followed by a name looked up by machine index, so it can be
    // checked for other machines without opening their pages.
    EXPECT_EQ(SupplierUIElementsContainer::SupplyEventName("gems:", 9), "gems:supplies_milkshake");
    EXPECT_EQ(SupplierUIElementsContainer::SupplyEventName("rv:", 0), "rv:supplies_burger");
}

// The unlocked indices have gaps, so the arrows must step through the list and not add 1 to the
// index. From 0 the right arrow gives 2, 7 and then wraps to 0; the left one wraps first and gives
// 7, 2, 0.
TEST(SuppliesManagementTest, TheArrowsPageOverTheUnlockedMachinesWithWrap) {
    SuppliesWorld s;
    s.state.foodMachineDatas.unlockedMachinesIndices = {0, 2, 7};
    s.LaunchSupplies();
    s.manager->OpenSupplyManagementUI(0);
    std::vector<std::int32_t> right, left;
    for (int i = 0; i < 3; ++i) {
        s.Panel().rightArrowButton->onClick.Invoke();
        right.push_back(s.Panel().currentSupplyIndexShowing);
    }
    for (int i = 0; i < 3; ++i) {
        s.Panel().leftArrowButton->onClick.Invoke();
        left.push_back(s.Panel().currentSupplyIndexShowing);
    }
    EXPECT_EQ(right, (std::vector<std::int32_t>{2, 7, 0}));
    EXPECT_EQ(left, (std::vector<std::int32_t>{7, 2, 0}));
    // A drink page shows its offers like a food page.
    s.Panel().ShowSuppliesManagementUI(7);
    EXPECT_TRUE(s.Row(0).gameObject().activeSelf());
}

TEST(SuppliesManagementTest, TheSchedulerMayOfferEveryFreeStackButNoneWhoseTruckIsOut) {
    SuppliesWorld s;
    s.LaunchSupplies();
    // The launch brought out only the burger's supply system; the rest are switched on by hand.
    for (std::int32_t i = 0; i < SuppliesManagementManager::FoodStackCount; ++i)
        s.manager->EnableSupplySystemByMachineIndex(i);
    s.world->StepFrames(2);
    EXPECT_EQ(s.manager->GetEligebleStackForUnlimitedSupplyRV(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(s.manager->CallSupplyTruck(3, 20));
    s.manager->ActivateUnlimtedSupplies(5);
    // Index 3 drops out because its truck is out, index 5 because it is already in unlimited mode.
    EXPECT_EQ(s.manager->GetEligebleStackForUnlimitedSupplyRV(), (std::vector<std::int32_t>{0, 1, 2, 4, 6}));
}

// Stack 0 comes with the launch and stack 1 is enabled here, while stack 2 stays out of the scene.
// The call by index changes one stack's button; the call for all also shows the unlimited offer,
// except where a truck is out or the stack is absent.
TEST(SuppliesManagementTest, TheTutorialsMakeTheWorldButtonsInteractableAndShowOffersOnlyWhereTheTruckIsIn) {
    SuppliesWorld s;
    s.LaunchSupplies();
    s.manager->EnableSupplySystemByMachineIndex(1);
    s.world->StepFrames(2);
    EXPECT_FALSE(s.Stack(0).supplyButton->interactable());
    s.manager->EnableMachinesSupplyWorldCanvasbyIndex(0);
    EXPECT_TRUE(s.Stack(0).supplyButton->interactable());
    EXPECT_FALSE(s.Stack(1).supplyButton->interactable());

    ASSERT_TRUE(s.manager->CallSupplyTruck(0, 20));
    s.manager->EnableAllMahcinesSupplyWorldCanvas();
    EXPECT_TRUE(s.Stack(1).supplyButton->interactable());
    EXPECT_TRUE(s.Stack(1).unlimitedRvCanvas->activeSelf());
    EXPECT_FALSE(s.Stack(0).unlimitedRvCanvas->activeSelf()) << "its truck is out";
    EXPECT_FALSE(s.Stack(2).unlimitedRvCanvas->activeSelf()) << "not in the scene yet";
}

// Takes back the tutorial flag that SuppliesWorld sets, so no supply system comes up by itself.
// LaunchSupplies is not used, so the manager is fetched here.
TEST(SuppliesManagementTest, SupplySystemsComeUpForTheMachinesThatRunWhicheverTheyAre) {
    SuppliesWorld s;
    s.SetFlag("MissionFTUEDone", 0);
    s.Launch();
    s.world->Advance(1.0f);
    SuppliesManagementManager& manager = *SuppliesManagementManager::Instance();
    EXPECT_FALSE(manager.Stack(0)->gameObject().activeSelf());
    auto* globals = GlobalVariablesContainer::Instance();
    const auto hud = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex("SuppliesManagement"));
    EXPECT_EQ(globals->hudButtons[hud]->alpha(), 0.0f);
    // Only the pizza machine runs, and its supply system has index 4. Stack 0 must stay off, which
    // shows that the first machine is not taken for granted.
    s.registry->availableFoodProductionMachines = {FoodType::Pizza};
    manager.EnableSupplySystemForUnlockedMachine();
    EXPECT_FALSE(manager.Stack(0)->gameObject().activeSelf());
    EXPECT_TRUE(manager.Stack(4)->gameObject().activeSelf());
    EXPECT_TRUE(manager.Truck(4)->gameObject().activeSelf());
    EXPECT_TRUE(manager.supplyWorkers[4]->gameObject().activeSelf());
    EXPECT_GT(globals->hudButtons[hud]->alpha(), 0.5f);
}

// Plants its faults before the launch: a negative stock, two offers where there should be three, a
// cooldown without a time, a wrong supply index and an in-flight entry that is not JSON. The log
// capture also starts before the launch, or the warnings given while loading would be missed.
TEST(SuppliesManagementTest, ADamagedSaveIsReadTheDecidedWayWithOneLineEach) {
    SuppliesWorld s;
    FoodSupplies& burger = s.state.allFoodSupplies[0];
    burger.currentStockLeftCount = -4;
    burger.supplies.resize(2);
    burger.supplyCollected = true;
    burger.supplyCollectedDateTime = "";
    burger.supplyIndex = 5;
    s.world->prefs().SetString(SuppliesInFlight::Key, "not json");
    s.SetFlag("SuppliesFTUEFinished");
    Engine::Testing::LogCapture log;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    // The save's reader reads the stock as 0 and completes the offers.
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.Stack().Alarming());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "negative count"), 1u);
    EXPECT_EQ(s.Record().supplies.size(), 3u);
    // The unreadable entry is removed, so it cannot warn again at the next start.
    EXPECT_FALSE(s.world->prefs().HasKey(SuppliesInFlight::Key));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "SuppliesInFlight does not read"), 1u);

    // Opened twice on purpose: the wrong index is still in the record the second time, yet its
    // warning may appear only once. A cooldown without a time counts as over, so the offers show.
    s.manager->OpenSupplyManagementUI(0);
    s.manager->OpenSupplyManagementUI(0);
    EXPECT_FALSE(s.Record().supplyCollected);
    EXPECT_TRUE(s.Row(2).gameObject().activeSelf());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no readable purchase time"), 1u);
    // The record's place, not its stored index, names the machine.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "names supply index 5"), 1u);
    EXPECT_EQ(s.Row(0).supplyIndex, 0);
    // The stored 5 is left as it is; the row got its 0 from the record's place.
    EXPECT_EQ(s.Record().supplyIndex, 5);

    // A record cut short while playing shows the offers it has, and a
    // delivery renews those.
    s.Record().supplies.resize(2);
    s.manager->OpenSupplyManagementUI(0);
    EXPECT_TRUE(s.Row(1).gameObject().activeSelf());
    EXPECT_FALSE(s.Row(2).gameObject().activeSelf());
    // The stock goes from 0 to 20, and the renewal keeps to the two offers without adding a third.
    s.manager->OrderComplete(0, 20);
    EXPECT_EQ(s.Record().supplies.size(), 2u);
    EXPECT_EQ(s.Count(), 20);
}

}  // namespace
}  // namespace Game
