/*
 * Runs the repair panel in a launched restaurant and follows a repair from the broken machine
 * through the paid start and the countdown to the finish or a skipped wait. The save is filled
 * before launch, then the panel is opened through the repair manager or by a tap in the world.
 * Video requests are caught in a list, so a test chooses when each one is answered, even after the
 * repair it was meant for has ended. Results are read from the wallet, the mechanic's record, the
 * panel's widgets and the analytics events.
 */
#include "engine/physics/WorldTapDetector.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"
#include "tests/game/repair/RepairWorld.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <numeric>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Game::Testing {
namespace {

// The real restaurant with the burger machine broken and its panel open; the
// videos answer as the test says.
class RepairPanelTest : public ::testing::Test {
protected:
    // Reliability 0 is what makes the burger machine broken. It and the balances go into the state
    // before Launch, and the video callback is replaced before the panel is shown, so no test
    // reaches a real ad.
    void Open(double cash = 1000.0, std::int64_t gems = 100) {
        w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
        w.k.state.economyDatas.cash = cash;
        w.k.state.economyDatas.gems = gems;
        w.Launch();
        panel = w.repair->repairMachineUIElementsContainer.Get();
        ASSERT_NE(panel, nullptr);
        // Keeps each request in order without answering it. A test calls the stored function with
        // true when the video should count as watched.
        panel->showRewardAd = [this](std::function<void(bool)> answer) { videos.push_back(std::move(answer)); };
        w.repair->ShowMachineBrokenUI(w.k.Record(FoodType::Burger));
        w.k.world->StepFrame();
    }
    // Counts how often the unlock clip has been played so far. Other actions may have played it
    // already, so callers compare the count before and after.
    int Sounds() const {
        int count = 0;
        for (const auto& play : AudioManager::Instance()->audioSourceSFX->plays())
            if (play.clip == AudioManager::Instance()->allUISfxClips.at(static_cast<std::size_t>(UISFXClips::unlock)))
                ++count;
        return count;
    }
    int Events(const std::string& name) const {
        int count = 0;
        for (const auto& event : ::Testing::AcceptedGameAnalyticsEvents(*w.k.world))
            if (event.eventId == name) ++count;
        return count;
    }
    // Looks at the button's parent, which holds the whole row, so a disabled button in a visible
    // row still counts as shown.
    static bool RowShown(const Engine::Ref<Engine::Button>& button) {
        return button->transform().parent()->gameObject().activeSelf();
    }
    bool Repairing() const { return w.Mechanic().repairing; }

    RepairWorld w;
    RepairMachineUIElementsContainer* panel = nullptr;
    std::vector<std::function<void(bool)>> videos;
};

TEST(RepairPanelFormat, DurationsReadInHoursMinutesAndSeconds) {
    // Fractions are cut, not rounded: 29.6 reads 29. Zero units at the end are dropped, as in 8100
    // = 2 x 3600 + 15 x 60, but a zero between others stays, as in 3605. Zero takes the singular
    // within a longer text, and a time of zero or below reads "0 Seconds".
    const std::pair<double, const char*> cases[] = {
        {3605.0, "1 Hour 0 Minute 5 Seconds"}, {8100.0, "2 Hours 15 Minutes"}, {3600.0, "1 Hour"},
        {90.0, "1 Minute 30 Seconds"},         {120.0, "2 Minutes"},           {45.0, "45 Seconds"},
        {0.5, "0 Hour 0 Minute 0 Second"},     {0.0, "0 Seconds"},             {-3.0, "0 Seconds"},
        {29.6, "29 Seconds"},                  {1.0, "1 Second"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RepairMachineUIElementsContainer::FormatTime(seconds), text);
}

TEST(RepairPanelPrice, ThePriceIsShownAndChargedRoundedToCents) {
    struct PriceCase {
        std::size_t missions;
        double price;
        const char* shown;
    };
    // The last three prices rise by a tenth each: 60.50 x 1.1 = 66.55, and 66.55 x 1.1 = 73.205,
    // which becomes 73.21. A whole price is shown without decimals, any other with two.
    for (const PriceCase& c : {PriceCase{10, 50.0, "50 "}, PriceCase{11, 60.5, "60.50 "}, PriceCase{15, 66.55, "66.55 "},
                               PriceCase{20, 73.21, "73.21 "}}) {
        // Each case needs its own world, because the number of completed missions has to be in the
        // state before launch.
        RepairWorld w;
        w.k.state.completedMissionsIndices.resize(c.missions);
        // Distinct ids: the chain drops repeated ones when it starts.
        std::iota(w.k.state.completedMissionsIndices.begin(), w.k.state.completedMissionsIndices.end(), 1);
        w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
        w.k.state.economyDatas.cash = 1000.0;
        w.Launch();
        RepairMachineUIElementsContainer& panel = *w.repair->repairMachineUIElementsContainer;
        w.repair->ShowMachineBrokenUI(w.k.Record(FoodType::Burger));
        EXPECT_DOUBLE_EQ(panel.costOfThisButton, c.price) << c.missions;
        EXPECT_EQ(panel.costText->text(), c.shown) << c.missions;
        // The charge must equal the rounded price on the label: the last case leaves 1000 - 73.21
        // = 926.79 and not 926.795.
        panel.RepairButtonClicked();
        EXPECT_DOUBLE_EQ(w.k.wallet->CashCount(), 1000.0 - c.price) << c.missions;
        EXPECT_TRUE(w.Mechanic().repairing);
    }
}

TEST_F(RepairPanelTest, TheStartViewThenTheCountdownViewAndTheirButtonStates) {
    Open();
    EXPECT_EQ(panel->machineBrokenText->text(), "BURGER<br><color=red>BROKEN!</color>");
    // The repair takes 29.6 s and the label cuts the fraction. The fill bar is full because the
    // countdown has not begun.
    EXPECT_EQ(panel->timerText->text(), "29 Seconds");
    EXPECT_FLOAT_EQ(panel->progressFillBar->fillAmount(), 1.0f);
    EXPECT_TRUE(RowShown(panel->repairWithCashButton) && RowShown(panel->repairWithGemsButton) &&
                RowShown(panel->repairWithAdsButton));
    EXPECT_FALSE(RowShown(panel->repairNowWithGemsButton) || RowShown(panel->rvButton));
    EXPECT_TRUE(panel->repairWithCashButton->IsInteractable());

    panel->RepairButtonClicked();
    EXPECT_TRUE(Repairing());
    EXPECT_TRUE(panel->repairing);
    EXPECT_FALSE(RowShown(panel->repairWithCashButton));
    EXPECT_TRUE(RowShown(panel->repairNowWithGemsButton) && RowShown(panel->rvButton));
    // 29.6 - 10 leaves 19.6 s, read as 19, while the bar uses the uncut time: 1 - 10 / 29.6 is
    // about 0.66.
    w.k.world->Advance(10.0f);
    EXPECT_EQ(panel->timerText->text(), "19 Seconds");
    EXPECT_NEAR(panel->progressFillBar->fillAmount(), 1.0f - 10.0f / 29.6f, 0.01f);
    EXPECT_FALSE(panel->repairWithCashButton->IsInteractable()) << "the mechanic is busy";
    // The total of 30 s passes the 29.6 s repair by 0.4 s, which also leaves time for the panel to
    // slide out.
    w.k.world->Advance(20.0f);
    EXPECT_FALSE(Repairing());
    EXPECT_FALSE(panel->repairing);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "slid out at the end of the countdown";
}

TEST_F(RepairPanelTest, TooLittleCurrencyOnlyPlaysTheSound) {
    // Each balance is too small for its price: 10 cash against 50, and 2 gems against 10 for a
    // start or 3 for a finish.
    Open(10.0, 2);
    EXPECT_FALSE(panel->repairWithCashButton->IsInteractable());
    EXPECT_FALSE(panel->repairWithGemsButton->IsInteractable());
    const int sounds = Sounds();
    panel->RepairButtonClicked();
    panel->RepairWithGemButtonClicked();
    EXPECT_FALSE(Repairing());
    EXPECT_EQ(w.k.wallet->CashCount(), 10.0);
    EXPECT_EQ(w.k.wallet->GemsCount(), 2);
    // Started through the manager, which asks for no payment, so the refused finish can be tried
    // with the same 2 gems.
    w.repair->RepairMachine(w.k.Record(FoodType::Burger));
    EXPECT_FALSE(panel->repairNowWithGemsButton->IsInteractable());
    panel->RepairNowWithGemButtonClicked();
    EXPECT_TRUE(Repairing());
    EXPECT_EQ(w.k.wallet->GemsCount(), 2);
    // One sound for each refusal: the cash start, the gem start and the gem finish.
    EXPECT_EQ(Sounds(), sounds + 3);
    // The third gem reaches the price of a finish, and the button must turn on without the panel
    // being opened again.
    w.k.wallet->IncreaseGems(1);
    EXPECT_TRUE(panel->repairNowWithGemsButton->IsInteractable()) << "re-checked on every gems change";
}

TEST_F(RepairPanelTest, GemsAndVideoStartsAndFinishesPayAndSendTheirEvents) {
    Open();
    // A gem start costs 10 (100 to 90) and skipping the wait costs 3 more (90 to 87). The two
    // payments send different events.
    panel->RepairWithGemButtonClicked();
    EXPECT_TRUE(Repairing());
    EXPECT_EQ(w.k.wallet->GemsCount(), 90);
    EXPECT_EQ(Events("gems:machine_repair"), 1);
    panel->RepairNowWithGemButtonClicked();
    EXPECT_FALSE(Repairing());
    EXPECT_EQ(w.k.wallet->GemsCount(), 87);
    EXPECT_EQ(Events("gems:machine_repair_skip_wait"), 1);
    EXPECT_EQ(w.repair->repairsFinished, 1);

    // The finished repair restored the machine, so it is broken again before the same round is
    // played with videos.
    w.k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue = 0.0;
    w.repair->ShowMachineBrokenUI(w.k.Record(FoodType::Burger));
    panel->RepairWithADButtonClicked();
    ASSERT_EQ(videos.size(), 1u);
    videos[0](true);
    EXPECT_TRUE(Repairing());
    EXPECT_EQ(Events("rv:machine_repair"), 1);
    panel->RepairNowWithADButtonClicked();
    ASSERT_EQ(videos.size(), 2u);
    videos[1](true);
    EXPECT_FALSE(Repairing());
    EXPECT_EQ(Events("rv:machine_repair_skip_wait"), 1);
    EXPECT_EQ(w.repair->repairsFinished, 2);
}

TEST_F(RepairPanelTest, BusyMechanicLateVideoAnswersAndARepairEndedElsewhereChangeNothingTwice) {
    Open();
    FoodMachineDatasSO& fries = w.k.Record(FoodType::Fries);
    // Busy: every start shows the notice and leaves the running repair alone.
    w.repair->RepairMachine(fries);
    // The start time is kept as a fingerprint of the running repair: a refused start that still
    // restarted it would change this text even if the food type stayed the same.
    const std::string started = w.Mechanic().repairStartDateTime;
    w.repair->ShowMachineBrokenUI(w.k.Record(FoodType::Burger));
    EXPECT_FALSE(panel->repairWithCashButton->IsInteractable());
    panel->RepairWithGemButtonClicked();
    panel->RepairWithADButtonClicked();
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(w.Mechanic().foodType, FoodType::Fries);
    EXPECT_EQ(w.Mechanic().repairStartDateTime, started);
    EXPECT_EQ(w.k.wallet->GemsCount(), 100);

    // A video finish answered after its repair ended: nothing counted twice.
    w.repair->FinishedRepair(fries);
    // The order matters: the video is requested while the burger repair runs, the repair then ends
    // by another route, and only afterwards does the answer arrive. The finish count is taken
    // before that answer, so a second finish would show.
    w.repair->RepairMachine(w.k.Record(FoodType::Burger));
    panel->RepairNowWithADButtonClicked();
    w.repair->FinishedRepair(w.k.Record(FoodType::Burger));
    const int finished = w.repair->repairsFinished;
    videos.back()(true);
    EXPECT_EQ(w.repair->repairsFinished, finished);
    EXPECT_EQ(Events("rv:machine_repair_skip_wait"), 0);

    // A video start answered once another repair runs: refused.
    w.k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue = 0.0;
    w.repair->ShowMachineBrokenUI(w.k.Record(FoodType::Burger));
    // The mechanic is free when this video is requested and busy with the fries when it is
    // answered, so the check made at the click is not enough and must be repeated on the answer.
    panel->RepairWithADButtonClicked();
    w.repair->RepairMachine(fries);
    videos.back()(true);
    EXPECT_EQ(w.Mechanic().foodType, FoodType::Fries);
    EXPECT_EQ(Events("rv:machine_repair"), 0);

    // The boost ends the repair on display: the countdown view closes; a
    // finish with nothing running charges nothing.
    w.repair->FinishedRepair(fries);
    w.repair->RepairMachine(w.k.Record(FoodType::Burger));
    // Gives the panel a frame with the burger repair running, so the boost has a countdown to end.
    // The half second after it covers the slide out.
    w.k.world->StepFrame();
    GameManager::Instance()->ActivateNoMachineBreaking();
    w.k.world->Advance(0.5f);
    EXPECT_FALSE(panel->repairing);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    const std::int64_t gems = w.k.wallet->GemsCount();
    panel->RepairNowWithGemButtonClicked();
    EXPECT_EQ(w.k.wallet->GemsCount(), gems);
}

TEST_F(RepairPanelTest, DuringATutorialStepOnlyTheCashStartShowsAndABadRepairTimeReadsOneSecond) {
    FTUEManager* ftue = nullptr;
    // A base value of 0 gives no usable repair time, and the game falls back to 1 s. It has to be
    // set before Open launches the world, and the log capture has to exist by then to catch the
    // message.
    w.k.state.mechanicDatas.speedUpgradeDatas.baseValue = 0.0;
    Engine::Testing::LogCapture log;
    Open();
    ftue = FTUEManager::Instance();
    ASSERT_NE(ftue, nullptr);
    EXPECT_EQ(panel->timerText->text(), "1 Second");
    EXPECT_TRUE(log.Contains("1 s is used"));
    ftue->ftueIsBeingShown = true;
    // The panel is shown again after each change of the flag, since the choice of buttons is made
    // when it is shown.
    w.repair->ShowMachineBrokenUI(w.k.Record(FoodType::Burger));
    EXPECT_TRUE(panel->repairWithCashButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->repairWithGemsButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->repairWithAdsButton->gameObject().activeSelf());
    ftue->ftueIsBeingShown = false;
    w.repair->ShowMachineBrokenUI(w.k.Record(FoodType::Burger));
    EXPECT_TRUE(panel->repairWithGemsButton->gameObject().activeSelf());
    panel->RepairButtonClicked();
    // Just past the fallback repair time of 1 s, so the repair ends instead of hanging on the bad
    // value.
    w.k.world->Advance(1.1f);
    EXPECT_FALSE(Repairing()) << "the 1 s repair is over";
}

// Plays the round as a player would, with a tap on the machine and a press on the visible button,
// so the links between scene objects and handlers are covered along with the handlers.
TEST(RepairPanelScene, ATappedBrokenBurgerMachineOpensItsPanelAndACashRepairBringsItBack) {
    RepairWorld w;
    w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
    w.k.state.economyDatas.cash = 500.0;
    w.Launch();
    auto& taps = w.k.world->GetSystem<Engine::WorldTapDetector>();
    ASSERT_TRUE(taps.TapObject(w.k.Machine(FoodType::Burger).gameObject()));
    w.k.world->Advance(0.3f);
    const std::string screen = Engine::ScreenDump::Text(*w.k.world);
    // The price is searched with its quotes, so that a 50 inside some other number on the screen
    // does not match.
    for (const char* text : {"BURGER<br><color=red>BROKEN!</color>", "29 Seconds", "\"50 \""})
        EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
    const std::string cash = Engine::ScreenDump::IdOf(w.repair->repairMachineUIElementsContainer->repairWithCashButton->gameObject());
    ASSERT_TRUE(Engine::ScreenDump::Press(*w.k.world, cash));
    w.k.world->StepFrames(2);
    EXPECT_DOUBLE_EQ(w.k.wallet->CashCount(), 450.0);
    EXPECT_TRUE(w.Mechanic().repairing);
    EXPECT_TRUE(w.repair->repairMachineUIElementsContainer->repairing);
    w.k.world->Advance(30.0f);
    EXPECT_FALSE(w.repair->repairMachineUIElementsContainer->gameObject().activeSelf());
    // Production is started with the machine's own button and must put a burger on the tray, which
    // shows that the machine works again and not just that the panel has closed.
    w.k.Button(FoodType::Burger).OnTap();
    EXPECT_GT(w.k.RunUntilTrayHolds(FoodType::Burger, 1), 0.0);
}

}  // namespace
}  // namespace Game::Testing
