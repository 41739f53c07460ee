// The real restaurant's HUD marks and pipeline indicators, seen and pressed
// through the screen as the runner's `screen` and `press` see them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

constexpr const char* MarkName = "UpgradeMark";
constexpr const char* MachinePanelClose = "KitchenPanels/MachineUpgradePanel/Close";

class MarksAndIndicatorsRestaurantTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Past the missions tutorial: the tutorials are done, the marks may show.
        world = TestSupport::LaunchRestaurant(false);
        // The singletons exist only once the restaurant is launched. A fatal failure here makes
        // the framework skip the test body, so the tests use the wallet unchecked.
        wallet = EconomyManager::Instance();
        ASSERT_NE(wallet, nullptr);
        ASSERT_NE(ExclamationAndUpgradeMarkManger::Instnace(), nullptr);
        world->Advance(2.2f);
    }
    // An object that exists but lies off the screen is not listed, which the packaging test below
    // relies on.
    bool Listed(const std::string& id) const { return Engine::ScreenDump::Find(*world, id) != nullptr; }
    // An object without a mark counts as not lit. The mark's own active flag is read, not its
    // parents', so the answer stays the same when the panel around it is hidden.
    static bool MarkShown(Engine::Transform& on) {
        Engine::Transform* mark = on.Find(MarkName);
        return mark != nullptr && mark->gameObject().activeSelf();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    // Not owned: it points into the running game and is valid only as long as the world above.
    EconomyManager* wallet = nullptr;
};

TEST_F(MarksAndIndicatorsRestaurantTest, CheapestMachineRowLightsItsRowTabAndHudButtonWhileItCanBePaid) {
    Engine::Button* open = SceneWidgets::HudButton(*world, "ProductionUpgrades");
    ASSERT_NE(open, nullptr);
    // The panel is opened first, because the rows of a closed panel are inactive and do not take
    // part in the marks.
    open->onClick.Invoke();
    world->Advance(0.5f);
    wallet->SetCashCount(0.0);
    // Raised by hand so that the marks are evaluated for the empty wallet before the first checks,
    // whether or not setting the cash does so.
    wallet->OnCashCountChanged.Invoke();

    FoodProductionMachineUpgradeUIElementsContainer* speed = nullptr;
    for (auto* row : world->FindObjectsOfType<FoodProductionMachineUpgradeUIElementsContainer>())
        if (row->upgradeType == FoodProductionMachineUpgradeUIElementsContainer::UpgradeType::ProductionSpeed) speed = row;
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(speed->gameObject().name(), "ProductionSpeed");
    Engine::Transform* tab = world->Find("KitchenPanels")->transform().Find("MachineUpgradePanel/Tab0");
    ASSERT_NE(tab, nullptr);
    // All rows are checked, not just the speed row: with no cash, not one of them may be lit.
    for (auto* row : world->FindObjectsOfType<FoodProductionMachineUpgradeUIElementsContainer>())
        EXPECT_FALSE(MarkShown(row->transform())) << row->gameObject().name();
    EXPECT_FALSE(MarkShown(*tab));
    EXPECT_FALSE(MarkShown(open->transform()));

    // The cheapest row of the burger tab is its speed row.
    ASSERT_DOUBLE_EQ(speed->costOfThisButton, 60.0);
    // One short of the price of 60, so the mark must stay dark.
    wallet->IncreaseCash(59.0);
    EXPECT_FALSE(MarkShown(speed->transform()));
    // Exactly 60 is enough. No frame is stepped before the checks, so the row, tab and HUD button
    // must all light within this call.
    wallet->IncreaseCash(1.0);
    EXPECT_TRUE(MarkShown(speed->transform()));
    EXPECT_TRUE(MarkShown(*tab));
    EXPECT_TRUE(MarkShown(open->transform()));

    // The purchase takes the full 60, which leaves nothing for the next level, and the three marks
    // must go out within the same call.
    speed->UpgradeOrBuyButtonClicked();
    ASSERT_DOUBLE_EQ(wallet->CashCount(), 0.0);
    EXPECT_FALSE(MarkShown(speed->transform()));
    EXPECT_FALSE(MarkShown(*tab));
    EXPECT_FALSE(MarkShown(open->transform()));

    // A lit mark never takes its HUD button's press. Closed, the panel's rows
    // are inactive and no longer counted: held lit for the press.
    wallet->IncreaseCash(1000.0);
    ASSERT_TRUE(MarkShown(open->transform()));
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, MachinePanelClose));
    world->Advance(0.2f);
    // Comes before the mark is lit by hand; in the opposite order, this call could put it out
    // again.
    ExclamationAndUpgradeMarkManger::Instnace()->EnableOrDisableMarksFTUE(false);
    open->transform().Find(MarkName)->gameObject().SetActive(true);
    // Its tutorial, still to come, brings the button out.
    GlobalVariablesContainer::Instance()->EnableGivenHUDButton("ProductionUpgrades");
    world->Advance(0.3f);
    // Makes sure the mark really is on the screen. Without that, the press below would prove
    // nothing about a lit mark over its button.
    ASSERT_TRUE(Listed(Engine::ScreenDump::IdOf(open->transform().Find(MarkName)->gameObject())));
    // The press is aimed at the button, not at the mark, and fails if the mark takes it.
    EXPECT_TRUE(Engine::ScreenDump::Press(*world, Engine::ScreenDump::IdOf(open->gameObject())));
}

// The other panels' marks come from the scene data: with a panel open and its
// first row affordable, that row, its tab (if any) and its HUD button light.
TEST_F(MarksAndIndicatorsRestaurantTest, EachPanelsFirstRowLightsItsMarksWhenItCanBePaid) {
    const struct {
        const char* hudButton;
        const char* firstRow;
        const char* tab;
    } cases[] = {
        {"StaffsUpgrades", "StaffsUpgradePanelCanvas/StaffsUpgradePanel/Viewport/Rows0/DeliverySpeed",
         "StaffsUpgradePanelCanvas/StaffsUpgradePanel/Tab0"},
        {"DiningArea", "DiningPanelCanvas/DiningPanel/Viewport/Rows0/EatingTimeUpgrade", nullptr},
        {"OrderMachine", "OrderMachinePanelCanvas/OrderMachinePanel/Viewport/Rows0/EarningUpgrade", nullptr},
    };
    for (const auto& c : cases) {
        // Names the HUD button in a failure message, since all cases share the same lines. A fatal
        // failure leaves the test, so the cases after it do not run.
        SCOPED_TRACE(c.hudButton);
        Engine::Button* open = SceneWidgets::HudButton(*world, c.hudButton);
        ASSERT_NE(open, nullptr);
        open->onClick.Invoke();
        world->Advance(0.5f);
        // Looked up after the panel has had half a second to open, as the row is found by its
        // place on the screen.
        Engine::GameObject* row = Engine::ScreenDump::Find(*world, c.firstRow);
        ASSERT_NE(row, nullptr);
        // Each case starts from an empty wallet, because the one before left its million there and
        // the row would be lit from the start.
        wallet->SetCashCount(0.0);
        wallet->OnCashCountChanged.Invoke();
        EXPECT_FALSE(MarkShown(row->transform()));
        // Far above the price on purpose: the exact threshold is tested on the machine panel, and
        // here only the links between row, tab and button matter.
        wallet->IncreaseCash(1e6);
        EXPECT_TRUE(MarkShown(row->transform()));
        EXPECT_TRUE(MarkShown(open->transform()));
        // The dining and order machine panels are listed without a tab, so only the staff case
        // gets this check.
        if (c.tab != nullptr) {
            Engine::GameObject* tab = Engine::ScreenDump::Find(*world, c.tab);
            ASSERT_NE(tab, nullptr);
            EXPECT_TRUE(MarkShown(tab->transform()));
        }
    }
}

TEST_F(MarksAndIndicatorsRestaurantTest, TheOnboardingsEndEvaluatesTheMarks) {
    Engine::Button* open = SceneWidgets::HudButton(*world, "ProductionUpgrades");
    ASSERT_NE(open, nullptr);
    open->onClick.Invoke();
    world->Advance(0.5f);
    wallet->SetCashCount(0.0);
    wallet->OnCashCountChanged.Invoke();
    // A fatal check, because a mark already lit here would make the final one pass without the
    // onboarding's end doing anything.
    ASSERT_FALSE(MarkShown(open->transform()));
    // Credited without a change event, as a reward written to the save is.
    SaveDatasManager::Instance()->allSaveDatas.economyDatas.cash = 1000.0;
    // With no change event raised, this call is the only thing that can light the mark before the
    // check.
    FTUEManager::Instance()->EndOnboardingFTUE();
    EXPECT_TRUE(MarkShown(open->transform()));
}

TEST_F(MarksAndIndicatorsRestaurantTest, ShopIconOfANewGameShowsAndLeavesTheShopButtonPressable) {
    // Adds to the 2.2 seconds of the set-up, so the icon is looked for about 3.7 seconds after the
    // launch.
    world->Advance(1.5f);
    ASSERT_TRUE(Listed("HUD/Shop/ExclamationIcon"));
    // The icon sits on the button, so the press has to reach the button through it.
    EXPECT_TRUE(Engine::ScreenDump::Press(*world, "HUD/Shop"));
}

TEST_F(MarksAndIndicatorsRestaurantTest, EmptyPackagingStoreShowsItsIndicatorWhosePressOpensThePackagingPanel) {
    const ProductionPipelineIndicatorHandler* indicators = ProductionPipelineIndicatorHandler::Instance;
    ASSERT_NE(indicators, nullptr);
    // The ids are taken while both indicators are still hidden; an id names the object and does
    // not need it to be on the screen.
    const std::string main = Engine::ScreenDump::IdOf(indicators->mainIndicatorButton->gameObject());
    const std::string packaging = Engine::ScreenDump::IdOf(indicators->packgingSupplyIndicator->gameObject());
    // A new game starts with packaging in store, so nothing is reported yet.
    EXPECT_FALSE(Listed(main));

    StorageRoomManager* storage = StorageRoomManager::Instance;
    ASSERT_NE(storage, nullptr);
    // Writing the count alone tells nobody. The update call that follows makes the game notice the
    // empty stack, and the indicator must appear without a frame being stepped.
    storage->storageRoomData.currentSupplyinMainStack = 0;
    storage->UpdateSupplyGroundUi();
    EXPECT_TRUE(Listed(main));
    EXPECT_FALSE(Listed(packaging));  // the side panel waits off screen

    ASSERT_TRUE(Engine::ScreenDump::Press(*world, main));
    // Gives the side panel time to slide in, since its button can be found and pressed only once
    // it is on the screen.
    world->Advance(0.3f);
    EXPECT_TRUE(Listed(packaging));
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, packaging));
    world->Advance(0.3f);
    const StorageRoomUiManager* panel = StorageRoomUiManager::Instance;
    ASSERT_NE(panel, nullptr);
    // Checks the panel's object rather than the press's result, which would be true even if the
    // wrong panel had opened.
    EXPECT_TRUE(panel->canvasGroupDoFader->gameObject().activeInHierarchy());
    EXPECT_FALSE(Listed(packaging));  // the tap slid the side panel away
}

}  // namespace
}  // namespace Game
