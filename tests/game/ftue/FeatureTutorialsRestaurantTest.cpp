// The panel, supplies and mechanic tutorials on the real restaurant, followed
// by the autoplay's tutorial action as a player follows the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TutorialAutoplay.h"
#include "app/TutorialScreen.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TutorialRestaurantTest.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/MarketingUIManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraMover.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/ManagersFTUE.h"
#include "game/ftue/steps/MarketingFTUE.h"
#include "game/ftue/steps/ProductionAndPackingFTUE.h"
#include "game/ftue/steps/MechanicFTUE.h"
#include "game/ftue/steps/ResearchFTUE.h"
#include "game/ftue/steps/SuppliesFTUE.h"
#include "game/upgrades/MarketingCustomerFlowUpgradeUIElementsContainer.h"
#include "game/upgrades/UpgradeUIElementWithProgressBar.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/repair/MechanicBuyButton.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/ProduceFoodMission.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

using Keys = TestSupport::TutorialRestaurantTest::Keys;

// A returning player past the chained tutorials, unless the keys say otherwise.
Keys Returning(Keys more) {
    // Every tutorial key in this list starts at 1, so a test that passes one key with 0 gets
    // exactly that tutorial unfinished. With {{MarketingFTUEFinished, 0}}, for example, all the
    // others stay at 1 and cannot start in the middle of the marketing check.
    Keys keys = {{TutorialKeys::OnBoardFTUEDone, 1},
                 {TutorialKeys::MissionFTUEDone, 1},
                 {TutorialKeys::SuppliesFTUEFinished, 1},
                 {TutorialKeys::MechanicFTUEFinished, 1},
                 {TutorialKeys::MarketingFTUEFinished, 1},
                 {TutorialKeys::ResearchFTUEFinished, 1},
                 {TutorialKeys::ManagersFTUEFinished, 1},
                 // The channel and character tutorials, whose triggers these counts pass too.
                 {TutorialKeys::VIPCustomersFTUEFinished, 1},
                 {TutorialKeys::SleepingWorkerFTUE, 1},
                 {TutorialKeys::AutoProductionFinished, 1},
                 {TutorialKeys::DriveThruFTUEFinished, 1},
                 {TutorialKeys::DroneDeliveryFTUEFinished, 1}};
    // Overrides match by the text of the key, not by pointer. A key in `more` that the list above
    // lacks changes nothing and is dropped without a message, so a new tutorial key has to be
    // added to the list before a test can set it.
    for (const auto& [key, value] : more)
        for (auto& entry : keys)
            if (std::string(entry.first) == key) entry.second = value;
    return keys;
}

class FeatureTutorialsTest : public TestSupport::TutorialRestaurantTest {
public:
    // Both helpers give false when the object is missing as well as when it is inactive, so an
    // EXPECT_FALSE on them also passes in a scene that has no such panel or hand.
    bool HighlightShown() const { return ftue->highlightMaskPanel && ftue->highlightMaskPanel->gameObject().activeSelf(); }
    bool HandShown() const { return ftue->handAnimTarget && ftue->handAnimTarget->gameObject().activeSelf(); }
};

// One tutorial started by an order count. The test checks that nothing starts at `orders` - 1 and
// that the tutorial starts at `orders`.
struct PanelCase {
    const char* name;
    const char* key;
    int orders;
    const char* event;
    // Whether the key already reads 1 when the tutorial has just started. Such a tutorial does not
    // replay after a quit; marketing writes its key at the end and does.
    bool keyAtStart;
    // Given at the start, on an empty wallet.
    double startCash;
    // Net: the research gift less the burger research it pays for.
    std::int64_t hatsChange;
};

// Each case goes through the whole life of one tutorial: silent one order early, started at its
// count, followed by the autoplay to its end event, then silent again although the order count
// still passes the trigger.
TEST_F(FeatureTutorialsTest, EachPanelTutorialStartsAtItsOrdersAndEndsWhenThePointedControlsArePressed) {
    const PanelCase cases[] = {
        {"marketing", TutorialKeys::MarketingFTUEFinished, 10, "ftue:p1:ftue_unlock_marketing", false, 600.0, 0},
        {"research", TutorialKeys::ResearchFTUEFinished, 24, "ftue:p1:ftue_unlock_research", true, 0.0, 25 - 5},
        {"managers", TutorialKeys::ManagersFTUEFinished, 30, "ftue:p1:ftue_unlock_managers", true, 0.0, 0},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps the orders, wallet and keys of one tutorial from reaching the
        // next. The autoplay belongs to the fixture and outlives the world, so it is reset as
        // well.
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        Launch(Returning({{c.key, 0}}));
        // On an empty wallet the balance right after the trigger is the start gift itself: 600 for
        // marketing, 0 for the other two.
        wallet->SetCashCount(0.0);
        const std::int64_t hats = wallet->ChefsHatCount();
        // For marketing this is 9 orders, one short of its 10, which catches a trigger that
        // compares one off.
        Ordered(c.orders - 1);
        EXPECT_FALSE(ftue->ftueIsBeingShown) << "not before its orders";
        Ordered(c.orders);
        ASSERT_TRUE(ftue->ftueIsBeingShown);
        EXPECT_EQ(Key(c.key), c.keyAtStart ? 1 : 0);
        EXPECT_DOUBLE_EQ(wallet->CashCount(), c.startCash);
        // The limit of 90 seconds is world time. The end is recognised by the analytics event and
        // not by the key, because two of the three keys are already 1 at the start.
        ASSERT_TRUE(Follow([&] { return Events(c.event) > 0; }, 90.0f))
            << "the tutorial did not end: " << App::TutorialScreen::Read(*world).Text() << " at " << world->time().time();
        EXPECT_EQ(Key(c.key), 1);
        EXPECT_FALSE(ftue->ftueIsBeingShown);
        // The highlight and the hand get a second to go away after the end event before they are
        // checked.
        world->Advance(1.0f);
        EXPECT_FALSE(HighlightShown());
        EXPECT_FALSE(HandShown());
        // Compared as a difference, since the player may own hats before the tutorial. Research
        // gives 25 and its burger upgrade costs 5, so the count must rise by 20.
        EXPECT_EQ(wallet->ChefsHatCount() - hats, c.hatsChange);
        // Once: a trigger point still reached fires again at every check.
        Ordered(c.orders + 5);
        EXPECT_FALSE(ftue->ftueIsBeingShown);
        EXPECT_EQ(Events(c.event), 1);
    }
}

// Stack `index` has run out, as a worker finds it empty.
void EmptyStack(int index) {
    // The ASSERTs here return from this helper and not from the calling test, which goes on after
    // a failed one. A caller therefore still has to check that its tutorial started.
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    ASSERT_NE(supplies, nullptr);
    ASSERT_NE(supplies->Record(index), nullptr);
    // The count goes to zero before the check is called, so that the check finds the stack empty
    // and reports it to whoever listens.
    supplies->Record(index)->currentStockLeftCount = 0;
    ASSERT_NE(supplies->Stack(index), nullptr);
    supplies->Stack(index)->CheckForSupplyLeft();
}

TEST_F(FeatureTutorialsTest, TheFirstEmptyStackStartsTheSuppliesTutorialWhichEndsWithTheFirstPurchase) {
    // The mechanic key is open too, because the last lines of this test look at how the sequence
    // passes from supplies to mechanic.
    Launch(Returning({{TutorialKeys::SuppliesFTUEFinished, 0}, {TutorialKeys::MechanicFTUEFinished, 0}}));
    EXPECT_FALSE(ftue->ftueIsBeingShown) << "armed, not shown";
    wallet->SetCashCount(0.0);
    EmptyStack(0);
    ASSERT_TRUE(ftue->ftueIsBeingShown);
    EmptyStack(1);  // a second stack is not taught
    // The purchase spends the gift, so the final balance would not show it. The peak is taken at
    // each poll of the condition; starting from 0, a peak of 800 means one gift, and a second one
    // before the purchase would raise it.
    double most = 0.0;
    ASSERT_TRUE(Follow(
        [&] {
            most = std::max(most, wallet->CashCount());
            return Key(TutorialKeys::SuppliesFTUEFinished) == 1;
        },
        30.0f))
        << App::TutorialScreen::Read(*world).Text();
    EXPECT_DOUBLE_EQ(most, 800.0) << "the gift when the panel opens, nothing more";
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_EQ(Events("ftue:p1:ftue_supply_finished"), 1);
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    // Stack 1 is included because it ran out during the tutorial; its label must be usable again
    // as well.
    for (int index : {0, 1}) EXPECT_TRUE(supplies->Stack(index)->supplyButton->interactable()) << "label " << index;
    // Ten seconds is longer than the five to seven that a postponed supplies tutorial waits, so a
    // start queued by the second stack would have shown by now.
    world->Advance(10.0f);
    EXPECT_FALSE(supplies->supplyManagementUIManager->closeButton->gameObject().activeInHierarchy()) << "the panel closed";
    EXPECT_FALSE(ftue->ftueIsBeingShown) << "the second empty stack started nothing";
    EXPECT_FALSE(ftue->At(FTUEManager::Mechanic)->FtueTriggerred()) << "its own end still read the key as 0";
    // The key reads 1 by now, so running the sequence's end step once more does arm the mechanic
    // tutorial, which the supplies tutorial's own end could not.
    ftue->EndOnboardingFTUE();
    EXPECT_TRUE(ftue->At(FTUEManager::Mechanic)->FtueTriggerred());
}

TEST_F(FeatureTutorialsTest, AStackEmptiedWhileAnotherTutorialShowsStartsTheSuppliesTutorialFiveToSevenSecondsAfterIt) {
    Launch(Returning({{TutorialKeys::SuppliesFTUEFinished, 0}}));
    // Setting the flag by hand is enough to block other tutorials, without running a real one
    // whose steps would get in the way of the timing.
    ftue->ftueIsBeingShown = true;  // another tutorial holds the screen
    EmptyStack(0);
    // Twenty seconds is far beyond the seven of the longest wait. If the delay ran from the moment
    // the stack emptied, the tutorial would open here and not after the screen is free.
    world->Advance(20.0f);
    ASSERT_FALSE(NarratorChatBox::narratorChatBox->IsOpen());
    ftue->ftueIsBeingShown = false;
    // The delay is measured from this moment, when the flag is cleared, and not from when the
    // stack ran out.
    const double freed = world->time().time();
    ASSERT_TRUE(Follow([&] { return ftue->ftueIsBeingShown; }, 10.0f));
    const double after = world->time().time() - freed;
    EXPECT_GE(after, 5.0);
    // The extra 0.1 allows for time moving in frames: the start is noticed at the first poll after
    // it happens, slightly later than the delay itself.
    EXPECT_LE(after, 7.0 + 0.1);
}

// Returns a reference into the live save, so a test that writes reliability through it changes
// what the game reads. It is looked up at each call, so no reference is kept across a new launch
// or world.
FoodMachineDatasSO& BurgerData() {
    return SaveDatasManager::Instance()->allSaveDatas.foodMachineDatas.burgerMachineDatas;
}

// The tutorial ends in two stages. Its key is written when the repair starts, while the finish
// event comes once the machine is repaired, so the test follows the hand twice and checks
// different things after each stage.
TEST_F(FeatureTutorialsTest, TheMechanicTutorialWearsTheBurgerMachineAndTeachesTheBoothAndTheFreeRepair) {
    Launch(Returning({{TutorialKeys::MechanicFTUEFinished, 0}}));
    // Launching with the mechanic key open lowers the burger machine's reliability to the
    // tutorial's value, so that it soon breaks in normal play. The test does not wait for that and
    // sets it to 0 below.
    EXPECT_DOUBLE_EQ(BurgerData().reliabilityUpgradeDatas.currentValue, FTUEManager::MechanicTutorialReliability);
    EXPECT_FALSE(ftue->ftueIsBeingShown) << "armed, not shown";
    MachineRepairManager* repair = MachineRepairManager::Instance();
    ASSERT_NE(repair, nullptr);
    ASSERT_TRUE(repair->mechanicBooth);
    wallet->SetCashCount(0.0);
    BurgerData().reliabilityUpgradeDatas.currentValue = 0.0;
    FoodProductionMachine* burger = FoodProductionManager::Instance()->Machine(FoodType::Burger);
    ASSERT_NE(burger, nullptr);
    // The break is noticed in this check, not when the value is written, so the tutorial cannot
    // start before the call.
    burger->CheckForMachineReliability();
    ASSERT_TRUE(ftue->ftueIsBeingShown);
    double most = 0.0;
    ASSERT_TRUE(Follow(
        [&] {
            // The repair spends the gift, so the peak is recorded and not the end balance. As the
            // wallet began at 0, a peak equal to the gift also shows that no other money came in
            // before the key was written.
            most = std::max(most, wallet->CashCount());
            return Key(TutorialKeys::MechanicFTUEFinished) == 1;
        },
        30.0f))
        << App::TutorialScreen::Read(*world).Text();
    EXPECT_DOUBLE_EQ(most, MechanicFTUE::CashGift) << "the booth is free; the gift comes with the repair panel";
    EXPECT_EQ(Key(TutorialKeys::MechanicRepairFTUETriggeredOnBurgerMachine), 1);
    EXPECT_TRUE(repair->mechanicBooth->activeSelf());
    // The repair was started but is still running at this point; the event is awaited before
    // reliability is checked, as it reaches 1 only with the finished repair.
    ASSERT_TRUE(Follow([&] { return Events("ftue:p1:ftue_mechanic_finished") > 0; }, 30.0f))
        << App::TutorialScreen::Read(*world).Text();
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_TRUE(repair->mechanicBooth->activeSelf());
    EXPECT_GE(BurgerData().reliabilityUpgradeDatas.currentValue, 1.0) << "repaired";
    RepairMachineUIElementsContainer* panel = repair->repairMachineUIElementsContainer.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->rvButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->repairNowWithGemsButton->gameObject().activeSelf());
}

// The break reached the tutorial only after the player had repaired the
// machine or started its repair (the break came while another tutorial was on
// screen): the tutorial waits, then teaches the next break's repair.
TEST_F(FeatureTutorialsTest, TheMechanicTutorialWaitsPastARepairThePlayerMadeAndTeachesTheNextBreak) {
    struct RepairCase {
        const char* name;
        bool stillRunning;
    };
    // Both cases launch into the same world, unlike the tests that build a new one per case. The
    // finish event is therefore counted as a difference further down and not against 1.
    for (const RepairCase c : {RepairCase{"repair running", true}, RepairCase{"repaired", false}}) {
        SCOPED_TRACE(c.name);
        Launch(Returning({{TutorialKeys::MechanicFTUEFinished, 0}}));
        MachineRepairManager* repair = MachineRepairManager::Instance();
        FoodProductionMachine* burger = FoodProductionManager::Instance()->Machine(FoodType::Burger);
        ASSERT_NE(repair, nullptr);
        ASSERT_NE(burger, nullptr);
        BurgerData().reliabilityUpgradeDatas.currentValue = 0.0;
        // The repair is started directly on the manager, as if the player had been quicker than
        // the tutorial.
        ASSERT_TRUE(repair->RepairMachine(BurgerData()));
        if (!c.stillRunning) {
            // Ends the repair at once instead of letting its time run, which brings reliability
            // back to at least 1 with no repair left running.
            repair->FinishedRepair(BurgerData());
            ASSERT_GE(BurgerData().reliabilityUpgradeDatas.currentValue, 1.0);
        }
        // The break the tutorial hears late.
        ASSERT_TRUE(burger->MachineBrokenFTUE);
        // The slot is emptied before the callback runs. The callback may then arm itself again by
        // filling the slot, and a filled slot later on proves it did so; calling it in place would
        // leave the old callback there and the check would pass for nothing.
        std::exchange(burger->MachineBrokenFTUE, nullptr)();
        EXPECT_FALSE(ftue->ftueIsBeingShown) << "no repair to point at";
        // Both parts matter: in the running case the tutorial has to let the repair end first,
        // while in the repaired case no repair runs and just the arming is awaited.
        ASSERT_TRUE(Follow([&] { return !repair->RepairRunning() && burger->MachineBrokenFTUE != nullptr; }, 120.0f))
            << "armed again once no repair runs";
        EXPECT_FALSE(ftue->ftueIsBeingShown);
        BurgerData().reliabilityUpgradeDatas.currentValue = 0.0;
        burger->CheckForMachineReliability();
        ASSERT_TRUE(ftue->ftueIsBeingShown);
        // Counted before following, because the first case has already sent this event once when
        // the second one gets here.
        const int finished = Events(MechanicFTUE::DesignEvent);
        ASSERT_TRUE(Follow([&] { return Events(MechanicFTUE::DesignEvent) > finished; }, 60.0f))
            << App::TutorialScreen::Read(*world).Text();
        EXPECT_EQ(Key(TutorialKeys::MechanicFTUEFinished), 1);
    }
}

// A way of bringing customer flow to level 5. From level 4 one press is enough; from level 3 a
// hold has to pass through 4 and then stop by itself.
struct FlowCase {
    const char* name;
    std::int32_t startLevel;
    bool hold;
    bool doubleEarning;
};

// The tutorial pays its gift twice, at the start and when customer flow reaches 5. The test
// separates the two by reading the balance in between, then checks that the step at level 5
// happens once however the level was reached.
TEST_F(FeatureTutorialsTest, TheMarketingTutorialGoesOnOnceCustomerFlowReachesFiveWhetherPressedOrHeld) {
    const FlowCase cases[] = {
        {"pressed from 4", 4, false, false},
        {"held from 3", 3, true, false},
        {"pressed under double earning", 4, false, true},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<Engine::Testing::TestWorld>();
        Launch(Returning({{TutorialKeys::MarketingFTUEFinished, 0}}));
        // The callback is replaced before the trigger, so both gifts pass through the doubling;
        // with a gift of 600 each one adds 1200.
        if (c.doubleEarning) wallet->twoXEarningActive = [] { return true; };
        const double gift = c.doubleEarning ? 2.0 * MarketingFTUE::CashGift : MarketingFTUE::CashGift;
        UpgradeDatas& flow = SaveDatasManager::Instance()->allSaveDatas.marketing.customerFlowUpgrade;
        flow.level = c.startLevel;
        // A large balance keeps the price from stopping a press or a hold, so it has to be the
        // tutorial that stops at level 5.
        wallet->SetCashCount(10000.0);
        Ordered(10);
        EXPECT_DOUBLE_EQ(wallet->CashCount(), 10000.0 + gift);
        Engine::Button* hud = GlobalVariablesContainer::Instance()->hudButtons[10]->GetComponent<Engine::Button>();
        world->Advance(1.2f);
        EXPECT_GT(GlobalVariablesContainer::Instance()->hudButtons[10]->alpha(), 0.5f) << "\"Marketing\" shown again";
        ASSERT_TRUE(hud->Click());
        world->Advance(0.5f);
        // The search includes inactive objects, so the row is found whatever the state of the
        // panel around it.
        auto* row = world->FindObjectOfType<MarketingCustomerFlowUpgradeUIElementsContainer>(true);
        UpgradeUIElementWithProgressBar& elements = *row->upgradeUIElementWithProgressBar;
        Engine::Button& buy = *elements.buyButton;
        const double beforeFive = wallet->CashCount();
        if (c.hold) {
            // The mouse button is set down and a frame is stepped first, so the input system
            // already reports it as held when the pointer event starts the hold. It then stays
            // down for the eight seconds, and a stopped hold cannot be put down to a release.
            world->GetSystem<Engine::Input>().InjectMouseButton(0, true);
            world->StepFrame();
            elements.holdClickableButton->OnPointerDown(Engine::PointerEventData{});
            world->Advance(8.0f);
            EXPECT_FALSE(elements.holdClickableButton->_isHoldingButton) << "the hold is stopped";
            EXPECT_EQ(flow.level, 5) << "no level past the stop";
        } else {
            ASSERT_TRUE(Engine::ScreenDump::Press(*world, Engine::ScreenDump::IdOf(buy.gameObject())));
            world->Advance(0.5f);
            EXPECT_EQ(flow.level, 5);
        }
        // The balance after the step contains the second gift, so it is added back to get the
        // price. With a gift of 600 and a price of 50, 10600 becomes 11150, and 10600 - 11150 +
        // 600 = 50. A gift paid twice would turn the result to -550.
        const double price = beforeFive - wallet->CashCount() + gift;
        EXPECT_GT(price, 0.0) << "the second gift came once";
        EXPECT_FALSE(buy.gameObject().activeSelf()) << "the customer-flow button is hidden";
        // A second level-5 upgrade (from elsewhere) does not go on again.
        const double cash = wallet->CashCount();
        // Called on the row itself because its button is hidden at this point. The balance may
        // fall by a price or stay the same, but a rise would mean another gift.
        row->UpgradeOrBuyButtonClicked();
        EXPECT_LE(wallet->CashCount(), cash);
        EXPECT_EQ(Key(TutorialKeys::MarketingFTUEFinished), 0) << "written only at the end";
        // The button is released before the autoplay takes over, so that its presses do not mix
        // with the held one. In the pressed cases it was not down and nothing changes.
        world->GetSystem<Engine::Input>().InjectMouseButton(0, false);
        ASSERT_TRUE(Follow([&] { return Key(TutorialKeys::MarketingFTUEFinished) == 1; }, 20.0f))
            << App::TutorialScreen::Read(*world).Text();
        EXPECT_TRUE(buy.gameObject().activeSelf());
        EXPECT_EQ(Events("ftue:p1:ftue_unlock_marketing"), 1);
    }
}

// A quit at a chosen point of a tutorial. The functions receive the fixture because the table is
// built once while each case replaces the world; they read the current world, wallet and tutorials
// when they are called.
struct RelaunchCase {
    const char* name;
    Keys keys;
    // Brings the tutorial on. It is empty for the missions tutorial, which starts without help
    // when its key is open.
    std::function<void(FeatureTutorialsTest&)> start;
    // Where the player quits.
    std::function<bool(FeatureTutorialsTest&)> quitWhen;
    std::function<void(FeatureTutorialsTest&)> afterRelaunch;
};

// A button counts as shown by its alpha, with half as the limit, so one that has mostly faded in
// passes. The name has to be one the registry knows, since the index it gives is used as it is.
bool HudButtonShown(const char* name) {
    const GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    return registry->hudButtons[static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex(name))]->alpha() > 0.5f;
}

// What happens after the relaunch depends on when each tutorial writes its key. Missions, supplies
// and marketing write it at the end and are taught again; research and managers write it at the
// start, and mechanic when the repair starts, so a quit after that point skips them.
TEST_F(FeatureTutorialsTest, AQuitMidTutorialReplaysOnlyTheTutorialsWhoseKeyIsNotYetWritten) {
    auto breakBurger = [](FeatureTutorialsTest&) {
        BurgerData().reliabilityUpgradeDatas.currentValue = 0.0;
        FoodProductionManager::Instance()->Machine(FoodType::Burger)->CheckForMachineReliability();
    };
    // Used for a quit before and after the claim. In both cases the chain has to begin anew:
    // missions 0, 1 and 2 are listed, and the first is neither completed nor partly counted.
    auto missionsReplayed = [](FeatureTutorialsTest& t) {
        EXPECT_EQ(t.Key(TutorialKeys::MissionFTUEDone), 0);
        t.world->Advance(2.0f);
        EXPECT_TRUE(t.ftue->missionFTUEIsBeingShown) << "it runs again from its start";
        EXPECT_TRUE(NarratorChatBox::narratorChatBox->IsOpen());
        const auto& rows = SaveDatasManager::Instance()->allSaveDatas.missionsProgresses;
        std::vector<std::int32_t> ids;
        for (const MissionProgress& row : rows) ids.push_back(row.missionDatas.missionID);
        EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2})) << "the chain starts again";
        ASSERT_FALSE(rows.empty());
        EXPECT_FALSE(rows.front().missionsCompleted);
        EXPECT_EQ(rows.front().missionDatas.currentValue, 0.0f);
    };
    const RelaunchCase cases[] = {
        {"missions after the first mission was tapped", {{TutorialKeys::MissionFTUEDone, 0}}, [](FeatureTutorialsTest&) {},
         [](FeatureTutorialsTest& t) { return t.Events("ftue:p1:mission_01_clicked") > 0; }, missionsReplayed},
        {"missions after the claim", {{TutorialKeys::MissionFTUEDone, 0}}, [](FeatureTutorialsTest&) {},
         [](FeatureTutorialsTest& t) { return t.Events("ftue:p1:mission_01_cash_collect") > 0; }, missionsReplayed},
        {"supplies after the panel opened", {{TutorialKeys::SuppliesFTUEFinished, 0}},
         [](FeatureTutorialsTest&) { EmptyStack(0); },
         [](FeatureTutorialsTest& t) { return t.wallet->CashCount() >= SuppliesFTUE::CashGift; },
         [](FeatureTutorialsTest& t) {
             EXPECT_EQ(t.Key(TutorialKeys::SuppliesFTUEFinished), 0);
             // Armed but not shown: the supplies tutorial waits for the next empty stack, while
             // the mechanic one below starts at once on a machine that is still broken.
             EXPECT_TRUE(t.world->FindObjectOfType<SuppliesFTUE>(true)->Armed());
         }},
        {"mechanic after the booth", {{TutorialKeys::MechanicFTUEFinished, 0}}, breakBurger,
         [](FeatureTutorialsTest&) { return MachineRepairManager::Instance()->mechanicBooth->activeSelf(); },
         [](FeatureTutorialsTest& t) {
             EXPECT_EQ(t.Key(TutorialKeys::MechanicFTUEFinished), 0);
             t.world->Advance(1.0f);
             EXPECT_TRUE(t.ftue->ftueIsBeingShown) << "the machine is still broken: it starts at once";
         }},
        {"mechanic after the repair start", {{TutorialKeys::MechanicFTUEFinished, 0}}, breakBurger,
         [](FeatureTutorialsTest& t) { return t.Key(TutorialKeys::MechanicFTUEFinished) == 1; },
         [](FeatureTutorialsTest& t) {
             t.world->Advance(1.0f);
             EXPECT_FALSE(t.ftue->ftueIsBeingShown);
             // A finished key leaves the break callback empty, so a later break would not start
             // the tutorial again. The booth and the running repair come from the save and have to
             // survive without it.
             EXPECT_FALSE(FoodProductionManager::Instance()->Machine(FoodType::Burger)->MachineBrokenFTUE) << "not armed";
             EXPECT_TRUE(MachineRepairManager::Instance()->mechanicBooth->activeSelf());
             EXPECT_TRUE(SaveDatasManager::Instance()->allSaveDatas.mechanicDatas.repairing) << "the repair goes on";
         }},
        {"marketing after customer flow five", {{TutorialKeys::MarketingFTUEFinished, 0}},
         [](FeatureTutorialsTest& t) {
             t.wallet->SetCashCount(0.0);
             t.Ordered(10);
         },
         [](FeatureTutorialsTest&) {
             return SaveDatasManager::Instance()->allSaveDatas.marketing.customerFlowUpgrade.level >= 5;
         },
         [](FeatureTutorialsTest& t) {
             EXPECT_EQ(t.Key(TutorialKeys::MarketingFTUEFinished), 0);
             // The trigger is reached again at the same count. As the key is still 0 the tutorial
             // starts over, although customer flow already stands at 5 or more.
             t.Ordered(10);
             EXPECT_TRUE(t.ftue->ftueIsBeingShown) << "it runs again";
         }},
        {"research after the panel opened", {{TutorialKeys::ResearchFTUEFinished, 0}},
         [](FeatureTutorialsTest& t) { t.Ordered(24); },
         [](FeatureTutorialsTest&) { return NarratorChatBox::narratorChatBox->IsOpen(); },
         [](FeatureTutorialsTest& t) {
             t.Ordered(24);
             EXPECT_FALSE(t.ftue->ftueIsBeingShown);
             // With its tutorial skipped, the button has to be on screen from the launch on;
             // otherwise the player would have no way to the panel.
             EXPECT_TRUE(HudButtonShown("Research"));
         }},
        {"managers after its start", {{TutorialKeys::ManagersFTUEFinished, 0}},
         [](FeatureTutorialsTest& t) { t.Ordered(30); }, [](FeatureTutorialsTest& t) { return t.ftue->ftueIsBeingShown; },
         [](FeatureTutorialsTest& t) {
             t.Ordered(30);
             EXPECT_FALSE(t.ftue->ftueIsBeingShown);
             EXPECT_TRUE(HudButtonShown("Managers"));
         }},
    };
    for (const RelaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        Launch(Returning(c.keys));
        c.start(*this);
        ASSERT_TRUE(Follow([&] { return c.quitWhen(*this); }, 40.0f)) << App::TutorialScreen::Read(*world).Text();
        Relaunch();
        c.afterRelaunch(*this);
    }
}

struct FrameCase {
    const char* name;
    // Finds the frame in the world it is given, because each case builds its own and a stored
    // pointer would not outlast it.
    std::function<FeatureTutorialFrame*(Engine::World&)> frameOf;
    // The camera point it moves to, 0.5 s in.
    std::function<CameraFocusOnPoints::Point(const CameraFocusOnPoints&)> focus;
};

// The frame is entered and left by hand, without its tutorial's steps. The check is that leaving
// restores the earlier state of each control and does not simply switch everything on.
TEST_F(FeatureTutorialsTest, EveryFocusFrameGivesBackWhatItTookWhenTheTutorialLeaves) {
    const FrameCase cases[] = {
        {"marketing", [](Engine::World& w) { return &w.FindObjectOfType<MarketingFTUE>(true)->frame; },
         [](const CameraFocusOnPoints& c) { return c.marketingAreaFocusPoint; }},
        {"research", [](Engine::World& w) { return &w.FindObjectOfType<ResearchFTUE>(true)->frame; },
         [](const CameraFocusOnPoints& c) { return c.productionMachineFocusPoints.at(0); }},
        {"managers", [](Engine::World& w) { return &w.FindObjectOfType<ManagersFTUE>(true)->frame; },
         [](const CameraFocusOnPoints& c) { return c.productionMachineManagerFocusPoints.at(0); }},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<Engine::Testing::TestWorld>();
        // With every tutorial finished none starts by itself, so the one Enter below is what
        // changes the controls.
        Launch(Returning({}));
        FeatureTutorialFrame* frame = c.frameOf(*world);
        ASSERT_NE(frame, nullptr);
        ASSERT_FALSE(frame->produceColliders.empty());
        // Two HUD buttons it blocks, one already off; one collider already off.
        Engine::Button* parking = GlobalVariablesContainer::Instance()->hudButtons[0]->GetComponent<Engine::Button>();
        Engine::Button* kiosk = GlobalVariablesContainer::Instance()->hudButtons[1]->GetComponent<Engine::Button>();
        // Switched off beforehand so that a Leave which enabled everything would be caught: this
        // button must still be off afterwards, as must the first collider.
        kiosk->SetInteractable(false);
        frame->uiButtonsToDisable = {Engine::Ref<Engine::Button>(*parking), Engine::Ref<Engine::Button>(*kiosk)};
        frame->produceColliders.front()->SetEnabled(false);
        // Lists two flags per button, interactable and raycast target, then one per collider. The
        // order is the same at each call, so two lists can be compared directly.
        auto states = [&] {
            std::vector<bool> flags;
            for (const auto& button : frame->uiButtonsToDisable) {
                flags.push_back(button->interactable());
                flags.push_back(button->GetComponent<Engine::Image>()->raycastTarget());
            }
            for (const auto& collider : frame->produceColliders) flags.push_back(collider->enabled());
            return flags;
        };
        const std::vector<bool> before = states();
        auto* step = world->FindObjectOfType<ProductionAndPackingFTUE>(true);
        frame->Enter(*step);
        EXPECT_TRUE(ftue->ftueIsBeingShown);
        EXPECT_FALSE(CameraMover::Instance()->canMove);
        EXPECT_FALSE(parking->interactable());
        // The image's raycast target is taken away only by frames with `images` set; with it unset
        // the image must keep receiving raycasts.
        EXPECT_EQ(parking->GetComponent<Engine::Image>()->raycastTarget(), !frame->images);
        for (const auto& collider : frame->produceColliders) EXPECT_FALSE(collider->enabled());
        // This button is not in the list given above, so it shows that the frame blocks the HUD as
        // a whole besides the listed buttons.
        EXPECT_FALSE(GlobalVariablesContainer::Instance()->hudButtons[5]->interactable()) << "the HUD buttons are off";
        // The camera move starts half a second in, so a full second leaves it time to arrive
        // before the position is compared.
        world->Advance(1.0f);
        const CameraFocusOnPoints& camera = *CameraFocusOnPoints::Instance();
        const CameraFocusOnPoints::Point point = c.focus(camera);
        ASSERT_TRUE(point);
        EXPECT_LT(Engine::Vector3::Distance(camera.cameraTarget->position(), point->transform().position()), 1e-3f);
        frame->Leave(*step, "ftue:p1:frame_left");
        EXPECT_EQ(states(), before);
        EXPECT_FALSE(ftue->ftueIsBeingShown);
        EXPECT_EQ(Events("ftue:p1:frame_left"), 1);
    }
}

// A tutorial's camera stays on what its pointer shows while a supply is
// renewed behind the player's back: the closed supply panel's refresh used to
// turn the camera to the stack, off the pointed sign.
TEST_F(FeatureTutorialsTest, ASupplyRenewedWhileThePanelIsClosedLeavesTheCameraWhereItIs) {
    Launch(Returning({}));
    world->Advance(1.0f);
    const CameraFocusOnPoints& camera = *CameraFocusOnPoints::Instance();
    ASSERT_TRUE(camera.cameraTarget);
    // Taken as a copy, so the later comparison is with the place the camera had and not with the
    // moving target.
    const Engine::Vector3 before = camera.cameraTarget->position();
    SuppliesManagementManager& supplies = *SuppliesManagementManager::Instance();
    FoodSupplies* record = supplies.Record(1);
    ASSERT_NE(record, nullptr);
    // Called directly, as a renewal would do it, with the supply panel not opened at any point in
    // this test.
    supplies.ReInstiateSupplyUIs(*record);
    world->Advance(1.0f);
    EXPECT_LT(Engine::Vector3::Distance(camera.cameraTarget->position(), before), 1e-3f);
}

// A trigger may fire while the player has a panel of the kitchen open: the
// tutorial's frame closes it, else it would cover what the hand points at
// and the narrator box its close button.
TEST_F(FeatureTutorialsTest, ATutorialStartedOverAnOpenPanelClosesItAndCanBeFollowed) {
    // A panel the player may have open when the trigger fires, with the way to open it.
    struct OpenPanelCase {
        const char* panel;
        // Opened by this HUD button's click; none: from the storage room.
        const char* hudButton;
    };
    const OpenPanelCase cases[] = {
        {"PackagingPanel", nullptr},
        {"OrdersPanel", "Orders"},
        {"RatingsPanel", "Rating"},
        {"MachineUpgradePanel", "ProductionUpgrades"},
    };
    for (const OpenPanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        Launch(Returning({{TutorialKeys::ResearchFTUEFinished, 0}}));
        if (c.hudButton == nullptr) {
            StorageRoomUiManager::Instance->OpenPanel();
        } else {
            const auto index = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex(c.hudButton));
            // Runs the click handlers directly, so the panel opens whether or not the button could
            // be pressed at this moment.
            GlobalVariablesContainer::Instance()->hudButtons.at(index)->GetComponent<Engine::Button>()->onClick.Invoke();
        }
        world->Advance(1.0f);
        ASSERT_NE(world->Find(c.panel), nullptr) << "opened";
        Ordered(24);
        ASSERT_TRUE(ftue->ftueIsBeingShown);
        world->Advance(1.0f);
        // The same lookup found the panel while it was open, so an empty result here means it was
        // closed. Following the tutorial to its end then shows that nothing else covers the
        // pointed controls.
        EXPECT_EQ(world->Find(c.panel), nullptr) << "closed by the tutorial";
        ASSERT_TRUE(Follow([&] { return Events("ftue:p1:ftue_unlock_research") > 0; }, 90.0f))
            << "the tutorial did not end: " << App::TutorialScreen::Read(*world).Text();
    }
}

TEST_F(FeatureTutorialsTest, DamagedInputsAreLoggedAndLeaveTheTutorialsWaiting) {
    Launch(Returning({{TutorialKeys::SuppliesFTUEFinished, 0}, {TutorialKeys::MechanicFTUEFinished, 0}}));
    // Created after the launch, so the messages checked below come from the damaged inputs and not
    // from the start of the game.
    Engine::Testing::LogCapture log;
    // The placeholder at position 1 reports and does nothing, also when the sequencer jumps to it.
    ftue->JumpToNextTutorial();
    EXPECT_TRUE(log.Contains("production and packing tutorial has no steps"));
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    // A stack without a hand point: the tutorial waits for another one.
    auto* supplies = world->FindObjectOfType<SuppliesFTUE>(true);
    ASSERT_TRUE(supplies->Armed());
    // The event is raised directly because the scene has no stack 99. The tutorial has to report
    // it and stay armed, so a later valid stack can still start it.
    FoodSupplyStack::OnStackEmpty.Invoke(99);
    EXPECT_TRUE(log.Contains("stack 99 has no hand point"));
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_TRUE(supplies->Armed());
    // A reliability that is not a number counts as broken: the repair tutorial starts.
    BurgerData().reliabilityUpgradeDatas.currentValue = std::numeric_limits<double>::quiet_NaN();
    // Ordinary comparisons with a NaN are false, so a plain "less than" test would take this
    // machine for a working one. The value needs a check of its own, which the log line proves was
    // reached.
    ftue->At(FTUEManager::Mechanic)->Execute();
    EXPECT_TRUE(log.Contains("reliability is not a number"));
    EXPECT_TRUE(ftue->ftueIsBeingShown);
}

// Each tutorial stops production while it waits for a purchase: one the
// player cannot afford from the tutorial's gifts would stop the game for good.
TEST_F(FeatureTutorialsTest, TheRestaurantsDataLetsEveryTutorialPurchaseBePaidFromItsGifts) {
    Launch(Returning({}));
    AllSaveDatas& save = SaveDatasManager::Instance()->allSaveDatas;
    // A copy, so raising the level for the sum leaves the save as it was.
    UpgradeDatas flow = save.marketing.customerFlowUpgrade;
    double fiveLevels = 0.0;
    // The cost depends on the level, so the copy's level rises with the loop and the five
    // different prices are added up. Five times the first price would not tell what the player
    // pays.
    for (int level = 0; level < 5; ++level, ++flow.level) fiveLevels += ValuesCalculator::CalculateCostWithPercentage(flow);
    EXPECT_LE(fiveLevels, MarketingFTUE::CashGift) << "customer flow up five levels";
    const MarketingUIManager* marketing = MarketingUIManager::Instance();
    ASSERT_NE(marketing, nullptr);
    const auto tab = static_cast<std::size_t>(marketing->currentActiveTabIndex);
    // A negative tab index becomes a huge number in the cast, so this one check covers both ends
    // of the range before the campaign is read.
    ASSERT_LT(tab, save.marketing.adCampaigns.size());
    // Compared with one whole gift, not with what customer flow leaves over, because the marketing
    // tutorial gives its gift again when the flow reaches five.
    EXPECT_LE(save.marketing.adCampaigns[tab].cashCost, MarketingFTUE::CashGift) << "the campaign the hand points at";
    // The missions tutorial teaches the first mission with one batch of the burger machine.
    const MissionsManager* chain = MissionsManager::Instance();
    ASSERT_NE(chain, nullptr);
    // The cast gives null both for a missing mission and for one of another kind, and the next
    // check stops the test before the fields are read.
    const auto* first = dynamic_cast<const ProduceFoodMission*>(chain->GetMissionWithID(0));
    ASSERT_NE(first, nullptr) << "the first mission produces food";
    EXPECT_EQ(first->foodType, FoodType::Burger);
    EXPECT_EQ(first->productionType, ProduceFoodMission::ProductionType::SingleMachine);
    const FoodSupplies* burgerStock = nullptr;
    // The first burger entry is kept and later ones are ignored.
    for (const FoodSupplies& stock : save.allFoodSupplies)
        if (stock.foodType == FoodType::Burger && burgerStock == nullptr) burgerStock = &stock;
    ASSERT_NE(burgerStock, nullptr);
    // A target equal to the stock is still reachable: 10 burgers can be made from a stock of 10
    // but not of 9, and production could not go on without buying supplies.
    EXPECT_LE(first->missionDatas.toValue, static_cast<float>(burgerStock->stockLeftInStorage)) << "one batch";
    const FoodMachineDatasSO& burger = BurgerData();
    // The price compared below is the one for the first upgrade, so it fits this tutorial only
    // while the machine starts at level 0.
    ASSERT_EQ(burger.machineLevel, 0);
    EXPECT_LE(burger.machineUpgradeCostLevel2, ResearchFTUE::ChefsHatGift) << "the burger research from level 0";
    MachineRepairManager* repair = MachineRepairManager::Instance();
    ASSERT_NE(repair, nullptr);
    EXPECT_LE(repair->GetRepairCost(burger), MechanicFTUE::CashGift) << "the burger repair";
    // The booth is asked for when the player may have spent everything.
    wallet->SetCashCount(0.0);
    ASSERT_TRUE(repair->mechanicBuyButton);
    // Unlocked with an empty wallet: the booth has to appear and the balance stay at 0, which
    // shows that it costs nothing and is not bought on debt.
    repair->mechanicBuyButton->UnlockMechanic();
    ASSERT_TRUE(repair->mechanicBooth);
    EXPECT_TRUE(repair->mechanicBooth->activeSelf());
    EXPECT_DOUBLE_EQ(wallet->CashCount(), 0.0);
}

}  // namespace
}  // namespace Game
