// What the autoplay reads of the screen on the real scene: the figures the
// HUD prints, and each panel's open state as the listing shows it (an id the
// scene renames would leave the autoplay blind to an open panel).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/storage/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace App {
namespace {

TEST(AutoplayScreenAmount, ReadsTheFiguresTheHudPrints) {
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"315.72 ", 315.72}, {"0 ", 0.0},          {"95 ", 95.0},          {"1.25 k", 1250.0},
        {"2 M", 2e6},        {"3.5 aa", 3.5e15},   {"1 bz", 1e168},  {"FREE", std::nullopt},
        {"", std::nullopt},  {"12 q", std::nullopt}, {"LV.3/25", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> read = ScreenText::Amount(c.text);
        ASSERT_EQ(read.has_value(), c.amount.has_value());
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.amount);
        }
    }
}

class AutoplayScreenPanels : public ::testing::Test {
protected:
    void SetUp() override {
        // Past the missions tutorial, whose end brings out the panels' HUD buttons.
        world.prefs().SetInt(Game::FTUEManager::MissionFTUEDone, 1);
        TestSupport::MarkOnboardingDone(world.prefs());
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        world.StepFrames(2);
        world.Advance(2.5f);
    }
    void Press(const std::string& id) {
        ASSERT_TRUE(AutoplayScreen::Press(world, id)) << id;
        world.Advance(1.0f);
    }

    Engine::Testing::TestWorld world;
};

TEST_F(AutoplayScreenPanels, TheHudCashIsTheWallets) {
    Game::EconomyManager::Instance()->IncreaseCash(1234.0);
    world.Advance(0.5f);
    // Printed with three figures past the thousands.
    EXPECT_NEAR(ScreenText::Cash(world), Game::EconomyManager::Instance()->CashCount(), 10.0);
}

TEST_F(AutoplayScreenPanels, EachPanelReadsOpenFromItsOpeningToItsClose) {
    ASSERT_FALSE(AutoplayScreen::OrdersPanelOpen(world));
    ASSERT_FALSE(AutoplayScreen::OtherPanelOpen(world));
    const struct {
        const char* hudButton;
        const char* close;
        bool orders;
    } panels[] = {
        {"HUD/SafeArea/OnScreenButtons/Orders", AutoplayScreen::OrdersClose, true},
        {"HUD/SafeArea/OnScreenButtons/ProductionUpgrades", "KitchenPanels/MachineUpgradePanel/Close", false},
        {"HUD/SafeArea/OnScreenButtons/StaffsUpgrades", "StaffsUpgradePanelCanvas/StaffsUpgradePanel/Close", false},
        {"HUD/SafeArea/OnScreenButtons/DiningArea", "DiningPanelCanvas/DiningPanel/Close", false},
        {"HUD/SafeArea/OnScreenButtons/Marketing", "HUD/MarketingFrame/MarketingPanel/Close", false},
    };
    int opened = 0;
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.hudButton);
        if (!AutoplayScreen::Listed(world, panel.hudButton)) continue;  // not on this scene's HUD yet
        ++opened;
        Press(panel.hudButton);
        EXPECT_EQ(AutoplayScreen::OrdersPanelOpen(world), panel.orders);
        EXPECT_EQ(AutoplayScreen::OtherPanelOpen(world), !panel.orders);
        Press(panel.close);
        EXPECT_FALSE(AutoplayScreen::OrdersPanelOpen(world));
        EXPECT_FALSE(AutoplayScreen::OtherPanelOpen(world));
    }
    EXPECT_GE(opened, 3);
}

TEST_F(AutoplayScreenPanels, TheCustomizePanelCountsAsAnOpenPanelUntilItsClose) {
    // Over the kitchen, it hides what a tutorial's pointer or a worker's tap would reach.
    Press("HUD/SafeArea/OnScreenButtons/ProductionUpgrades");
    Press("KitchenPanels/MachineUpgradePanel/CustomizeArea");
    ASSERT_TRUE(AutoplayScreen::Listed(world, "HUD/CustomizePanel/Close"));
    EXPECT_TRUE(AutoplayScreen::OtherPanelOpen(world, false));
    ASSERT_TRUE(AutoplayScreen::CloseOtherPanel(world));
    world.Advance(1.0f);
    EXPECT_FALSE(AutoplayScreen::Listed(world, "HUD/CustomizePanel/Close"));
    EXPECT_FALSE(AutoplayScreen::OtherPanelOpen(world));
}

TEST_F(AutoplayScreenPanels, AWorldTapWhereAPanelLiesIsRefusedAndPressesNothing) {
    const char* close = "StaffsUpgradePanelCanvas/StaffsUpgradePanel/Close";
    Press("HUD/SafeArea/OnScreenButtons/StaffsUpgrades");
    ASSERT_TRUE(AutoplayScreen::Listed(world, close));
    auto* rect = Engine::ScreenDump::Find(world, close)->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const auto corners = world.GetSystem<Engine::EventSystem>().ScreenCorners(*rect);
    ASSERT_TRUE(corners.has_value());
    // A worker or machine drawn under the close button: the tap would close the panel.
    EXPECT_FALSE(ScreenText::Tap(world, ((*corners)[0] + (*corners)[2]) * 0.5f));
    world.Advance(1.0f);
    EXPECT_TRUE(AutoplayScreen::Listed(world, close)) << "the refused tap pressed the panel";
    Press(close);
    const Engine::Vector2 middle = world.GetSystem<Engine::EventSystem>().screenSize() * 0.5f;
    EXPECT_FALSE(ScreenText::Covered(world, middle));
    EXPECT_TRUE(ScreenText::Tap(world, middle));
}

}  // namespace
}  // namespace App
