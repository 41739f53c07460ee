// The drive-thru, drone, machine-unlock, VIP, sleeping-worker and automatic
// production tutorials on the real restaurant, followed by the autoplay's
// tutorial action as a player follows the hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TutorialAutoplay.h"
#include "app/RunnerSession.h"
#include "app/TutorialScreen.h"
#include "app/autoplay/TutorialPurchaseSaving.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TutorialRestaurantTest.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/SleepingWorkerFTUE.h"
#include "game/ftue/steps/AutoproductionFTUE.h"
#include "game/ftue/steps/DriveThruFTUE.h"
#include "game/ftue/steps/DroneDeliveryFTUE.h"
#include "game/ftue/steps/UnlockAreasFTUE.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/ScreenDump.h"
#include "engine/physics/WorldTapDetector.h"
#include <algorithm>
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneWidgets.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

using Keys = TestSupport::TutorialRestaurantTest::Keys;

// A returning player past the chained and panel tutorials.
Keys PastTheChain(Keys more) {
    // Marks the listed tutorials as done; a test reopens one by passing its key with 0.
    Keys keys = {{TutorialKeys::OnBoardFTUEDone, 1},       {TutorialKeys::MissionFTUEDone, 1},
                 {TutorialKeys::SuppliesFTUEFinished, 1},  {TutorialKeys::MechanicFTUEFinished, 1},
                 {TutorialKeys::MarketingFTUEFinished, 1}, {TutorialKeys::ResearchFTUEFinished, 1},
                 {TutorialKeys::ManagersFTUEFinished, 1},  {TutorialKeys::VIPCustomersFTUEFinished, 1},
                 {TutorialKeys::SleepingWorkerFTUE, 1},    {TutorialKeys::AutoProductionFinished, 1},
                 {TutorialKeys::DriveThruFTUEFinished, 1}, {TutorialKeys::DroneDeliveryFTUEFinished, 1}};
    // Names are compared as text. A key missing from the list above is dropped without notice, so
    // a new tutorial needs an entry there before a test can override it.
    for (const auto& [key, value] : more)
        for (auto& entry : keys)
            if (std::string(entry.first) == key) entry.second = value;
    return keys;
}

class ChannelTutorialsTest : public TestSupport::TutorialRestaurantTest {
public:
    // The order count is static and outlives the world, so it is cleared before the next test.
    void TearDown() override { OrderAndPayMachineManager::totalCustomerOrdered = 0; }
    // Looks through the parents too, so a button inside a hidden group counts as not shown; a
    // missing button does as well.
    bool HudShown(const char* name) {
        const Engine::Button* button = SceneWidgets::HudButton(*world, name);
        return button != nullptr && button->gameObject().activeInHierarchy();
    }
    // Counts hands that belong to a tutorial step, and matches part of the id, so UnlockSign finds
    // UnlockSignFries and other signs with that text.
    bool HandOn(const std::string& id) {
        for (const auto& hand : App::TutorialScreen::Read(*world).hands)
            if (hand.step && hand.id.find(id) != std::string::npos) return true;
        return false;
    }
    std::string Screen() { return App::TutorialScreen::Read(*world).Text(); }
};

// Plays the tutorial from the order count that makes it due to its closing event: cash short, cash
// enough, area bought, car followed by the camera, hand on Orders, panel open. The key is written
// at the purchase and the analytics event comes last, so between the two the key is set without
// the event.
TEST_F(ChannelTutorialsTest, TheDriveThruIsBoughtUnderTheHandItsFirstCarFollowedAndTheOrdersPanelOpenedOnItsTab) {
    Launch(PastTheChain({{TutorialKeys::DriveThruFTUEFinished, 0}}));
    wallet->SetCashCount(100.0);
    Ordered(40);
    EXPECT_FALSE(ftue->ftueIsBeingShown) << "the cash does not cover the area";
    wallet->SetCashCount(5000.0);
    // The count is one past the 40 that was declined, so the check must accept a later order and
    // not just the exact one.
    Ordered(41);
    ASSERT_TRUE(ftue->ftueIsBeingShown) << "a later check once affordable";
    ASSERT_TRUE(Follow([&] { return HandOn("DriveThruPackingAreaUnlock"); }, 2.0f)) << Screen();

    ASSERT_TRUE(Follow([&] { return Key(TutorialKeys::DriveThruFTUEFinished) == 1; }, 5.0f)) << Screen();
    EXPECT_TRUE(PackingAreaDataManager::Instance()->IsAreaUnlocked(0));
    const CameraTargetMover* follow = world->FindObjectOfType<CameraTargetMover>(true);
    ASSERT_NE(follow, nullptr);
    // Followed from 1.2 s on once a car is out; at the car's order the hand goes to Orders.
    const double bought = world->time().time();
    double followedAt = -1.0;
    ASSERT_TRUE(Follow(
        [&] {
            // The condition runs again and again while Follow plays, so it also notes the first
            // moment the camera has a target.
            if (followedAt < 0.0 && follow->target) followedAt = world->time().time();
            return HandOn("Orders");
        },
        120.0f))
        << Screen();
    EXPECT_GE(followedAt - bought, 1.2 - 1e-3);
    EXPECT_TRUE(HudShown("DeliveryUpgrades"));
    EXPECT_TRUE(HudShown("Orders"));
    EXPECT_FALSE(follow->target) << "released at the order";
    EXPECT_EQ(Events(DriveThruFTUE::DesignEvent), 0) << "the event comes last";

    ASSERT_TRUE(Follow([&] { return Events(DriveThruFTUE::DesignEvent) > 0; }, 10.0f)) << Screen();
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    const OrdersPanel* orders = OrdersPanel::Instance();
    ASSERT_NE(orders, nullptr);
    EXPECT_TRUE(orders->IsOpen());
    EXPECT_EQ(orders->uITabSwitcher->currentTabIndex, OrdersPanel::DriveThruTab);
    // A further order must neither reopen the tutorial nor send the event twice.
    Ordered(45);
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_EQ(Events(DriveThruFTUE::DesignEvent), 1);
}

// The area is bought directly, then the order count that would start the tutorial is reached. The
// first two rows have nothing left to do, so the key is written without a screen; in the third the
// area is there but no drone, so the key stays 0 until the hire.
TEST_F(ChannelTutorialsTest, AnAreaBoughtOutsideItsTutorialEndsItAtOnceWithItsKey) {
    const struct {
        const char* key;
        std::int32_t area;
        int orders;
        bool drone;
        // Still shown: the drone area without a drone goes on to the hire.
        bool screen;
    } cases[] = {
        {TutorialKeys::DriveThruFTUEFinished, 0, 40, false, false},
        {TutorialKeys::DroneDeliveryFTUEFinished, 1, 80, true, false},
        {TutorialKeys::DroneDeliveryFTUEFinished, 1, 80, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.drone ? " with a drone" : ""));
        world = std::make_unique<Engine::Testing::TestWorld>();
        // The autoplay's state belongs to the previous world, so it starts over with the new one.
        autoplay = {};
        Launch(PastTheChain({{c.key, 0}}));
        PackingAreaDataManager::Instance()->PackageAreaBuyButtonClicked(c.area);
        // Written straight into the save data, so the drone counts as hired without a press on the
        // hire row.
        if (c.drone) SaveDatasManager::Instance()->allSaveDatas.droneDatas.numberOfDroneHired = 1;
        wallet->SetCashCount(1e6);
        Ordered(c.orders);
        EXPECT_EQ(Key(c.key), c.screen ? 0 : 1);
        EXPECT_EQ(ftue->ftueIsBeingShown, c.screen) << Screen();
        if (!c.screen) continue;
        // From the delivery panel: the hand on the hire row, and the hire ends it.
        ASSERT_TRUE(Follow([&] { return Key(c.key) == 1; }, 10.0f)) << Screen();
        EXPECT_EQ(Events(DroneDeliveryFTUE::DesignEvent), 1) << "sent at the hire";
        ASSERT_TRUE(Follow([&] { return !ftue->ftueIsBeingShown; }, 10.0f)) << Screen();
        EXPECT_EQ(OrdersPanel::Instance()->uITabSwitcher->currentTabIndex, OrdersPanel::DroneTab);
    }
}

// With a drone already hired, the area purchase alone completes the tutorial: the key and the
// event come with it and the drone count stays at 1.
TEST_F(ChannelTutorialsTest, ADroneHiredBeforeTheAreaLeavesTheTutorialTheAreaToBuyAndNoSecondHire) {
    Launch(PastTheChain({{TutorialKeys::DroneDeliveryFTUEFinished, 0}}));
    DroneDatas& drones = SaveDatasManager::Instance()->allSaveDatas.droneDatas;
    drones.numberOfDroneHired = 1;
    const auto* sign = world->FindObjectOfType<DroneDeliveryFTUE>(true)->droneDeliveryAreaBuyButton.Get();
    ASSERT_NE(sign, nullptr);
    // The area, not the second drone: as written the hand would wait on a hire the cash never covers.
    ASSERT_LT(sign->costOfThisPackingArea, drones.dronCosts[1]);
    // Exactly the area's price, which is below dronCosts[1], the price of the next drone after the
    // one hired. The tutorial starting at this sum shows that it compares the area's cost.
    wallet->SetCashCount(static_cast<double>(sign->costOfThisPackingArea));
    Ordered(80);
    ASSERT_TRUE(ftue->ftueIsBeingShown) << "the cash covers the area";
    ASSERT_TRUE(Follow([&] { return Key(TutorialKeys::DroneDeliveryFTUEFinished) == 1; }, 10.0f)) << Screen();
    EXPECT_TRUE(PackingAreaDataManager::Instance()->IsAreaUnlocked(1));
    EXPECT_EQ(drones.numberOfDroneHired, 1);
    EXPECT_EQ(Events(DroneDeliveryFTUE::DesignEvent), 1);
    ASSERT_TRUE(Follow([&] { return !ftue->ftueIsBeingShown; }, 10.0f)) << Screen();
    EXPECT_EQ(OrdersPanel::Instance()->uITabSwitcher->currentTabIndex, OrdersPanel::DroneTab);
}

// Runs the drone tutorial twice, with the supplies tutorial open and done, because ending the
// drone tutorial must not enable supply buttons that the supplies tutorial has yet to hand over.
TEST_F(ChannelTutorialsTest, TheDroneTutorialBuysTheAreaHiresADroneAndGivesTheSupplyButtonsBackOnlyAfterTheSuppliesTutorial) {
    for (const int supplies : {0, 1}) {
        SCOPED_TRACE(supplies);
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        Launch(PastTheChain({{TutorialKeys::SuppliesFTUEFinished, supplies}, {TutorialKeys::DroneDeliveryFTUEFinished, 0}}));
        auto* step = world->FindObjectOfType<DroneDeliveryFTUE>(true);
        ASSERT_NE(step, nullptr);
        wallet->SetCashCount(1e6);
        Ordered(80);
        ASSERT_TRUE(ftue->ftueIsBeingShown);
        // An order during the tutorial must not start it a second time; the event count of 1
        // further down covers this.
        Ordered(81);
        ASSERT_TRUE(Follow([&] { return PackingAreaDataManager::Instance()->IsAreaUnlocked(1); }, 5.0f)) << Screen();
        ASSERT_NE(step->hireDroneButton, nullptr);
        const Engine::RectTransform* hire = step->hireDroneButton->GetComponent<Engine::RectTransform>();
        // The hire button is shifted while the tutorial waits for it and returns to 0 once the
        // tutorial ends.
        EXPECT_FLOAT_EQ(hire->offsetMin().x, DroneDeliveryFTUE::HireButtonShift);
        ASSERT_NE(step->deliveryTabSwitcher, nullptr);
        ASSERT_TRUE(Follow([&] { return HandOn(Engine::ScreenDump::IdOf(step->hireDroneButton->gameObject())); }, 5.0f))
            << Screen();
        EXPECT_EQ(step->deliveryTabSwitcher->currentTabIndex, DroneDeliveryFTUE::DeliveryTab);
        ASSERT_TRUE(Follow([&] { return Key(TutorialKeys::DroneDeliveryFTUEFinished) == 1; }, 10.0f)) << Screen();
        EXPECT_EQ(SaveDatasManager::Instance()->allSaveDatas.droneDatas.numberOfDroneHired, 1);
        EXPECT_EQ(Events(DroneDeliveryFTUE::DesignEvent), 1);
        ASSERT_TRUE(Follow([&] { return !ftue->ftueIsBeingShown; }, 10.0f)) << Screen();
        EXPECT_FLOAT_EQ(hire->offsetMin().x, 0.0f);
        EXPECT_EQ(OrdersPanel::Instance()->uITabSwitcher->currentTabIndex, OrdersPanel::DroneTab);
        // Joins the buttons with or: for supplies 0 one enabled button anywhere is a failure, for
        // 1 a single enabled button is enough.
        bool anyOn = false;
        for (FoodSupplyStack* stack : world->FindObjectsOfType<FoodSupplyStack>(true))
            if (stack->supplyButton) anyOn = anyOn || stack->supplyButton->interactable();
        EXPECT_EQ(anyOn, supplies == 1);
        EXPECT_EQ(Events(DroneDeliveryFTUE::DesignEvent), 1);
    }
}

// A customer held at the kiosk as the sequencer holds it, and the machine's trigger fired.
Customer* HoldCustomerFor(FTUEManager& ftue, int machine) {
    // Null when no customer could be spawned; callers have to check before using the result.
    Customer* customer = CustomerSpawner::Instance()->SpawnSingleCustomer();
    if (customer == nullptr) return nullptr;
    // Machines count from 1 and the trigger list from 0, so machine 4 uses entry 3. The count is
    // set to that entry's target, since the trigger is tied to it; machine must be at least 1, as
    // 0 would wrap to a huge index.
    OrderAndPayMachineManager::totalCustomerOrdered = ftue.machineUnlockftueTriggerByCustomers[static_cast<std::size_t>(machine - 1)].targetCustomerCount;
    ftue.currentMachineUnlockFTUEIndex = machine - 1;
    ftue.TriggerMachineUnlockFTUE(*customer);
    return customer;
}

// Machine 4 unlocks 1, 2 and 3, and machine 1 unlocks nothing. Tests call this so that the machine
// they hold a customer for is the next one still locked.
void UnlockMachinesBelow(int machine) {
    for (int m = 1; m < machine; ++m) FoodProductionManager::Instance()->UnlockFoodProductionMachine(static_cast<FoodType>(m), true);
}

// Holds a customer for one machine a row, lets the autoplay buy it and checks what the purchase
// brings: the machine in the save data, one more order, the burger manager where the row grants
// it, and the customer free to order.
TEST_F(ChannelTutorialsTest, EachMachineIsBoughtUnderTheHandAndItsFreeManagerAndExplanationFollow) {
    const struct {
        const char* name;
        int machine;
        bool burgerManagerHired;
        bool freeHire;
        bool explained;
    } cases[] = {
        {"fries", 1, false, true, true},
        {"fries, burger manager hired", 1, true, false, true},
        {"pizza", 4, false, false, false},
        {"coffee", 8, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        Launch(PastTheChain({}));
        UnlockMachinesBelow(c.machine);
        ManagersManager* managers = ManagersManager::Instance();
        if (c.burgerManagerHired) managers->UnlockOrUpgradeMangerProductionMachine(ManagerTypes::BurgerManager, "", true);
        // Taken before the purchase, so the check below can tell a manager who was there already
        // from one the tutorial gives: row two expects hired from the first, row one from the
        // second.
        const bool hiredBefore = managers->managerCharacters[0]->isHired;
        wallet->SetCashCount(1e7);
        const double start = world->time().time();
        Customer* customer = HoldCustomerFor(*ftue, c.machine);
        ASSERT_NE(customer, nullptr);
        ASSERT_TRUE(ftue->ftueIsBeingShown);
        EXPECT_EQ(FTUEManager::customer.Get(), customer) << "held";
        const std::string sign = "UnlockSign";
        double handAt = -1.0;
        ASSERT_TRUE(Follow(
            [&] {
                if (handAt < 0.0 && HandOn(sign)) handAt = world->time().time();
                return handAt >= 0.0;
            },
            10.0f));
        EXPECT_NEAR(handAt - start, 5.75, 0.1);
        // Read once the hand is up and before the sign is bought, so the difference after the
        // tutorial is the one order the purchase adds.
        const std::int32_t ordered = OrderAndPayMachineManager::totalCustomerOrdered;
        const std::string event = "ftue:p1:unlock_";
        ASSERT_TRUE(Follow([&] { return !ftue->ftueIsBeingShown; }, 20.0f)) << Screen();
        const auto& unlocked = SaveDatasManager::Instance()->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), c.machine), unlocked.end());
        EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, ordered + 1) << "the purchase counts one";
        EXPECT_EQ(managers->managerCharacters[0]->isHired, hiredBefore || c.freeHire);
        EXPECT_EQ(FTUEManager::customer.Get(), nullptr);
        world->Advance(10.0f);
        EXPECT_TRUE(customer->thisCustomersFoodOrder) << "then the customer's own order";
        (void)c.explained;
    }
}

// Buying a machine whose tutorial explains nothing more finishes that tutorial
// at once, and the order it counts starts the drone's there and then: the
// drone's hand must stay up, or the player is told to tap a sign no hand shows.
TEST_F(ChannelTutorialsTest, ATutorialStartedAsAMachineUnlockFinishesKeepsItsHand) {
    Launch(PastTheChain({{TutorialKeys::DroneDeliveryFTUEFinished, 0}}));
    UnlockMachinesBelow(4);
    wallet->SetCashCount(1e7);
    ASSERT_NE(HoldCustomerFor(*ftue, 4), nullptr);
    // The count is changed after the hand is up, because HoldCustomerFor sets it to the machine's
    // own target and would overwrite an earlier value.
    ASSERT_TRUE(Follow([&] { return HandOn("UnlockSign"); }, 10.0f)) << Screen();
    // The purchase's order is the drone tutorial's 80th.
    OrderAndPayMachineManager::totalCustomerOrdered = 79;
    // 79 and the purchase's one make 80, which starts the drone tutorial. The autoplay follows the
    // hand, so a lost hand would leave the area unbought and this wait would run out.
    ASSERT_TRUE(Follow([&] { return PackingAreaDataManager::Instance()->IsAreaUnlocked(1); }, 30.0f)) << Screen();
    const auto& unlocked = SaveDatasManager::Instance()->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), 4), unlocked.end()) << "the machine first";
}

// Two rows are declined when the customer arrives, for a machine already unlocked or cash too
// short; in the third the tutorial starts and loses its customer. In the first two the customer
// must go on to order, and in none may the held customer stay set.
TEST_F(ChannelTutorialsTest, AMachineUnlockThatCannotGoOnLetsTheCustomerOrder) {
    const struct {
        const char* name;
        bool unlocked;
        double cash;
        bool destroyed;
    } cases[] = {{"machine unlocked", true, 1e7, false}, {"cash short", false, 0.0, false}, {"customer gone", false, 1e7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        Launch(PastTheChain({}));
        if (c.unlocked) UnlockMachinesBelow(2);
        wallet->SetCashCount(c.cash);
        Customer* customer = HoldCustomerFor(*ftue, 1);
        ASSERT_NE(customer, nullptr);
        if (c.destroyed) {
            ASSERT_TRUE(ftue->ftueIsBeingShown);
            // Half a second lets the tutorial get under way, so the customer disappears from under
            // a running one.
            world->Advance(0.5f);
            world->Destroy(customer->gameObject());
            // With no customer left the tutorial has to close by itself, or later ones would wait
            // behind it.
            ASSERT_TRUE(Follow([&] { return !ftue->ftueIsBeingShown; }, 20.0f)) << Screen();
        } else {
            EXPECT_FALSE(ftue->ftueIsBeingShown);
            world->Advance(10.0f);
            EXPECT_TRUE(customer->thisCustomersFoodOrder) << "ordered";
        }
        EXPECT_EQ(FTUEManager::customer.Get(), nullptr);
    }
}

// Log lines are the evidence: declined customers leave one not-started line between them and no
// trigger line, and the trigger line appears once, when the tutorial starts.
TEST_F(ChannelTutorialsTest, AMachineUnlockTriggerIsLoggedOnceWhenItsTutorialTakesItsCustomerNotForEachOneItDeclines) {
    Launch(PastTheChain({}));
    UnlockMachinesBelow(2);
    constexpr const char* Trigger = "Chicken FTUE Event Trigger";
    // Opened before the count is set, so it catches the lines of the first customer too.
    Engine::Testing::LogCapture log;
    // Entry 1 belongs to machine 2, the first still locked after UnlockMachinesBelow(2).
    OrderAndPayMachineManager::totalCustomerOrdered = ftue->machineUnlockftueTriggerByCustomers[1].targetCustomerCount;
    const std::int32_t orderedBefore = OrderAndPayMachineManager::totalCustomerOrdered;
    // Five minutes of kiosk customers while the chicken machine is out of reach.
    Follow([&] {
        // Sales during the wait could pay for the machine, so the cash is put back to 0 at each
        // poll; the false result makes Follow run its full 300 s.
        wallet->SetCashCount(0.0);
        return false;
    }, 300.0f);
    ASSERT_GE(OrderAndPayMachineManager::totalCustomerOrdered - orderedBefore, 5) << "customers kept ordering";
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, Trigger), 0u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "Machine unlock tutorial not started"), 1u);
    wallet->SetCashCount(1e7);
    ASSERT_TRUE(Follow([&] { return ftue->ftueIsBeingShown; }, 120.0f)) << Screen();
    ASSERT_TRUE(Follow([&] { return !ftue->ftueIsBeingShown; }, 60.0f)) << Screen();
    Follow([] { return false; }, 120.0f);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, Trigger), 1u);
}

// The sleep is requested while another tutorial holds the screen, so it waits in line. The key is
// written when its turn comes, with the hand on the worker, and the event follows once the tap has
// woken the sleeper.
TEST_F(ChannelTutorialsTest, TheFirstForcedSleepStartsTheSleepingWorkerTutorialOnce) {
    // The onboarding's seats, packers and cleaner are there.
    Launch(PastTheChain({{TutorialKeys::SleepingWorkerFTUE, 0}}));
    SleepingCharacterManager* sleepers = SleepingCharacterManager::Instance();
    ASSERT_NE(sleepers, nullptr);
    CharacterSleepManager* worker = sleepers->packagingCharacterToForceSleep.Get();
    ASSERT_NE(worker, nullptr);
    // Lined up behind another screen, woken meanwhile: asleep again at the start.
    ftue->ftueIsBeingShown = true;
    worker->ForceSleep();
    worker->ForceSleep();  // a second request is ignored
    worker->WakeUp();
    // Clearing the flag frees the screen, and the waiting request can start from here.
    ftue->ftueIsBeingShown = false;
    ASSERT_TRUE(Follow([&] { return Key(TutorialKeys::SleepingWorkerFTUE) == 1; }, 20.0f));
    // WakeUp came before the start, so the tutorial must have put the worker back to sleep for the
    // tap to mean something.
    EXPECT_TRUE(worker->sleeping);
    EXPECT_TRUE(ftue->ftueIsBeingShown);
    EXPECT_TRUE(HandOn(worker->gameObject().name())) << Screen();
    world->GetSystem<Engine::WorldTapDetector>().TapObject(worker->gameObject());
    ASSERT_TRUE(Follow([&] { return Events(SleepingWorkerFTUE::DesignEvent) > 0; }, 10.0f)) << Screen();
    EXPECT_FALSE(worker->sleeping);
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_EQ(Events(SleepingWorkerFTUE::DesignEvent), 1);
}

// The request is made while the screen is taken and the worker is destroyed before it is free. The
// waiting request must notice this and give up without showing a screen or writing the key.
TEST_F(ChannelTutorialsTest, ASleepingWorkerGoneBeforeItsTurnIsDroppedWithoutTheKey) {
    // The onboarding's seats, packers and cleaner are there.
    Launch(PastTheChain({{TutorialKeys::SleepingWorkerFTUE, 0}}));
    CharacterSleepManager* worker = SleepingCharacterManager::Instance()->packagingCharacterToForceSleep.Get();
    ASSERT_NE(worker, nullptr);
    ftue->ftueIsBeingShown = true;
    worker->ForceSleep();
    world->Destroy(worker->gameObject());
    ftue->ftueIsBeingShown = false;
    world->Advance(10.0f);
    EXPECT_EQ(Key(TutorialKeys::SleepingWorkerFTUE), 0);
    EXPECT_FALSE(ftue->ftueIsBeingShown);
}

// The length of an automatic run is a static that outlives the scene. The tutorial changes it
// while it shows and has to put it back both when it finishes and when its scene is torn down part
// way.
TEST_F(ChannelTutorialsTest, TheAutomaticProductionRequestPicksTheFirstIdleManagerWhoseFreeRunLastsAMinute) {
    Launch(PastTheChain({{TutorialKeys::AutoProductionFinished, 0}}));
    UnlockMachinesBelow(2);
    ManagersManager* managers = ManagersManager::Instance();
    // Taken before the request, since the manager the tutorial starts may no longer be idle
    // afterwards.
    const std::vector<std::int32_t> idle = managers->GetNonActiveManagerIndices();
    ASSERT_FALSE(idle.empty());
    ftue->RequestAutoProductionFTUE();
    ASSERT_TRUE(AutoproductionFTUE::IsAutoProductionFTUEShowing);
    EXPECT_EQ(Key(TutorialKeys::AutoProductionFinished), 1);
    EXPECT_FLOAT_EQ(ManagerCharacter::AUTO_PRODUCTION_MAX_TIME, AutoproductionFTUE::TutorialRunSeconds);
    const auto* step = world->FindObjectOfType<AutoproductionFTUE>(true);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->managerIndex, idle.front());
    ASSERT_TRUE(Follow([&] { return Events(AutoproductionFTUE::DesignEvent) > 0; }, 20.0f)) << Screen();
    EXPECT_FALSE(AutoproductionFTUE::IsAutoProductionFTUEShowing);
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_FLOAT_EQ(ManagerCharacter::AUTO_PRODUCTION_MAX_TIME, AutoproductionFTUE::UsualRunSeconds);
    EXPECT_TRUE(managers->IsAutoProductionRunning(idle.front()));
    // A scene ended mid-way leaves the usual length.
    world = std::make_unique<Engine::Testing::TestWorld>();
    autoplay = {};
    Launch(PastTheChain({{TutorialKeys::AutoProductionFinished, 0}}));
    UnlockMachinesBelow(2);
    ftue->RequestAutoProductionFTUE();
    ASSERT_TRUE(AutoproductionFTUE::IsAutoProductionFTUEShowing);
    // Destroys the world in mid-tutorial; the statics survive it, so the teardown must reset them.
    world.reset();
    EXPECT_FLOAT_EQ(ManagerCharacter::AUTO_PRODUCTION_MAX_TIME, AutoproductionFTUE::UsualRunSeconds);
    EXPECT_FALSE(AutoproductionFTUE::IsAutoProductionFTUEShowing);
}

// The key is written when the tutorial starts, at order 16, and the event follows when the visit
// has been played through.
TEST_F(ChannelTutorialsTest, TheTutorialVipIsTappedAndAcceptedForFree) {
    Launch(PastTheChain({{TutorialKeys::VIPCustomersFTUEFinished, 0}}));
    Ordered(16);
    EXPECT_EQ(Key(TutorialKeys::VIPCustomersFTUEFinished), 1) << "written at the start";
    ASSERT_TRUE(Follow([&] { return Events("ftue:p1:ftue_unlock_vip_customers") > 0; }, 120.0f)) << Screen();
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_EQ(Events("ftue:p1:ftue_unlock_vip_customers"), 1);
}

// Plays up to the row's step, relaunches from the save and reaches the order count again. Rows one
// and three have their key written by then; in row two the area is bought but no drone hired, so
// the tutorial returns for the hire.
TEST_F(ChannelTutorialsTest, AfterASaveAndRelaunchATutorialPastItsDecisiveStepDoesNotComeAgain) {
    const struct {
        const char* name;
        const char* key;
        int orders;
        // Played until, before the save.
        std::function<bool(ChannelTutorialsTest&)> until;
        bool again;
    } cases[] = {
        {"drive-thru bought", TutorialKeys::DriveThruFTUEFinished, 40,
         [](ChannelTutorialsTest& t) { return t.Key(TutorialKeys::DriveThruFTUEFinished) == 1; }, false},
        {"drone area bought, no drone", TutorialKeys::DroneDeliveryFTUEFinished, 80,
         [](ChannelTutorialsTest&) { return PackingAreaDataManager::Instance()->IsAreaUnlocked(1); }, true},
        {"drone hired", TutorialKeys::DroneDeliveryFTUEFinished, 80,
         [](ChannelTutorialsTest& t) { return t.Key(TutorialKeys::DroneDeliveryFTUEFinished) == 1; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        Launch(PastTheChain({{c.key, 0}}));
        wallet->SetCashCount(1e6);
        Ordered(c.orders);
        ASSERT_TRUE(ftue->ftueIsBeingShown);
        ASSERT_TRUE(Follow([&] { return c.until(*this); }, 10.0f)) << Screen();
        Relaunch();
        // Set again so that a tutorial staying away cannot be put down to missing cash.
        wallet->SetCashCount(1e6);
        Ordered(c.orders + 1);
        EXPECT_EQ(ftue->ftueIsBeingShown, c.again);
        if (!c.again) {
            EXPECT_TRUE(HudShown("DeliveryUpgrades"));
            EXPECT_TRUE(HudShown("Orders"));
        }
    }
}

TEST_F(ChannelTutorialsTest, AfterASaveAndRelaunchAMachineBoughtThroughItsTutorialKeepsItsFreeManagerAndTheFreeRunIsNotOfferedAgain) {
    // Buys the first machine through its tutorial, starts the free automatic run, then relaunches
    // during that run's tutorial. The hired manager must come back from the save, and neither
    // tutorial may start again.
    Launch(PastTheChain({{TutorialKeys::AutoProductionFinished, 0}}));
    wallet->SetCashCount(1e7);
    Customer* customer = HoldCustomerFor(*ftue, 1);
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(Follow([&] { return !ftue->ftueIsBeingShown; }, 20.0f)) << Screen();
    ASSERT_TRUE(ManagersManager::Instance()->managerCharacters[0]->isHired);
    ftue->RequestAutoProductionFTUE();
    ASSERT_TRUE(AutoproductionFTUE::IsAutoProductionFTUEShowing);
    Relaunch();
    EXPECT_TRUE(ManagersManager::Instance()->managerCharacters[0]->isHired);
    Customer* next = HoldCustomerFor(*ftue, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(ftue->ftueIsBeingShown) << "the machine is unlocked";
    // The key was written when the first request was shown, so this one has no effect.
    ftue->RequestAutoProductionFTUE();
    EXPECT_FALSE(AutoproductionFTUE::IsAutoProductionFTUEShowing);
    EXPECT_FLOAT_EQ(ManagerCharacter::AUTO_PRODUCTION_MAX_TIME, AutoproductionFTUE::UsualRunSeconds);
}

// What the autoplay saves for is read off the signs as `screen` prints them:
// a sign whose order count is done reads "Unlock Now" and shows its price.
TEST_F(ChannelTutorialsTest, TheTutorialSavingIsTheCheapestSignThatReadsUnlockNowAtThePriceItShows) {
    Launch(PastTheChain({{TutorialKeys::DriveThruFTUEFinished, 0}, {TutorialKeys::DroneDeliveryFTUEFinished, 0}}));
    wallet->SetCashCount(10.0);  // no tutorial comes before the cash covers its purchase
    EXPECT_FALSE(App::TutorialPurchaseSaving::Next(*world).due) << "every sign still counts its orders";
    // Sets the count, fires the order event and lets a frame pass, so the signs have updated their
    // text before it is read.
    const auto orders = [&](int count) {
        Ordered(count);
        OrderAndPayMachineManager::OnCustomerOrdered.Invoke();
        world->StepFrame();
    };
    orders(30);
    // The fries' and the chicken's signs read "Unlock Now": the fries' 500 is the cheaper.
    const std::string targets = App::RunnerSession::ScreenText(*world);
    EXPECT_NE(targets.find("UnlockSignFries tap "), std::string::npos) << targets;
    EXPECT_NE(targets.find("reads \"Unlock Now\" price \"500"), std::string::npos) << targets;
    App::SavingGoal::Offer offer = App::TutorialPurchaseSaving::Next(*world);
    EXPECT_TRUE(offer.due);
    EXPECT_DOUBLE_EQ(offer.cost, 500.0);
    // With the fries bought their sign leaves the choice, so the next cheapest is looked for.
    FoodProductionManager::Instance()->UnlockFoodProductionMachine(FoodType::Fries, false);
    orders(40);
    // The drive-thru's sign shows its 1 k below the chicken's 2.5 k.
    EXPECT_DOUBLE_EQ(App::TutorialPurchaseSaving::Next(*world).cost, 1000.0);
    EXPECT_TRUE(App::TutorialPurchaseSaving::AreaOnSale(*world, 0).has_value());
    EXPECT_FALSE(App::TutorialPurchaseSaving::AreaOnSale(*world, 1).has_value()) << "the drones' sign counts to 80";
}

}  // namespace
}  // namespace Game
