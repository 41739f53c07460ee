/*
 * Relaunches the restaurant as if it had been closed for a while and follows the offline reward
 * from the measured absence through the panel to the wallet. Launch stores the close time, moves a
 * frozen clock forward and loads the scene; the test then advances the world until the manager's
 * delayed check has run. Machines and gems are set between those two steps, so that the check sees
 * them when it opens the panel. The claim tests press buttons or call the handlers directly and
 * compare the cash before and after.
 */
#include <gtest/gtest.h>

#include "tests/support/RestaurantWorld.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/WelcomeBackManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/SimulatedAdsRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

// Button paths are built by appending to this, as in "/Claim".
constexpr const char* PanelId = "HUD/WelcomeBack";

// The restaurant launched some time after the stored close time. The clock
// stands still while the world steps, so the absence is exactly what the
// test says.
class OfflineEarningsTest : public ::testing::Test {
protected:
    // `withAds`: the framework runs too, its simulated providers with nothing ready.
    void Launch(std::optional<std::string> closeTime, double away, bool withAds = false) {
        // Emptying the holder needs its own step: in the next line the new world is constructed
        // before reset could destroy the old one.
        world.reset();  // one restaurant at a time: its managers are single instances
        world.reset(new Engine::Testing::TestWorld);
        // Otherwise the seconds spent advancing frames would be added to the absence, and a case
        // such as 119 s could cross the limit of 120 s.
        world->fakeClock().SetFollowsFrames(false);
        // Without a value the key is not written at all, which is a different case from a stored
        // text that cannot be read.
        if (closeTime) world->prefs().SetString("AppCloseTime", *closeTime);
        // A player back at the restaurant: the onboarding and the missions tutorial are behind them.
        world->prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
        world->prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
        // The clock moves after the close time was fixed and before the scene loads, so the
        // managers start up in the later time.
        world->fakeClock().AdvanceSeconds(away);
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        if (withAds) TestSupport::StartFrameworkWithAds(*world, App::SimulatedAdModes::Mode::None);
        manager = WelcomeBackManager::Instance();
        // The macro leaves only Launch, not the test that called it.
        ASSERT_NE(manager, nullptr);
        wallet = EconomyManager::Instance();
    }
    // Closed `away` seconds before the scene loads.
    void LaunchAway(double away, bool withAds = false) {
        // A test world's clock starts where a fresh fake clock does.
        Launch(Engine::TextFormat::FormatRoundTrip(Engine::FakeClock().Now()), away, withAds);
    }
    // A panel below an inactive parent counts as closed too.
    bool PanelOpen() const { return manager->canvasGroupDoFader->gameObject().activeInHierarchy(); }
    std::string Timer() const { return manager->timerText->text(); }
    // Counts exact matches of the event id, so the claim tests can prove that an event was sent
    // once and not twice.
    int DesignEvents(const std::string& name) const {
        int count = 0;
        for (const auto& event : ::Testing::AcceptedGameAnalyticsEvents(*world))
            if (event.eventId == name) ++count;
        return count;
    }
    FoodProductionMachine& Machine(std::size_t index) const {
        return *FoodProductionManager::Instance()->allMachines.at(index);
    }
    // The data is found through the machine's type, not by the index itself; the reference lets
    // Tune change the values the manager works with.
    FoodMachineDatasSO& Data(std::size_t index) const {
        return *FoodProductionManager::Instance()->GetFoodMachineData(Machine(index).foodMachineType);
    }
    // Level 1 for the earnings and an increase of 0 for the speed make the base values the
    // effective ones: Tune(data, 10, 2) means 10 cash every 2 seconds.
    static void Tune(FoodMachineDatasSO& data, double earning, double seconds) {
        data.earningUpgradeDatas.baseValue = earning;
        data.earningUpgradeDatas.level = 1;
        data.speedUpgradeDatas.baseValue = seconds;
        data.speedUpgradeDatas.toIncreaseValue = 0.0;
    }

    TestSupport::RestaurantWithAds world;
    WelcomeBackManager* manager = nullptr;
    EconomyManager* wallet = nullptr;
};

// Zero units at the end are dropped, but a zero between two others stays: 7209 = 2 × 3600 + 0 × 60
// + 9 gives "2 h 0 m 9 s", and 7500 gives "2 h 5 m". Fractions are cut off, so 120.9 reads as 2 m,
// and zero itself is spelled out in full.
TEST(WelcomeBackFormatTest, TimeTextsNameOnlyTheUnitsThePlayerNeeds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {7509.0f, "2 h 5 m 9 s"}, {7209.0f, "2 h 0 m 9 s"}, {7500.0f, "2 h 5 m"}, {7200.0f, "2 h"},
        {309.0f, "5 m 9 s"},      {300.0f, "5 m"},          {9.0f, "9 s"},        {0.0f, "0 h 0 m 0 s"},
        {120.9f, "2 m"},
    };
    for (const auto& c : cases) EXPECT_EQ(WelcomeBackManager::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(OfflineEarningsTest, NoUsableCloseTimeOrAShortAbsenceShowsNoPanel) {
    const struct {
        std::optional<std::string> closeTime;
        double away;
    } cases[] = {
        {std::nullopt, 10800.0},
        {std::string(), 10800.0},
        {std::string("not a time at all"), 10800.0},
        // A clock set back: the close time lies ahead.
        {std::string("2030-01-01T00:00:00.0000000+00:00"), 10800.0},
    };
    for (const auto& c : cases) {
        Launch(c.closeTime, c.away);
        world->Advance(2.0f);
        EXPECT_FALSE(PanelOpen()) << c.closeTime.value_or("(none)");
        // An unusable close time counts as no absence at all; one in the future gives zero as
        // well, not a negative number.
        EXPECT_EQ(manager->TimeDifference(), 0.0);
    }
    // One second below the limit, which the next test meets exactly.
    LaunchAway(119.0);
    world->Advance(2.0f);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(OfflineEarningsTest, TheCheckAfterOneAndAHalfSecondsOpensThePanelFromTwoMinutes) {
    LaunchAway(120.0);
    // The check is due at 1.5 s, so the two advances stop at 1.4 s and 1.6 s, on either side of
    // it.
    world->Advance(1.4f);
    EXPECT_FALSE(PanelOpen());
    world->Advance(0.2f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(Timer(), "You were offline for : 2 m");
    EXPECT_NE(Engine::ScreenDump::Find(*world, std::string(PanelId) + "/Claim"), nullptr) << Engine::ScreenDump::Text(*world);
}

TEST_F(OfflineEarningsTest, ThreeHoursCountAsTwoWithAFullBarAndTheirReward) {
    LaunchAway(3 * 3600.0);
    world->Advance(1.6f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(Timer(), "You were offline for : 2 h");
    EXPECT_FLOAT_EQ(manager->fillBar->fillAmount(), 1.0f);
    // The expected amount is recomputed with the capped 7200 s, not the 10800 s really spent away,
    // and then cut to a whole number as the panel does.
    const double reward = manager->CalculateRewardAmount(7200.0f, 100.0f);
    EXPECT_EQ(manager->rewardCashAmount, static_cast<std::int32_t>(reward));
    EXPECT_EQ(manager->youEarnedText->text(),
              "You earned <size=110%>" + ValuesCalculator::GetFormattedEconomyValue(manager->rewardCashAmount, true));
    EXPECT_EQ(manager->claim3xText->text(), ValuesCalculator::GetFormattedEconomyValue(3.0 * manager->rewardCashAmount, true));
}

TEST_F(OfflineEarningsTest, UnfinishedTutorialsSkipTheCheckAndAStepOnScreenDelaysItToTheNextPoll) {
    LaunchAway(10800.0);
    // The missions tutorial still on: no tutorial is done all along.
    world->prefs().SetInt(FTUEManager::MissionFTUEDone, 0);
    world->prefs().SetInt(FTUEManager::AllFTUEDone, 0);
    // Launch marks the tutorials as done, so this half has to undo that after the scene has
    // loaded.
    TestSupport::HoldMissionsTutorial(*world);
    world->Advance(10.0f);
    EXPECT_FALSE(PanelOpen());

    LaunchAway(10800.0);
    FTUEManager::Instance()->ftueIsBeingShown = true;
    // The check repeats every 5 s while a step is shown. The flag is cleared at 7.0 s, the panel
    // is still closed at 11.4 s, and it is open at 11.6 s.
    world->Advance(7.0f);  // polled at 1.5 s and 6.5 s
    EXPECT_FALSE(PanelOpen());
    FTUEManager::Instance()->ftueIsBeingShown = false;
    world->Advance(4.4f);
    EXPECT_FALSE(PanelOpen());
    world->Advance(0.2f);  // the poll at 11.5 s
    EXPECT_TRUE(PanelOpen());
}

TEST_F(OfflineEarningsTest, TheRewardSumsTheActiveMachinesAndLeavesOutOneWithoutProductionTime) {
    Launch(std::nullopt, 0.0);
    // All machines are switched off first, so the sums below contain only those the test turns on.
    for (std::size_t i = 0; i < FoodProductionManager::Instance()->allMachines.size(); ++i)
        Machine(i).gameObject().SetActive(false);
    // Nothing running: the least reward.
    EXPECT_EQ(manager->CalculateRewardAmount(7200.0f, 100.0f), 10.0);

    Tune(Data(0), 10.0, 2.0);
    Machine(0).gameObject().SetActive(true);
    Tune(Data(1), 5.0, 0.0);
    Machine(1).gameObject().SetActive(true);
    Tune(Data(2), 1000.0, 1.0);  // inactive: earns nothing offline
    // Only machine 0 counts: 10 / 2 = 5 cash per second, times 7200 s, divided by 100, gives 360.
    // Machine 1 has no production time to divide by, and the inactive machine 2 would have added
    // 72000.
    EXPECT_EQ(manager->CalculateRewardAmount(7200.0f, 100.0f), 360.0);
    // A divisor of zero gives the upper limit of 1e18 and not infinity.
    EXPECT_EQ(manager->CalculateRewardAmount(1.0f, 0.0f), 1e18);
}

TEST_F(OfflineEarningsTest, HugeRewardsStopAtTheLargest32BitAmountAndTheirMultiplesDoNotWrap) {
    LaunchAway(10800.0);
    // Machine 0 alone would earn 1e12 × 7200 / 100 = 7.2e13, far above the 2147483647 that the
    // amount can hold.
    Tune(Data(0), 1e12, 1.0);
    wallet->SetGemsCount(15);
    const double cash = wallet->CashCount();
    world->Advance(1.6f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(manager->rewardCashAmount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(manager->claim5xText->text(), ValuesCalculator::GetFormattedEconomyValue(5.0 * 2147483647.0, true));
    // This handler pays five times the amount. 5 × 2147483647 = 10737418235 no longer fits in 32
    // bits, so the multiplication has to be done in double.
    manager->Claim3XButtonClicked();
    EXPECT_EQ(wallet->CashCount(), cash + 5.0 * 2147483647.0);
}

TEST_F(OfflineEarningsTest, ThePlainClaimPaysOnceAndDoublesUnderTheEarningBoost) {
    LaunchAway(10800.0);
    world->Advance(1.6f);
    ASSERT_TRUE(PanelOpen());
    const double reward = manager->rewardCashAmount;
    // Set after the panel opened: the displayed amount stays as it was, and the doubling happens
    // at the payout.
    GameManager::Instance()->twoXEarningActive = true;
    const double cash = wallet->CashCount();
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, std::string(PanelId) + "/Claim"));
    world->StepFrames(2);
    EXPECT_EQ(wallet->CashCount(), cash + 2.0 * reward);
    // Time for the panel to close; the late claim below then meets a panel that has already paid.
    world->Advance(0.5f);
    EXPECT_FALSE(PanelOpen());
    // A late answer to an earlier video request pays nothing more.
    manager->Claim1xButtonClicked();
    EXPECT_EQ(wallet->CashCount(), cash + 2.0 * reward);
}

TEST_F(OfflineEarningsTest, TheVideoClaimPaysThreeTimesOnlyForAWatchedVideo) {
    LaunchAway(10800.0, true);
    const TestSupport::FloatingMessages messages(*world);
    world->Advance(1.6f);
    ASSERT_TRUE(PanelOpen());
    const double reward = manager->rewardCashAmount;
    const double cash = wallet->CashCount();
    // No video ready: the panel stays and says so.
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, std::string(PanelId) + "/ClaimVideo"));
    world->StepFrames(2);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(wallet->CashCount(), cash);
    EXPECT_EQ(messages.Shown(), "AD Not Available!");

    // The refused request left the panel open, so the same offer is claimed again now that a video
    // can be shown.
    TestSupport::SimulatedAds(*world).SetMode(App::SimulatedAdModes::Mode::Reward);
    // A prepare that ran with nothing to show finishes its round first.
    world->Advance(3.0f);
    // This handler pays three times the amount, and only after the video: nothing has arrived
    // after 1 s, all of it after 9 s.
    manager->Claim2XButtonClicked();
    world->Advance(1.0f);
    EXPECT_EQ(wallet->CashCount(), cash) << "paid once the video has ended";
    world->Advance(8.0f);
    EXPECT_EQ(wallet->CashCount(), cash + 3.0 * reward);
    EXPECT_EQ(DesignEvents("rv:offline_earning_3x"), 1);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(OfflineEarningsTest, TheGemsClaimNeedsFifteenGems) {
    LaunchAway(10800.0);
    wallet->SetGemsCount(14);
    world->Advance(1.6f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_FALSE(manager->gemsButton->interactable());
    const double cash = wallet->CashCount();
    // Called directly, past the disabled button, to show that the handler checks the gems itself.
    manager->Claim3XButtonClicked();
    EXPECT_EQ(wallet->CashCount(), cash);
    EXPECT_EQ(wallet->GemsCount(), 14);

    // A fresh launch lets the button's state be worked out with fifteen gems in the wallet.
    LaunchAway(10800.0);
    wallet->SetGemsCount(15);
    world->Advance(1.6f);
    ASSERT_TRUE(manager->gemsButton->interactable());
    const double reward = manager->rewardCashAmount;
    const double before = wallet->CashCount();
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, std::string(PanelId) + "/ClaimGems"));
    world->StepFrames(2);
    EXPECT_EQ(wallet->GemsCount(), 0);
    EXPECT_EQ(wallet->CashCount(), before + 5.0 * reward);
    EXPECT_EQ(DesignEvents("gems:offline_earning_5x"), 1);
}

}  // namespace
}  // namespace Game
