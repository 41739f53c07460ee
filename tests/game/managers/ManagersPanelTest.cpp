/*
 * Opens the managers panel from its HUD button and checks section selection, the rows that sell
 * levels, and the separate auto-production offer. A row reads its manager's record for level and
 * price, takes gems from the wallet and passes the step on to ManagersManager, so the tests
 * compare record, wallet, texts and events after each action. Rows refresh as the gem count
 * changes. The offer needs explicit calls to refresh.
 */
#include "engine/ui/Button.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/core/save/ManagerDatas.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/upgrades/AutoProductionUIPanel.h"
#include "game/upgrades/ManagersUpgradeUIElementsContainer.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

using Testing::KitchenWorld;

// The managers tutorial is marked finished before Launch, so the scene starts with it already
// behind the player. The panel is looked up with inactive objects included because it starts
// closed.
class ManagersPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        k.SetFlag(TutorialKeys::ManagersFTUEFinished);
        k.Launch();
        panel = k.world->FindObjectOfType<ManagersUIPanel>(true);
        ASSERT_NE(panel, nullptr);
    }
    // Goes through the real HUD button, found by name, instead of activating the panel directly. A
    // failed assertion here leaves this helper but not the calling test.
    void Open() {
        const auto* globals = GlobalVariablesContainer::Instance();
        const auto index = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex("Managers"));
        ASSERT_TRUE(globals->hudButtons[index]->gameObject().GetComponent<Engine::Button>()->Click());
        k.world->StepFrame();
    }
    // Searches inactive rows too. It returns a reference, so a missing row is reported by
    // throwing, which fails the test.
    ManagersUpgradeUIElementsContainer& Row(ManagerTypes kind) {
        for (ManagersUpgradeUIElementsContainer* row : k.world->FindObjectsOfType<ManagersUpgradeUIElementsContainer>(true))
            if (row->managerType == kind) return *row;
        throw std::runtime_error("no row");
    }
    // The frame after the move lets the panel notice the new position.
    void ScrollTo(float y) {
        panel->scrollContent->SetAnchoredPosition({0.0f, y});
        k.world->StepFrame();
    }

    KitchenWorld k;
    ManagersUIPanel* panel = nullptr;
};

TEST_F(ManagersPanelTest, TheFirstOpeningKeepsTheScenesTextsAndALaterOneSelectsProduction) {
    // A marker text: if the first opening wrote its own title, this would be overwritten.
    panel->titleText->SetText("as the scene set it");
    Open();
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->titleText->text(), "as the scene set it");
    EXPECT_EQ(panel->currentSelectedButtonIndex, 0);

    panel->TableOfContentButtonPressed(1);
    // The scroll is animated, so time must pass before the position is exact. Section 1 lies at
    // -950, which puts the content at 950, inside the band that selects 1.
    k.world->Advance(0.3f);
    EXPECT_FLOAT_EQ(panel->scrollContent->anchoredPosition().y, -panel->managerContentPanels[1]->anchoredPosition().y);
    EXPECT_EQ(panel->currentSelectedButtonIndex, 1);
    EXPECT_EQ(panel->titleText->text(), "DINING MANAGERS");
    EXPECT_EQ(panel->tableOfContentsButtons[1]->sprite(), panel->selectedIcon);
    EXPECT_EQ(panel->tableOfContentsButtons[0]->sprite(), panel->deselectedIcon);

    // Reactivating the object is the second opening, which returns to section 0 and now writes the
    // texts.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->titleText->text(), "PRODUCTION MANAGERS");
    EXPECT_EQ(panel->descriptionText->text(), "Auto produces food, Boosts income permanently, No snoozing for chef.");
}

TEST_F(ManagersPanelTest, TheScrollPositionSelectsItsSection) {
    Open();
    // Sections at y 300, -950 and -1600: below 0 selects 0, above 1000 selects
    // 2, above 550 selects 1, and between the selection stays.
    const std::pair<float, std::int32_t> steps[] = {{600.0f, 1}, {200.0f, 1}, {1200.0f, 2}, {800.0f, 1},
                                                   {-10.0f, 0}, {400.0f, 0}, {1001.0f, 2}};
    // The order matters, as each step starts from the previous selection: 200 keeps the 1 set by
    // 600, while 400 keeps the 0 set by -10. 800 shows that moving back from 2 selects 1.
    for (const auto& [y, selected] : steps) {
        ScrollTo(y);
        EXPECT_EQ(panel->currentSelectedButtonIndex, selected) << y;
    }
}

int ManagerEvents(Engine::World& world, const std::string& id) {
    int n = 0;
    for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(world)) n += e.eventId == id;
    return n;
}

TEST_F(ManagersPanelTest, AManagerRowHiresForGemsThenUpgradesAndStopsAtTheMaximum) {
    Open();
    ManagersUpgradeUIElementsContainer& burger = Row(ManagerTypes::BurgerManager);
    // One gem short of the price of 20, to test the boundary.
    k.wallet->SetGemsCount(19);
    EXPECT_EQ(burger.costText->text(), "20") << "entry 0 of its list";
    EXPECT_EQ(burger.buttonTitleText->text(), "Hire");
    EXPECT_EQ(burger.rvButtonTitleText->text(), "Hire");
    // The label sits inside a badge, and it is the badge that is hidden while the level is 0.
    EXPECT_FALSE(burger.levelText->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(burger.button->interactable());
    // Called directly, which bypasses the disabled button: the handler has to check the price
    // itself.
    burger.UpgradeButtonClicked();
    EXPECT_EQ(k.save->managers.burgerManagerDatas.currentLevel, 0) << "refused";
    EXPECT_EQ(k.wallet->GemsCount(), 19);

    k.wallet->SetGemsCount(25);
    EXPECT_TRUE(burger.button->interactable()) << "gems arriving switch the row on";
    // Costs 20 of the 25 gems and steps the level from 0 to 1, so the next price shown is entry 1,
    // 40.
    ASSERT_TRUE(burger.button->Click());
    EXPECT_EQ(k.save->managers.burgerManagerDatas.currentLevel, 1);
    EXPECT_EQ(k.wallet->GemsCount(), 5);
    EXPECT_EQ(burger.levelText->text(), "Lv.1");
    EXPECT_TRUE(burger.levelText->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(burger.buttonTitleText->text(), "Upgrade");
    EXPECT_EQ(burger.rvButtonTitleText->text(), "Upgrade");
    EXPECT_EQ(burger.costText->text(), "40");
    EXPECT_TRUE(ManagersManager::Instance()->Character(ManagerTypes::BurgerManager)->isHired);
    EXPECT_EQ(ManagerEvents(*k.world, "gems:hire_manager_burger"), 1);

    // The chicken machine's manager, hired, upgraded after a video.
    ManagersUpgradeUIElementsContainer& chicken = Row(ManagerTypes::SodaManager);
    ManagerDatas& chickenRecord = *ManagersManager::Instance()->GetManagerDatasWithType(ManagerTypes::SodaManager);
    // Set by hand so that the video counts as an upgrade; at level 0 it would be reported as a
    // hire.
    chickenRecord.currentLevel = 1;
    chicken.OnAdSuccessfullyWatched(true);
    EXPECT_EQ(chickenRecord.currentLevel, 2);
    EXPECT_EQ(k.wallet->GemsCount(), 5) << "a video charges nothing";
    EXPECT_EQ(ManagerEvents(*k.world, "rv:upgrade_manager_chicken"), 1);

    // At the maximum: "MAX", no charge, no step, no event.
    ManagersUpgradeUIElementsContainer& drone = Row(ManagerTypes::DroneManager);
    ManagerDatas& droneRecord = k.save->managers.droneManagerDatas;
    droneRecord.currentLevel = droneRecord.maxLevel;
    // Plenty of gems, so the maximum is the one reason left for refusing.
    k.wallet->SetGemsCount(1000);
    EXPECT_EQ(drone.costText->text(), "MAX");
    EXPECT_FALSE(drone.button->interactable());
    EXPECT_FALSE(drone.rvButton->gameObject().activeSelf());
    EXPECT_FALSE(drone.CheckIfNeedToShowMark());
    // Both ways of paying are called past their disabled or hidden buttons, and each must refuse
    // before it charges or reports anything.
    drone.UpgradeButtonClicked();
    drone.OnAdSuccessfullyWatched(true);
    EXPECT_EQ(droneRecord.currentLevel, droneRecord.maxLevel);
    EXPECT_EQ(k.wallet->GemsCount(), 1000);
    EXPECT_EQ(ManagerEvents(*k.world, "gems:upgrade_manager_drone_delivery") +
                  ManagerEvents(*k.world, "rv:upgrade_manager_drone_delivery"),
              0);
}

TEST_F(ManagersPanelTest, APriceListWithoutTheLevelsEntryShowsMaxAndSellsNothing) {
    Open();
    ManagersUpgradeUIElementsContainer& fries = Row(ManagerTypes::FriesManager);
    ManagerDatas& record = *ManagersManager::Instance()->GetManagerDatasWithType(ManagerTypes::FriesManager);
    record.currentLevel = 2;
    // Leaves entries 0 and 1, while level 2 needs entry 2. The row must treat the missing price
    // like the maximum instead of reading past the end.
    record.costs.resize(2);
    k.wallet->SetGemsCount(1000);
    EXPECT_EQ(fries.costText->text(), "MAX");
    fries.UpgradeButtonClicked();
    EXPECT_EQ(record.currentLevel, 2);
    EXPECT_EQ(k.wallet->GemsCount(), 1000);
}

TEST_F(ManagersPanelTest, TheMachineTabsOfferNamesItsManagerAndOffersItForTwentyGemsWhileNotHired) {
    AutoProductionUIPanel* offer = k.world->FindObjectOfType<AutoProductionUIPanel>(true);
    ASSERT_NE(offer, nullptr);
    // Indexed by machine tab, which matches the manager kind: 2 is CHICKEN for SodaManager and 7
    // is SODA for CokeManager.
    const char* names[] = {"BURGER", "FRIES", "CHICKEN", "DONUT", "PIZZA", "BURRITO", "TACOS", "SODA", "COFFEE", "MILKSHAKE"};
    for (int i = 0; i < 10; ++i) {
        offer->ModifyPopupForUiTab(i);
        EXPECT_EQ(offer->currentIndex, i);
        EXPECT_EQ(offer->discriptionText->text(), std::string("<size=55><b>") + names[i] +
                                                      " MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>");
    }
    const std::string last = offer->discriptionText->text();
    // Past the last tab, 9: the text written for MILKSHAKE must survive.
    offer->ModifyPopupForUiTab(12);
    EXPECT_EQ(offer->discriptionText->text(), last) << "another index leaves the text";
    offer->ModifyPopupForUiTab(0);
    EXPECT_TRUE(offer->gemsButton->gameObject().activeSelf());
    k.wallet->SetGemsCount(19);
    // The button does not follow the wallet by itself in this test, so it is refreshed after each
    // change: 19 gems disable it and 20 enable it.
    offer->ManageGemsButtonActive();
    EXPECT_FALSE(offer->gemsButton->interactable());
    k.wallet->SetGemsCount(20);
    offer->ManageGemsButtonActive();
    EXPECT_TRUE(offer->gemsButton->interactable());
    ManagersManager::Instance()->UnlockOrUpgradeMangerProductionMachine(ManagerTypes::BurgerManager, "gems", false);
    // The tab is selected again because that is where the offer looks up whether the manager is
    // hired.
    offer->ModifyPopupForUiTab(0);
    EXPECT_FALSE(offer->gemsButton->gameObject().activeSelf()) << "its manager is hired";
}

}  // namespace
}  // namespace Game
