/*
 * Checks the manager character who offers a temporary automatic run of his machine. Accepting the
 * offer is imitated by setting the machine's flag and then raising the start event; from there a
 * countdown of 300 seconds updates the timer text, the progress bar and an update event once a
 * second. The run ends when the countdown reaches zero or when the manager is hired, and both
 * clear the machine's flag. The fixture records the update events, so the tests can count ticks as
 * well as read the display.
 */
#include "engine/physics/Collider.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/upgrades/AutoProductionUIPanel.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/RvManager.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using Testing::KitchenWorld;

class ManagerCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        k.Launch();
        updates = AutoProductionUIPanel::OnUpdateUi.Subscribe(
            [this](std::int32_t index, float left) { ticks.emplace_back(index, left); });
    }
    ManagerCharacter& Burger() { return *ManagersManager::Instance()->Character(ManagerTypes::BurgerManager); }
    // The offer needs both parts: the collider that takes the tap and the canvas that shows it is
    // available.
    bool Tappable() { return Burger().col->enabled() && Burger().autoProductionCanvas->activeSelf(); }
    // What the offer does once accepted: the machine's flag, then the start event.
    void StartOffer(std::int32_t index) {
        k.registry->ActivateAutoProduction(index, true);
        AutoProductionRvPopup::OnAutoProductionStart.Invoke(index);
    }

    KitchenWorld k;
    std::vector<std::pair<std::int32_t, float>> ticks;
    Engine::Subscription updates;
};

TEST_F(ManagerCharacterTest, TheTemporaryRunCountsDownEachSecondThenHandsTheMachineBack) {
    ASSERT_TRUE(Tappable());
    StartOffer(0);
    EXPECT_FALSE(Tappable());
    EXPECT_TRUE(Burger().timerCanvas->activeSelf());
    EXPECT_EQ(Burger().timerText->text(), "05:00");
    EXPECT_FLOAT_EQ(Burger().progressBar->fillAmount(), 1.0f);
    // The first update comes with the start itself, before any second has passed.
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], std::make_pair(0, 300.0f));

    // 61 whole seconds have gone, leaving 239, which reads 03:59. The extra half second keeps the
    // check away from a tick.
    k.world->Advance(61.5f);
    EXPECT_EQ(Burger().timerText->text(), "03:59");
    EXPECT_NEAR(Burger().progressBar->fillAmount(), 239.0f / 300.0f, 1e-5f);
    EXPECT_TRUE(k.registry->IsAutoProdcutionRunning(0));

    k.world->Advance(240.0f);
    // One update at the start and one for each of the 300 seconds.
    EXPECT_EQ(ticks.size(), 301u);
    EXPECT_EQ(ticks.back(), std::make_pair(0, 0.0f));
    EXPECT_FALSE(Burger().timerCanvas->activeSelf());
    EXPECT_FALSE(k.registry->IsAutoProdcutionRunning(0));
    EXPECT_TRUE(Tappable());
}

TEST_F(ManagerCharacterTest, AnOfferForAnotherMachineIsNotThisManagersRun) {
    StartOffer(3);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(Tappable());
}

TEST_F(ManagerCharacterTest, AHireEndsTheTemporaryRunAtOnce) {
    StartOffer(0);
    k.world->Advance(10.0f);
    ManagersManager::Instance()->UnlockOrUpgradeMangerProductionMachine(ManagerTypes::BurgerManager, "gems", false);
    EXPECT_FALSE(k.registry->IsAutoProdcutionRunning(0));
    EXPECT_FALSE(Burger().timerCanvas->activeSelf());
    EXPECT_FALSE(Tappable());
    // The count is taken after the hire, so any later update would come from a countdown that was
    // still alive.
    const std::size_t seen = ticks.size();
    k.world->Advance(5.0f);
    EXPECT_EQ(ticks.size(), seen) << "the countdown stopped";
}

// A start listener added again at each reactivation would give several updates at once here
// instead of one.
TEST_F(ManagerCharacterTest, SwitchedOffAndOnItStillRunsOneCountdown) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        Burger().gameObject().SetActive(false);
        k.world->StepFrame();
        Burger().gameObject().SetActive(true);
        k.world->StepFrame();
    }
    StartOffer(0);
    EXPECT_EQ(ticks.size(), 1u);
    // Three ticks follow the first, and the 0.05 s leaves room for frame timing.
    k.world->Advance(3.05f);
    EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(ManagerCharacterTest, ATapOffersTheRunOnlyWhenNothingElseHoldsIt) {
    Engine::GameObject& popup = *RvManager::Instance()->autoProductionRvPopup;
    // Whether the tap opened the offer for the burger machine; closes it again.
    auto offered = [&] {
        const bool shown = popup.activeSelf() && AutoProductionRvPopup::currRvpopUpIndex == 0;
        // Closed again so that the next tap is judged on its own.
        popup.SetActive(false);
        return shown;
    };
    int clicked = 0;
    Burger().OnManagerCliked = [&] { ++clicked; };

    FTUEManager::Instance()->ftueIsBeingShown = true;
    Burger().OnTap();
    EXPECT_FALSE(offered()) << "a tutorial step holds the screen";
    FTUEManager::Instance()->ftueIsBeingShown = false;

    Burger().OnTap();
    EXPECT_TRUE(offered());
    Burger().OnTap();
    EXPECT_TRUE(offered());
    EXPECT_EQ(clicked, 1) << "the tutorial hook runs once";

    // Set directly on the character, so the refusal is tested without the other effects of a hire.
    Burger().isHired = true;
    Burger().OnTap();
    EXPECT_FALSE(offered()) << "a hired manager offers nothing";
}

TEST(ManagerCharacterFormat, TimeIsWholeMinutesAndSecondsRoundedDown) {
    // Fractions are dropped, so 299.5 becomes 299 seconds, or 04:59. Negative input reads as zero.
    const std::pair<float, const char*> cases[] = {
        {300.0f, "05:00"}, {299.5f, "04:59"}, {61.0f, "01:01"}, {9.99f, "00:09"}, {0.0f, "00:00"}, {-3.0f, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ManagerCharacter::FormatTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace Game
