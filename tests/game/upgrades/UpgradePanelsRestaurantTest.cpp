// The area upgrade panels on the real restaurant scene, driven through what
// the screen lists, as the runner's `press` does.
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/ScrollRect.h"
#include "game/ftue/FTUEManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneWidgets.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// Fixture whose tests find elements by the end of their listed id. Launch is called by the test
// rather than from SetUp, so a test can write further prefs before the scene loads, as the
// marketing test does.
class UpgradePanelsRestaurantTest : public ::testing::Test {
protected:
    // A new game: the onboarding's reward is the wallet (200).
    void Launch() {
        // Past the missions tutorial, whose end brings out the panels' HUD buttons.
        world->prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
        // This pref and the one above must be set before LoadScene, because the scene's objects
        // may read them while starting.
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        Testing::KitchenWorld::HoldRunnersOff(*FoodProductionManager::Instance());
        world->StepFrames(2);
        world->Advance(2.5f);
    }

    // The listed element whose id ends with `suffix`, or null.
    const Engine::ScreenDump::Item* Listed(const std::string& suffix) {
        // Each call replaces items_, so a pointer returned earlier dangles after the next Listed
        // or Press. Use the item at once or look it up again.
        items_ = Engine::ScreenDump::List(*world);
        for (const auto& item : items_)
            if (item.id.size() >= suffix.size() && item.id.compare(item.id.size() - suffix.size(), suffix.size(), suffix) == 0)
                return &item;
        return nullptr;
    }
    // Turns a HUD button's scene name into its listed id, the form that Listed and Press take. The
    // result is empty when the scene has no such button.
    std::string HudId(const char* name) {
        Engine::Button* button = SceneWidgets::HudButton(*world, name);
        return button ? Engine::ScreenDump::IdOf(button->gameObject()) : std::string();
    }
    // Presses only what the screen lists at this moment: a hidden or clipped element gives false
    // and no time passes. After a press half a second runs, so that fades and refreshed labels
    // have settled before the next lookup.
    bool Press(const std::string& suffix) {
        const Engine::ScreenDump::Item* item = Listed(suffix);
        if (item == nullptr) return false;
        const std::string id = item->id;
        const bool pressed = Engine::ScreenDump::Press(*world, id);
        world->Advance(0.5f);
        return pressed;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    std::vector<Engine::ScreenDump::Item> items_;
};

// Follows one purchase from the panel to the kitchen. The 200 in the wallet less the price of 80
// leaves 120, the earning record rises to level 2, and the next batch is then paid at that level's
// 5.3 a burger.
TEST_F(UpgradePanelsRestaurantTest, TheKitchenButtonShowsTheBurgerRowsWhoseEarningLevelPaysTheNextBatch) {
    Engine::Testing::LogCapture log;
    Launch();
    ASSERT_TRUE(Press(HudId("ProductionUpgrades")));
    const std::string tab = "MachineUpgradePanel/Rows0/";
    // The expected price texts end in a space, which belongs to the label and has to be kept in
    // the comparison.
    for (const auto& [member, price] : {std::pair{"ProductionSpeed", "60 "}, {"EaringsForProduction", "80 "},
                                        {"MachineReliabilty", "150 "}}) {
        const auto* buy = Listed(tab + member + "/BuyButton");
        ASSERT_NE(buy, nullptr) << member;
        EXPECT_EQ(buy->text, price) << member;
    }
    // Rows1 belongs to another tab of the same panel; its rows exist under their own ids but are
    // not listed while the first tab is chosen.
    EXPECT_EQ(Listed("MachineUpgradePanel/Rows1/ProductionSpeed/BuyButton"), nullptr) << "only the burger tab shows";

    ASSERT_EQ(EconomyManager::Instance()->CashCount(), 200);
    ASSERT_TRUE(Press(tab + "EaringsForProduction/BuyButton"));
    EXPECT_EQ(EconomyManager::Instance()->CashCount(), 120);
    // A reference into the live save, so it shows the level as the purchase left it.
    FoodMachineDatasSO& burgerRecord = SaveDatasManager::Instance()->allSaveDatas.foodMachineDatas.burgerMachineDatas;
    EXPECT_EQ(burgerRecord.earningUpgradeDatas.level, 2);
    ASSERT_TRUE(Press("MachineUpgradePanel/Close"));
    EXPECT_EQ(Listed("MachineUpgradePanel/Close"), nullptr);

    FoodProductionMachine& burger = *FoodProductionManager::Instance()->Machine(FoodType::Burger);
    // Read again after the purchase, so the difference checked at the end holds the batch's income
    // alone and not the 80 spent.
    const double cash = EconomyManager::Instance()->CashCount();
    // The machine is tapped as an object in the world rather than pressed through the screen list,
    // after the panel has been closed.
    ASSERT_TRUE(world->GetSystem<Engine::WorldTapDetector>().TapObject(burger.foodProductionMachineButton->gameObject()));
    world->Advance(5.0f);
    // A batch of three, each paid at the new level (the packers may have taken some off the tray).
    ASSERT_FALSE(burger.producedFoods.empty());
    // The expected value is the float 5.3 widened to double. A plain double 5.3 differs from it in
    // the later digits and would fail the exact comparison.
    for (const auto& food : burger.producedFoods)
        EXPECT_EQ(food->gameObject().GetComponent<Food>()->costToMakeThisFood, static_cast<double>(5.3f));
    // Three burgers at 5.3 come to about 15.9. The wallet is checked as well as the tray because
    // it counts burgers that have already been taken away.
    EXPECT_NEAR(EconomyManager::Instance()->CashCount() - cash, 3 * static_cast<double>(5.3f), 1e-9);
}

// One panel to open and what it must list. buyButtons must not be empty, since the test takes the
// panel's name from its first entry.
struct PanelCase {
    const char* hudButton;
    const char* tabButton;  // null for a panel of one list
    std::vector<std::string> buyButtons;
};

// Runs all cases in one launched world, so every case depends on the one before having closed its
// panel and brought the HUD back. The staff panel is opened several times, each time to check a
// different tab.
TEST_F(UpgradePanelsRestaurantTest, EachHudButtonOpensItsPanelWhoseCloseBringsTheHudBack) {
    Engine::Testing::LogCapture log;
    Launch();
    // The delivery areas are not bought in a new game: their button stays hidden.
    EXPECT_EQ(Listed(HudId("DeliveryUpgrades")), nullptr);
    // A tab's number matches the number of its rows: Tab3 brings out Rows3. Cases with no tab
    // button check the rows the panel shows on opening.
    const std::vector<PanelCase> cases = {
        {"StaffsUpgrades", nullptr,
         {"StaffsUpgradePanel/Viewport/Rows0/DeliverySpeed/BuyButton", "StaffsUpgradePanel/Viewport/Rows0/Downtime/BuyButton",
          "StaffsUpgradePanel/Viewport/Rows0/Capacity/BuyButton"}},
        {"StaffsUpgrades", "StaffsUpgradePanel/Tab1",
         {"StaffsUpgradePanel/Viewport/Rows1/CleaningSpeed/BuyButton", "StaffsUpgradePanel/Viewport/Rows1/Downtime/BuyButton"}},
        {"StaffsUpgrades", "StaffsUpgradePanel/Tab3",
         {"StaffsUpgradePanel/Viewport/Rows3/PackingSpeed/BuyButton", "StaffsUpgradePanel/Viewport/Rows3/Downtime/BuyButton",
          "StaffsUpgradePanel/Viewport/Rows3/Earning/BuyButton"}},
        {"StaffsUpgrades", "StaffsUpgradePanel/Tab5",
         {"StaffsUpgradePanel/Viewport/Rows5/RepairSpeed/BuyButton", "StaffsUpgradePanel/Viewport/Rows5/Downtime/BuyButton"}},
        {"DiningArea", nullptr,
         {"DiningPanel/Viewport/Rows0/EatingTimeUpgrade/BuyButton", "DiningPanel/Viewport/Rows0/EarningUpgrade/BuyButton"}},
        {"OrderMachine", nullptr,
         {"OrderMachinePanel/Viewport/Rows0/EarningUpgrade/BuyButton", "OrderMachinePanel/Viewport/Rows0/ProcessingSpeed/BuyButton"}},
        {"Parking", nullptr,
         {"ParkingPanel/Viewport/Rows0/ParkingMeter/BuyButton", "ParkingPanel/Viewport/Rows0/CarParkingBarrier/BuyButton"}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(std::string(c.hudButton) + (c.tabButton ? std::string(" ") + c.tabButton : std::string()));
        // Kept for the whole case, because the same id is looked up while the panel covers the HUD
        // and again after it closes.
        const std::string hud = HudId(c.hudButton);
        ASSERT_TRUE(Press(hud));
        EXPECT_EQ(Listed(hud), nullptr) << "the on-screen buttons fade out";
        // The tab has to be pressed before the rows are looked up, as only the chosen tab's rows
        // are listed.
        if (c.tabButton != nullptr) {
            ASSERT_TRUE(Press(c.tabButton));
        }
        for (const std::string& buy : c.buyButtons) {
            const auto* item = Listed(buy);
            ASSERT_NE(item, nullptr) << buy;
            EXPECT_FALSE(item->text.empty()) << buy << " shows its price";
        }
        // Cuts the first id at its first slash: "DiningPanel/Viewport/Rows0/..." gives
        // "DiningPanel", and the close button is then "DiningPanel/Close".
        const std::string panel = c.buyButtons.front().substr(0, c.buyButtons.front().find('/'));
        ASSERT_TRUE(Press(panel + "/Close"));
        EXPECT_EQ(Listed(panel + "/Close"), nullptr);
        // Closed, nothing of it takes the HUD's taps.
        EXPECT_NE(Listed(hud), nullptr);
    }
}

// Shows that the listing respects the viewport's clipping: the last row appears only once the list
// is scrolled, and the first row drops out in exchange. The panel is then closed by CloseAllPanels
// instead of its own button.
TEST_F(UpgradePanelsRestaurantTest, TheParkingListScrollsAndTheCloseAllClosesAnOpenPanel) {
    Engine::Testing::LogCapture log;
    Launch();
    ASSERT_TRUE(Press(HudId("Parking")));
    const std::string last = "ParkingPanel/Viewport/Rows0/SecurityPost/BuyButton";
    EXPECT_EQ(Listed(last), nullptr) << "below the viewport: clipped";
    // This title belongs to the barrier's row. A decoration reads "Unlock" while it is at level
    // zero and "Upgrade" once it has been bought.
    const auto* meterTitle = Listed("ParkingPanel/Viewport/Rows0/CarParkingBarrier/ActionTitle");
    ASSERT_NE(meterTitle, nullptr);
    EXPECT_EQ(meterTitle->text, "Unlock");
    Engine::ScrollRect* scroll = nullptr;
    // The scene can hold several scroll rects, so the right one is picked by the panel's name
    // inside its id.
    for (Engine::ScrollRect* candidate : world->FindObjectsOfType<Engine::ScrollRect>())
        if (Engine::ScreenDump::IdOf(candidate->gameObject()).find("ParkingPanel") != std::string::npos) scroll = candidate;
    ASSERT_NE(scroll, nullptr);
    // Zero is the bottom end of the list and one is the top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The new position needs a frame to reach the layout before the screen is listed again.
    world->StepFrame();
    EXPECT_NE(Listed(last), nullptr) << "scrolled to the end";
    EXPECT_EQ(Listed("ParkingPanel/Viewport/Rows0/ParkingMeter/BuyButton"), nullptr);

    GlobalVariablesContainer::Instance()->CloseAllPanels();
    // The panel and the HUD change over time, so half a second passes before either is checked.
    world->Advance(0.5f);
    EXPECT_EQ(Listed("ParkingPanel/Close"), nullptr);
    EXPECT_NE(Listed(HudId("Parking")), nullptr) << "the on-screen buttons fade back in";
}

TEST_F(UpgradePanelsRestaurantTest, TheMarketingPanelHoldsTheCustomerFlowRow) {
    Engine::Testing::LogCapture log;
    // Set before Launch, so that the pref is already there when the scene loads.
    world->prefs().SetInt("MarketingFTUEFinished", 1);
    Launch();
    ASSERT_TRUE(Press(HudId("Marketing")));
    const auto* buy = Listed("MarketingPanel/CustomerFlow#2/BuyButton");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->text, "100 ");
    const auto* flow = Listed("MarketingPanel/CustomerFlow#2/CustomerFlowUpgrade");
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->text, "0% more customers");
    // Buys the first level for 100 out of the new game's wallet, which takes the record from level
    // 0 to 1.
    ASSERT_TRUE(Press("MarketingPanel/CustomerFlow#2/BuyButton"));
    EXPECT_EQ(SaveDatasManager::Instance()->allSaveDatas.marketing.customerFlowUpgrade.level, 1);
    // Looked up afresh, because the press above rebuilt items_ and left the earlier flow pointer
    // dangling.
    EXPECT_EQ(Listed("MarketingPanel/CustomerFlow#2/CustomerFlowUpgrade")->text, "1% more customers");
}

// A player's new game, through what the screen lists and the runner's `press`.
TEST_F(UpgradePanelsRestaurantTest, TheDiningPanelSellsTheThirdSeatAndTheStaffPanelListsTheDiningPackers) {
    Engine::Testing::LogCapture log;
    Launch();
    EconomyManager* wallet = EconomyManager::Instance();
    // Points into the live save, so the seat count read later includes the purchase.
    AllSaveDatas* save = &SaveDatasManager::Instance()->allSaveDatas;
    // Exactly the price of the third seat, so buying it must leave the wallet at zero.
    wallet->SetCashCount(200);
    // Enough for the price of 10 gems, which is what makes the gems button interactable below.
    wallet->SetGemsCount(15);
    ASSERT_TRUE(Press(HudId("DiningArea")));
    const std::string seat = "DiningPanel/Viewport/Rows0/SeatUnlock/";
    ASSERT_NE(Listed(seat + "From"), nullptr);
    EXPECT_EQ(Listed(seat + "From")->text, "2 seat");
    EXPECT_EQ(Listed(seat + "To")->text, "3 seat");
    // The level here is the number of seats: two are open out of twelve, so the row offers the
    // third.
    EXPECT_EQ(Listed(seat + "Level")->text, "LV.2/12");
    ASSERT_NE(Listed(seat + "BuyButton"), nullptr);
    EXPECT_EQ(Listed(seat + "BuyButton")->text, "200 ");
    const auto* gems = Listed(seat + "GemsButton");
    ASSERT_NE(gems, nullptr) << "the first opening offers gems";
    EXPECT_TRUE(gems->interactable);
    EXPECT_EQ(Listed(seat + "GemsButton/GemsPrice")->text, "10");
    // The row offers gems on this opening, and the video button is not listed beside it.
    EXPECT_EQ(Listed(seat + "RvButton"), nullptr);

    ASSERT_TRUE(Press(seat + "BuyButton"));
    EXPECT_EQ(save->seatsSaveData.seatUnlockedCount, 3);
    EXPECT_EQ(wallet->CashCount(), 0.0);
    // The row refreshes within the half second that Press lets pass, and the next seat's price of
    // 400 shows although the wallet is empty.
    EXPECT_EQ(Listed(seat + "BuyButton")->text, "400 ");
    ASSERT_TRUE(Press("DiningPanel/Close"));

    ASSERT_TRUE(Press(HudId("StaffsUpgrades")));
    // Tab2 brings out Rows2, which holds the hire row for the dining packers.
    ASSERT_TRUE(Press("StaffsUpgradePanel/Tab2"));
    const std::string packers = "StaffsUpgradePanel/Viewport/Rows2/HireDiningWorkers/";
    ASSERT_NE(Listed(packers + "Quantity"), nullptr);
    EXPECT_EQ(Listed(packers + "Quantity")->text, "Qty : 2/3");
    ASSERT_NE(Listed(packers + "CashHireButton"), nullptr);
    // Amounts in the thousands are shortened on the label, so a price of 1200 reads "1.20 k".
    EXPECT_EQ(Listed(packers + "CashHireButton")->text, "1.20 k");
}

}  // namespace
}  // namespace Game
