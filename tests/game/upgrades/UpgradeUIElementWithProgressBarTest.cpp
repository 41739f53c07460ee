/*
 * Drives an upgrade row's widget through real frames and checks how a held press becomes repeated
 * purchases, what ends the hold, and what the bar and button show. The fixture plays the row: it
 * keeps level, cash and purchase times, its buy callback changes them, and Refresh pushes the
 * result back into the button and the widget. That push closes the loop, because a bar update with
 * a new upper limit is what ends a running hold. Tests set level and cash first, then call Build,
 * then act through Press, Release and world time.
 */
#include "game/upgrades/UpgradeUIElementWithProgressBar.h"

#include "engine/input/Input.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/SafeArea.h"
#include "game/core/HapticManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Game {
namespace {

// A widget on a bar inside a safe area, driven by a minimal levelled row:
// one level costs 1 cash; the row refreshes the button and the bar after each
// purchase the way the real rows do.
class UpgradeWidget : public ::testing::Test {
protected:
    // Level and cash must already hold the test's values, because the closing Refresh reads them
    // for the first bar update.
    void Build(bool noHoldClick) {
        world->Build([&] {
            haptics = &world->CreateGameObject("Haptics").AddComponent<HapticManager>();
            haptics->_maxWaitTime = 0.35f;
            haptics->_minWaitTime = 0.05f;
            haptics->timeReduceMultiplier = 3.0f;
            effects = &world->CreateGameObject("Effects").AddComponent<UIParticleEffectsManager>();
            effects->upgradeProgressBarEffect = world->CreateGameObject("BarEffect").AddComponent<Engine::ParticleSystem>();
            auto& safe = world->CreateGameObject("Safe");
            safe.AddComponent<Engine::RectTransform>();
            safeArea = &safe.AddComponent<Engine::SafeArea>();
            auto& barObject = world->CreateGameObject("Bar");
            barObject.transform().SetParent(&safe.transform());
            auto& barRect = barObject.AddComponent<Engine::RectTransform>();
            // The fill test counts on this width: local x on the bar runs from -100 at the left
            // end to 100 at the right.
            barRect.SetSizeDelta({200.0f, 20.0f});
            bar = &barObject.AddComponent<Engine::Image>();
            button = &world->CreateGameObject("BuyButton").AddComponent<Engine::Button>();
            popper = &button->gameObject().AddComponent<CanvasImagePopperOnClick>();
            auto& rowObject = world->CreateGameObject("Row");
            // The row stays inactive while its fields and the buy callback are set, so the widget
            // is first enabled with its bar, button and hold flag in place.
            rowObject.SetActive(false);
            widget = &rowObject.AddComponent<UpgradeUIElementWithProgressBar>();
            widget->progressFillBar = bar;
            widget->buyButton = button;
            widget->noHoldClick = noHoldClick;
            auto buy = [this] {
                // Refuses a repeat that arrives at the top level or with an empty wallet, so cash
                // cannot drop below zero however often the hold fires.
                if (level >= maxLevel || cash < 1) return;
                cash -= 1;
                ++level;
                purchaseTimes.push_back(world->time().time());
                Refresh();
            };
            // The callback goes on one event only: the button's own click without a hold, the
            // widget's event with one. Listening to both could buy twice for one tap.
            if (noHoldClick) button->onClick.AddPersistent(buy);
            else widget->OnBuyButtonClick.AddPersistent(buy);
            rowObject.SetActive(true);
        });
        world->StepFrame();
        Refresh();
    }
    // The bar limits are the milestones around the current level: level 20 gives an upper limit of
    // 25, and level 30 lies between 25 and 50. Reaching 25 already moves the upper limit to 50.
    void Refresh() {
        button->SetInteractable(level < maxLevel && cash >= 1);
        widget->UpdateProgressBar(level, ValuesCalculator::GetMaxLevel(level, maxLevel),
                                  ValuesCalculator::GetPreviousMaxLevel(level, maxLevel), level >= maxLevel);
    }
    // The mouse state is injected and given a frame before the pointer event, so the hold starts
    // with the input system already reporting the button as down. Without a hold component only
    // the mouse state changes.
    void Press() {
        world->GetSystem<Engine::Input>().InjectMouseButton(0, true);
        world->StepFrame();
        if (auto* hold = button->gameObject().GetComponent<HoldClickableButton>()) hold->OnPointerDown({});
    }
    void Release() {
        world->GetSystem<Engine::Input>().InjectMouseButton(0, false);
        world->StepFrame();
        if (auto* hold = button->gameObject().GetComponent<HoldClickableButton>()) hold->OnPointerUp({});
    }

    // Declared ahead of the world, so the capture exists before the world is built and is
    // destroyed after it.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    HapticManager* haptics = nullptr;
    UIParticleEffectsManager* effects = nullptr;
    Engine::SafeArea* safeArea = nullptr;
    Engine::Image* bar = nullptr;
    Engine::Button* button = nullptr;
    CanvasImagePopperOnClick* popper = nullptr;
    UpgradeUIElementWithProgressBar* widget = nullptr;
    int level = 20;
    int maxLevel = 100;
    int cash = 10;
    // World times of successful purchases in order; the gaps between neighbours show whether the
    // hold speeds up.
    std::vector<double> purchaseTimes;
};

// Each level costs 1, so the cash spent equals the levels gained: 10 down to 5 takes level 20 to
// 25. The last flag tells whether the milestone or the wallet ended the hold.
struct HoldCase {
    const char* name;
    int startLevel;
    int cash;
    int expectedLevel;
    int expectedCashLeft;
    bool stoppedByMilestone;
};

class HoldToBuyLevels : public UpgradeWidget, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldToBuyLevels, BuysAtThePressThenFasterUntilAMilestoneOrTheWallet) {
    const HoldCase& c = GetParam();
    level = c.startLevel;
    cash = c.cash;
    Build(false);
    ASSERT_EQ(widget->progressBarMaxLevel, 25);
    Press();
    ASSERT_EQ(purchaseTimes.size(), 1u);  // the press buys
    // The button stays down all this time, so whatever ends the buying is not a release.
    world->Advance(3.0f);
    EXPECT_EQ(level, c.expectedLevel);
    EXPECT_EQ(cash, c.expectedCashLeft);
    EXPECT_GE(cash, 0);
    // Comparing two gaps takes three purchases, hence the start at 2. Equal gaps pass, and the
    // small tolerance absorbs rounding in the times.
    for (std::size_t i = 2; i < purchaseTimes.size(); ++i)
        EXPECT_LE(purchaseTimes[i] - purchaseTimes[i - 1], purchaseTimes[i - 1] - purchaseTimes[i - 2] + 1e-6);
    EXPECT_FALSE(haptics->IsHoldLoopRunning());

    if (c.stoppedByMilestone) {
        // The purchase that reached 25 moved the limit from 25 to 50, which ended the hold with 5
        // cash unspent.
        EXPECT_EQ(widget->progressBarMaxLevel, 50);
        // Still held, but the hold ended; a new press goes on.
        Release();
        Press();
        world->Advance(0.1f);
        Release();
        // The press itself buys one level, and the short hold may add more, so only an increase is
        // required.
        EXPECT_GT(level, c.expectedLevel);
    }
}

INSTANTIATE_TEST_SUITE_P(Widget, HoldToBuyLevels,
                         ::testing::Values(HoldCase{"StopsAtTheMilestone", 20, 10, 25, 5, true},
                                           HoldCase{"StopsWhenTheWalletIsEmpty", 20, 3, 23, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeWidget, NoHoldClickAddsNoHoldAndItsTapBuysOnce) {
    Build(true);
    EXPECT_EQ(button->gameObject().GetComponent<HoldClickableButton>(), nullptr);
    EXPECT_TRUE(button->Click());
    // A whole second passes so that a repeat, if the tap had started one, would show as a level
    // above 21.
    world->Advance(1.0f);
    EXPECT_EQ(level, 21);
}

TEST_F(UpgradeWidget, AHoldWidgetsTapIsTheHoldsFirstRepeatOnly) {
    Build(false);
    EXPECT_EQ(button->onClick.PersistentCount(), 0u);
    auto* hold = button->gameObject().GetComponent<HoldClickableButton>();
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(widget->holdClickableButton, hold);
    EXPECT_EQ(hold->button, button);
}

TEST_F(UpgradeWidget, TheFirstBarUpdateNeverStopsAHold) {
    Build(false);
    Press();
    ASSERT_EQ(level, 21);
    widget->progressBarMaxLevel = 0;  // as a widget that has never drawn its bar
    auto* hold = button->gameObject().GetComponent<HoldClickableButton>();
    // Going from 0 to 50 only sets the limit, while going from 50 to 100 below counts as passing a
    // milestone and ends the hold.
    widget->UpdateProgressBar(level, 50, 25, false);
    EXPECT_TRUE(hold->_isHoldingButton);
    EXPECT_EQ(widget->progressBarMaxLevel, 50);
    widget->UpdateProgressBar(level, 100, 50, false);  // a later change does
    EXPECT_FALSE(hold->_isHoldingButton);
}

TEST_F(UpgradeWidget, FillsBetweenMilestonesAndAMaxedBarIsFullWithItsEffectAtTheLeftEnd) {
    level = 30;
    Build(false);
    // (30 - 25) / (50 - 25) = 0.2.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f);  // 30 between 25 and 50
    Engine::Transform& effect = effects->upgradeProgressBarEffect->transform();
    EXPECT_EQ(effect.parent(), &safeArea->transform());
    // A fifth of 200 is 40, so the filled part ends at local x = 40 - 100 = -60, where the effect
    // must sit.
    const Engine::Vector3 filledEnd = bar->transform().TransformPoint({0.2f * 200.0f - 100.0f, 0.0f, 0.0f});
    EXPECT_NEAR(effect.position().x, filledEnd.x, 1e-3);
    EXPECT_EQ(popper->buttonStateType, ButtonStateType::CASH);

    level = maxLevel;
    Refresh();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    // At the top level the effect returns to the left end, although the fill itself reaches the
    // right one.
    const Engine::Vector3 leftEnd = bar->transform().TransformPoint({-100.0f, 0.0f, 0.0f});
    EXPECT_NEAR(effect.position().x, leftEnd.x, 1e-3);
    EXPECT_EQ(popper->buttonStateType, ButtonStateType::MAXED);
    EXPECT_FALSE(button->interactable());
}

TEST_F(UpgradeWidget, ADisabledWidgetNoLongerRaisesItsPurchases) {
    Build(false);
    widget->gameObject().SetActive(false);
    auto* hold = button->gameObject().GetComponent<HoldClickableButton>();
    // The button is a separate object and keeps its hold component, so the event can still be
    // raised by hand; the disabled widget must not pass it on to the buy callback.
    hold->OnHoldClicked.Invoke();
    EXPECT_TRUE(purchaseTimes.empty());
}

}  // namespace
}  // namespace Game
