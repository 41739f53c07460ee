/*
 * Drives the side panel that reports empty supplies, broken machines, empty packaging storage and
 * waiting customers. The tests raise the static events of the kitchen and the queue, press the
 * indicator buttons through their click events, and read the panel's position, its flags and the
 * other panels it opens. Supplies and broken machines are kept in lists by index, so their
 * indicators stay until the last entry is cleared. When nothing is left to report the panel closes
 * and hides, and during a tutorial step its buttons do nothing.
 */
#include "engine/fx/Haptics.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/RestaurantWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

// The real restaurant's side panel, its events raised as the kitchen and the
// queue raise them.
class PipelineIndicatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = TestSupport::LaunchRestaurant();
        indicators = ProductionPipelineIndicatorHandler::Instance;
        ASSERT_NE(indicators, nullptr);
        ASSERT_TRUE(indicators->indicatorsPanel && indicators->indicatorUi);
    }
    // A button counts as shown when it and all its parents are active, so one inside a hidden
    // panel does not.
    static bool Shown(const Engine::Ref<Engine::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }
    bool UiShown() const { return indicators->indicatorUi->activeSelf(); }
    float PanelX() const { return indicators->indicatorsPanel->anchoredPosition().x; }
    // Raises the click directly, so a hidden or slid-away button can be pressed too. A failed
    // assert leaves this helper but not the calling test.
    void Press(const Engine::Ref<Engine::Button>& button) const {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }
    void OpenPanel() {
        Press(indicators->mainIndicatorButton);
        // The slide ends between 0.1 and 0.16 s after the press, so 0.2 s is enough for the panel
        // to arrive.
        world->Advance(0.2f);
        ASSERT_FLOAT_EQ(PanelX(), ProductionPipelineIndicatorHandler::OpenX);
    }
    // The list of played haptics grows over the run, so tests compare a count from before with one
    // from after.
    std::size_t LightHaptics() const {
        std::size_t count = 0;
        for (Engine::HapticPreset preset : world->GetSystem<Engine::Haptics>().played())
            if (preset == Engine::HapticPreset::LightImpact) ++count;
        return count;
    }
    const SupplyManagementUIManager& SupplyPanel() const {
        return *SuppliesManagementManager::Instance()->supplyManagementUIManager;
    }
    bool SupplyPanelOpen() const {
        const SupplyManagementUIManager& panel = SupplyPanel();
        return panel.closeButton && panel.closeButton->gameObject().activeInHierarchy();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    ProductionPipelineIndicatorHandler* indicators = nullptr;
};

TEST_F(PipelineIndicatorsTest, StartsHiddenAndClosed) {
    EXPECT_FALSE(UiShown());
    EXPECT_FLOAT_EQ(PanelX(), ProductionPipelineIndicatorHandler::ClosedX);
    EXPECT_FALSE(indicators->isPanelOpened);
}

TEST_F(PipelineIndicatorsTest, SupplyIndicatorStaysUntilTheLastEmptySupplyIsRefilled) {
    FoodSupplyStack::OnStackEmpty.Invoke(2);
    DrinkSupply::OnStackEmpty.Invoke(5);
    FoodSupplyStack::OnStackEmpty.Invoke(2);
    // Food and drink share one list, which keeps the order of the first reports and drops repeats:
    // 2, 5, 2 becomes 2, 5.
    EXPECT_EQ(indicators->stackOutOfSuppliesIndices, (std::vector<std::int32_t>{2, 5}));
    EXPECT_TRUE(UiShown());
    FoodSupplyStack::OnGetSupply.Invoke(2);
    EXPECT_TRUE(Shown(indicators->supplyIndcator));

    OpenPanel();
    const std::size_t haptics = LightHaptics();
    Press(indicators->supplyIndcator);
    EXPECT_TRUE(SupplyPanelOpen());
    // With 2 refilled, 5 is the first index left, and the tap opens the supply panel on it.
    EXPECT_EQ(SupplyPanel().currentSupplyIndexShowing, 5);
    EXPECT_EQ(LightHaptics(), haptics + 1);
    EXPECT_FALSE(indicators->isPanelOpened);  // the tap also slid the panel away

    // Reported refilled without having run empty: nothing changes.
    FoodSupplyStack::OnGetSupply.Invoke(7);
    EXPECT_TRUE(Shown(indicators->supplyIndcator));

    Press(indicators->mainIndicatorButton);
    world->Advance(0.05f);  // mid-slide
    // This clears the last entry while the panel is still moving: it jumps to its closed place at
    // once instead of sliding back.
    DrinkSupply::OnGetSupply.Invoke(5);
    EXPECT_FALSE(Shown(indicators->supplyIndcator));
    EXPECT_FALSE(UiShown());
    EXPECT_FLOAT_EQ(PanelX(), ProductionPipelineIndicatorHandler::ClosedX);
    EXPECT_FALSE(indicators->isPanelOpened);
    world->Advance(0.2f);
    EXPECT_FLOAT_EQ(PanelX(), ProductionPipelineIndicatorHandler::ClosedX);  // the slide was stopped

    // The next tap of the main button opens it again.
    FoodSupplyStack::OnStackEmpty.Invoke(1);
    // This needs isPanelOpened to be back at false; left at true, it would make the main button
    // close the panel instead.
    OpenPanel();
}

TEST_F(PipelineIndicatorsTest, PanelSlidesInAFractionOfASecondAndNotAtAllDuringATutorialStep) {
    StorageRoomManager::OnStackEmpty.Invoke();
    ASSERT_TRUE(Shown(indicators->packgingSupplyIndicator));
    Press(indicators->mainIndicatorButton);
    world->Advance(0.1f);
    // OpenX is less than ClosedX, so opening lowers x, and at 0.1 s the panel is between the two.
    EXPECT_GT(PanelX(), ProductionPipelineIndicatorHandler::OpenX);
    EXPECT_LT(PanelX(), ProductionPipelineIndicatorHandler::ClosedX);
    world->Advance(0.06f);
    EXPECT_FLOAT_EQ(PanelX(), ProductionPipelineIndicatorHandler::OpenX);
    EXPECT_TRUE(indicators->isPanelOpened);

    FTUEManager::Instance()->ftueIsBeingShown = true;
    // During a tutorial step both presses are swallowed: no slide, no storage panel and no haptic,
    // though the click events do fire.
    const std::size_t haptics = LightHaptics();
    Press(indicators->packgingSupplyIndicator);
    Press(indicators->mainIndicatorButton);
    world->Advance(0.2f);
    EXPECT_FLOAT_EQ(PanelX(), ProductionPipelineIndicatorHandler::OpenX);
    EXPECT_TRUE(indicators->isPanelOpened);
    EXPECT_EQ(LightHaptics(), haptics);
    StorageRoomUiManager* storage = StorageRoomUiManager::Instance;
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(storage->canvasGroupDoFader->gameObject().activeInHierarchy());

    FTUEManager::Instance()->ftueIsBeingShown = false;
    Press(indicators->packgingSupplyIndicator);
    EXPECT_TRUE(storage->canvasGroupDoFader->gameObject().activeInHierarchy());
    world->Advance(0.16f);
    EXPECT_FLOAT_EQ(PanelX(), ProductionPipelineIndicatorHandler::ClosedX);

    StorageRoomManager::OnGetSupply.Invoke();
    EXPECT_FALSE(UiShown());
}

TEST_F(PipelineIndicatorsTest, SeatIndicatorGlowsForTheSeatCountFromTwoSeatsOn) {
    AllSaveDatas& save = SaveDatasManager::Instance()->allSaveDatas;
    ASSERT_EQ(indicators->uiGlowControllers.size(), 12u);
    // The glow index is the seat count minus one: 4 seats give 3 and 12 give 11. One seat lights
    // nothing, and 13 would give 12, past the last of the 12 controllers, so nothing glows there
    // either.
    const struct {
        std::int32_t seats;
        int glow;  // -1: none
    } cases[] = {{1, -1}, {4, 3}, {12, 11}, {13, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seats);
        save.seatsSaveData.seatUnlockedCount = c.seats;
        CustomerQueueManager::OnFiveCustomerWaiting.Invoke();
        EXPECT_TRUE(Shown(indicators->seatIndicator));
        for (std::size_t i = 0; i < indicators->uiGlowControllers.size(); ++i)
            EXPECT_EQ(indicators->uiGlowControllers[i]->IsGlowing(), static_cast<int>(i) == c.glow) << i;
        CustomerQueueManager::OnLessThanFiveCustomerWaiting.Invoke();
        EXPECT_FALSE(Shown(indicators->seatIndicator));
        for (const auto& glow : indicators->uiGlowControllers) EXPECT_FALSE(glow->IsGlowing());
    }
}

TEST_F(PipelineIndicatorsTest, BrokenMachineTapOpensTheFirstBrokenMachinesRepairOrSaysTheMechanicIsBusy) {
    TestSupport::FloatingMessages messages(*world);
    FoodProductionMachine::OnMachineBroken.Invoke(1);
    FoodProductionMachine::OnMachineBroken.Invoke(0);
    // The list keeps the order of breaking, not of index, so machine 1 comes first and the tap
    // further down opens its repair.
    EXPECT_EQ(indicators->machineBrokenIndices, (std::vector<std::int32_t>{1, 0}));

    AllSaveDatas& save = SaveDatasManager::Instance()->allSaveDatas;
    // A repair under way blocks the tap: a message is shown and the repair panel stays closed,
    // while the broken machines stay listed for the next tap.
    save.mechanicDatas.repairing = true;
    Press(indicators->machineBreakIndicator);
    EXPECT_EQ(messages.Shown(), "Mechanic Is Busy!");
    RepairMachineUIElementsContainer* panel = MachineRepairManager::Instance()->repairMachineUIElementsContainer.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());

    world->Advance(2.0f);
    save.mechanicDatas.repairing = false;
    Press(indicators->machineBreakIndicator);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->foodType, FoodType::Fries);

    FoodProductionMachine::OnMachineReapired.Invoke(1);
    EXPECT_TRUE(Shown(indicators->machineBreakIndicator));
    FoodProductionMachine::OnMachineReapired.Invoke(0);
    EXPECT_FALSE(Shown(indicators->machineBreakIndicator));
}

TEST_F(PipelineIndicatorsTest, BrokenMachineWithoutARecordDoesNothing) {
    Engine::Testing::LogCapture log;
    FoodProductionMachine::OnMachineBroken.Invoke(42);
    // Index 42 matches no record, so the tap opens no panel, and a log line names the index.
    Press(indicators->machineBreakIndicator);
    EXPECT_FALSE(MachineRepairManager::Instance()->repairMachineUIElementsContainer->gameObject().activeInHierarchy());
    EXPECT_TRUE(log.Contains("broken machine 42"));
}

TEST_F(PipelineIndicatorsTest, ReEnablingSubscribesOnceAndADestroyedIndicatorHearsNothing) {
    // Other objects may be subscribed too, so later counts are compared with this one and not with
    // 1.
    const std::size_t before = FoodSupplyStack::OnStackEmpty.Count();
    for (int i = 0; i < 3; ++i) {
        indicators->SetEnabled(false);
        indicators->SetEnabled(true);
    }
    // This count is what shows a double subscription: the list below drops repeats and would read
    // {3} either way.
    EXPECT_EQ(FoodSupplyStack::OnStackEmpty.Count(), before);
    FoodSupplyStack::OnStackEmpty.Invoke(3);
    EXPECT_EQ(indicators->stackOutOfSuppliesIndices, (std::vector<std::int32_t>{3}));

    world->Destroy(indicators->gameObject());
    world->StepFrame();
    EXPECT_EQ(ProductionPipelineIndicatorHandler::Instance, nullptr);
    EXPECT_EQ(FoodSupplyStack::OnStackEmpty.Count(), before - 1);
    // The events are static and outlive the indicator. Nothing is asserted after these calls; a
    // subscription left behind would call into a destroyed object.
    FoodSupplyStack::OnStackEmpty.Invoke(4);
    DrinkSupply::OnGetSupply.Invoke(4);
    StorageRoomManager::OnStackEmpty.Invoke();
    FoodProductionMachine::OnMachineBroken.Invoke(0);
    CustomerQueueManager::OnFiveCustomerWaiting.Invoke();
}

}  // namespace
}  // namespace Game
