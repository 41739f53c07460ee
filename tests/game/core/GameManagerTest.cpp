/*
 * Runs the whole restaurant scene and checks what its manager coordinates: timed boosts, the name
 * board, the safe areas of the interface, and what is written on pause and quit. Most tests call
 * Launch, which prepares the stored settings, loads the scene and steps one frame, then drive the
 * manager directly and let simulated time pass. Results are read back from the scene's other
 * managers, such as the offers, the wallet, the save and the repairs. Two tests set up the store
 * themselves because they need something in it that Launch does not provide.
 */
#include "game/core/GameManager.h"

#include "tests/support/RestaurantWorld.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "game/ads/AdsManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/upgrades/rv/RvManager.h"
#include "platform/sdk/GameAnalyticsSdk.h"

#include "tests/support/BannerLogLine.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

// The restaurant scene of the data file on a fresh world.
class GameManagerTest : public ::testing::Test {
protected:
    void Launch() {
        world = std::make_unique<Engine::Testing::TestWorld>();
        // Stored settings must be in place before the scene loads, or the start-up would run
        // without them. The test's own values come second, so they win over the onboarding mark if
        // both use the same key.
        if (!onboardingRuns) TestSupport::MarkOnboardingDone(world->prefs());
        for (const auto& [key, value] : prefsBefore) world->prefs().SetInt(key, value);
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        // This comes before the first frame so that the tutorial is held before the scene has had
        // a frame to run.
        TestSupport::HoldMissionsTutorial(*world);
        world->StepFrame();
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    bool Listed(const std::vector<std::int32_t>& list, std::int32_t index) const {
        // Exactly one entry is required, so an offer listed twice fails just as a missing one
        // does.
        return std::count(list.begin(), list.end(), index) == 1;
    }

    // Declared before the world, so it is still capturing when the world is torn down.
    Engine::Testing::LogCapture log;
    std::vector<std::pair<std::string, int>> prefsBefore;
    // The scene as it stands while the onboarding tutorial runs.
    bool onboardingRuns = false;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    GameManager* manager = nullptr;
};

// Pointers to members let one test body run the same timeline on different boosts, reading each
// one's flag, panel and timer from the manager.
struct BoostCase {
    const char* name;
    void (GameManager::*activate)();
    bool GameManager::*active;
    Engine::Ref<Engine::GameObject> GameManager::*panel;
    Engine::Ref<Engine::Text> GameManager::*timer;
    bool sideOffer;  // else pop-up
    std::int32_t offerIndex;
    float length;
    const char* fullText;
};

// The length in seconds and the full text have to agree: 300 s is 05:00 and 600 s is 10:00.
const BoostCase Boosts[] = {
    {"2xEarning", &GameManager::Activate2xEarning, &GameManager::twoXEarningActive, &GameManager::twoXEarning,
     &GameManager::twoXEarningTimerText, true, 2, 300.0f, "05:00"},
    {"2xProduction", &GameManager::Activate2xProductionSpeed, &GameManager::twoXProductionSpeedActive,
     &GameManager::twoXProduction, &GameManager::twoXProductionTimerText, true, 1, 300.0f, "05:00"},
    {"NoMachineBreaking", &GameManager::ActivateNoMachineBreaking, &GameManager::noMachineBreaking,
     &GameManager::noMachineBreakingObj, &GameManager::noMachineBreakingTimerText, true, 3, 600.0f, "10:00"},
};

// The boosts run one after another in the same world, so each must leave its panel hidden and its
// offer free. The flag, the panel, the timer text and the offer list are checked together because
// they have to change together.
TEST_F(GameManagerTest, EachBoostCountsDownOnItsHudTimerRestartsWhenActivatedAgainAndEndsAtItsLength) {
    Launch();
    RvManager& rv = *RvManager::Instance();
    for (const BoostCase& boost : Boosts) {
        SCOPED_TRACE(boost.name);
        GameManager& m = *manager;
        Engine::GameObject* panel = (m.*boost.panel).Get();
        Engine::Text* timer = (m.*boost.timer).Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(timer, nullptr);
        EXPECT_FALSE(panel->activeSelf());

        (m.*boost.activate)();
        EXPECT_TRUE(m.*boost.active);
        EXPECT_TRUE(Listed(rv.activeSideRVsIndexes, boost.offerIndex));
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(timer->text(), boost.fullText);
        world->Advance(1.0f);
        const std::string oneSecondIn = boost.length == 300.0f ? "04:59" : "09:59";
        EXPECT_EQ(timer->text(), oneSecondIn);

        // Again at 10 s before the end: the full length again, one listing.
        // The long waits step in tenths: only the timers are watched here.
        world->Advance(boost.length - 11.0f, 0.1f);
        (m.*boost.activate)();
        EXPECT_EQ(timer->text(), boost.fullText);
        EXPECT_TRUE(Listed(rv.activeSideRVsIndexes, boost.offerIndex));
        // After the restart 298.5 of 300 s pass. The remaining 1.5 s show as 00:01 because
        // fractions are dropped, and the boost would long be over had the second activation not
        // restarted it.
        world->Advance(boost.length - 1.5f, 0.1f);
        EXPECT_TRUE(m.*boost.active);
        EXPECT_EQ(timer->text(), "00:01");

        // This goes half a second past the end, so the expiry has had time to run.
        world->Advance(2.0f);
        EXPECT_FALSE(m.*boost.active);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(std::count(rv.activeSideRVsIndexes.begin(), rv.activeSideRVsIndexes.end(), boost.offerIndex), 0);
    }
    EXPECT_FALSE(manager->twoXEarningIcon->activeSelf());
    EXPECT_EQ(TestSupport::ErrorsBesidesTheBannerLine(log), 0u);
}

// At double speed 149 s of simulated time use up 298 of the 300 s, so the boost is still on.
// Another 1.5 s bring it to 301 and end it.
TEST_F(GameManagerTest, BoostsRunOnScaledTimeAndDoubleEarningDoublesIncome) {
    Launch();
    world->time().SetTimeScale(2.0f);
    EconomyManager& wallet = *EconomyManager::Instance();
    manager->Activate2xEarning();
    EXPECT_TRUE(manager->twoXEarningIcon->activeSelf());
    world->Advance(149.0f);
    EXPECT_TRUE(manager->twoXEarningActive);
    // Read right before each payment: the restaurant goes on earning while the time passes.
    double before = wallet.CashCount();
    wallet.IncreaseCash(10.0);
    EXPECT_EQ(wallet.CashCount() - before, 20.0);
    world->Advance(1.5f);
    EXPECT_FALSE(manager->twoXEarningActive);
    before = wallet.CashCount();
    wallet.IncreaseCash(10.0);
    EXPECT_EQ(wallet.CashCount() - before, 10.0);
}

// The offer is listed and the panel shown without activating the boost, which leaves the flag off.
// One frame has to bring both back in line with the flag.
TEST_F(GameManagerTest, APanelLeftShownByAnInactiveBoostIsHiddenAndItsOfferFreed) {
    Launch();
    RvManager& rv = *RvManager::Instance();
    rv.AddActiveIndex("NoMachineBreaking");
    manager->noMachineBreakingObj->SetActive(true);
    world->StepFrame();
    EXPECT_FALSE(manager->noMachineBreakingObj->activeSelf());
    EXPECT_TRUE(rv.activeSideRVsIndexes.empty());
}

TEST_F(GameManagerTest, EveryPauseNotificationAndQuitWriteTheCloseTimeAndTheSave) {
    Launch();
    Engine::Prefs& prefs = world->prefs();
    auto written = [&] {
        const bool both = prefs.HasKey("AppCloseTime") && prefs.HasKey("GameSave");
        // The keys are deleted after each look, so the next check passes only if both were written
        // anew.
        prefs.DeleteKey("AppCloseTime");
        prefs.DeleteKey("GameSave");
        return both;
    };
    // Discards whatever the launch itself has stored.
    written();
    world->SetApplicationPaused(true);
    EXPECT_TRUE(written());
    // Coming back from a pause counts as a notification too and writes both values again.
    world->SetApplicationPaused(false);
    EXPECT_TRUE(written());
    world->Quit();
    EXPECT_TRUE(written());
}

TEST_F(GameManagerTest, ALaunchKeepsTheLastCloseTimeForTheOfflineCheck) {
    // The close time is text, while the values Launch can store beforehand are integers, so the
    // start-up is spelled out here.
    world = std::make_unique<Engine::Testing::TestWorld>();
    world->prefs().SetString("AppCloseTime", "2026-01-02T03:04:05.0000000+00:00");
    TestSupport::MarkOnboardingDone(world->prefs());
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    // Two seconds of play must not overwrite the time, since the offline check still needs the
    // moment of the previous close.
    world->Advance(2.0f);
    EXPECT_EQ(world->prefs().GetString("AppCloseTime"), "2026-01-02T03:04:05.0000000+00:00");
}

// Each launch gets a new world on the same file, so only what was stored can tell the second
// launch that the event has already gone out.
TEST_F(GameManagerTest, FirstStartEventIsSentOnceOverLaunchesOnOneStore) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("game-start");
    auto launch = [&] {
        world = std::make_unique<Engine::Testing::TestWorld>();
        // The file store has to be attached before the onboarding mark is set, so that the mark
        // goes into this store and is there when the scene loads.
        world->SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        const auto& events = ::Testing::AcceptedGameAnalyticsEvents(*world);
        const auto sent = std::count_if(events.begin(), events.end(), [](const auto& e) { return e.eventId == "game_start"; });
        world->Quit();
        // The count is already taken by value. Destroying the world here ends its use of the store
        // before the next launch opens the file or the folder is removed.
        world.reset();
        return sent;
    };
    EXPECT_EQ(launch(), 1);
    EXPECT_EQ(launch(), 0);
    std::filesystem::remove_all(folder);
}

TEST_F(GameManagerTest, NameBoardFollowsTheStoredChoiceAndTheChoiceRunsItsHookOnce) {
    // With the onboarding marked as done and no name stored, the board shows its first sign
    // straight away.
    prefsBefore = {{FTUEManager::OnBoardFTUEDone, 1}};
    Launch();
    EXPECT_TRUE(manager->nameBoard->activeSelf());
    EXPECT_TRUE(manager->nameBoards[0]->activeSelf());
    EXPECT_FALSE(manager->nameBoards[1]->activeSelf());

    std::vector<std::int32_t> picked;
    manager->OnNameSelected = [&](std::int32_t index) { picked.push_back(index); };
    manager->SetRestaurantName(1);
    // The second choice still switches the sign and is stored, but the hook does not run again;
    // only the first index is recorded.
    manager->SetRestaurantName(0);
    EXPECT_EQ(picked, std::vector<std::int32_t>{1});
    EXPECT_TRUE(manager->nameBoards[0]->activeSelf());
    EXPECT_EQ(world->prefs().GetInt("RestaurantName", -1), 0);
}

TEST_F(GameManagerTest, DuringTheOnboardingTheNameBoardWaitsForTheChoice) {
    onboardingRuns = true;
    Launch();
    ASSERT_TRUE(FTUEManager::InFTUE());
    EXPECT_FALSE(manager->nameBoard->activeSelf());
    // Index 7 shows the sign at position 1, so the given index is not used directly as a position
    // in the list.
    manager->SetRestaurantName(7);
    EXPECT_TRUE(manager->nameBoard->activeSelf());
    EXPECT_TRUE(manager->nameBoards[1]->activeSelf());
}

TEST_F(GameManagerTest, SafeAreasMoveUpForTheNarratorAndKeepTheBannerOffsetWhenItCloses) {
    Launch();
    ASSERT_FALSE(manager->allSafeAreas.empty());
    Engine::RectTransform& area = *manager->allSafeAreas[0];
    manager->AdjustUIForNarrator(true);
    // The area is read after a short wait rather than straight after the call, so the move has
    // time to finish.
    world->Advance(0.1f);
    EXPECT_FLOAT_EQ(area.anchorMin().y, GameManager::SafeAreaOffset);

    // Only the flag is set, which is enough for the layout and needs no real banner.
    AdsManager::Instance()->displayingBannerAD = true;
    manager->AdjustUIForNarrator(false);
    world->Advance(0.2f);
    EXPECT_FLOAT_EQ(area.anchorMin().y, GameManager::SafeAreaOffset);
    // The narrator's own share of the offset is back at zero, so what still lifts the area is the
    // banner alone. Once the banner is gone too, the area returns to the bottom.
    EXPECT_FLOAT_EQ(manager->safeAreaAnchorMinYAfterOpeningNarratorPanel, 0.0f);

    AdsManager::Instance()->displayingBannerAD = false;
    manager->AdjustUIForBannerAD();
    world->Advance(0.1f);
    EXPECT_FLOAT_EQ(area.anchorMin().y, 0.0f);
}

// Where an interface element lies on the screen (overlay canvases draw in screen pixels).
Engine::Rect OnScreen(const Engine::Component& element) {
    const auto corners = element.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, and sorting their coordinates gives a valid
    // rectangle even if the element is mirrored.
    return Engine::Rect::MinMaxRect(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                                    std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

TEST_F(GameManagerTest, TheHudStaysInsideItsFrameAndOffTheCountersWithAndWithoutTheBanner) {
    Launch();
    ASSERT_FALSE(manager->allSafeAreas.empty());
    const Engine::RectTransform& frame = *manager->allSafeAreas[0];
    const EconomyManager* wallet = EconomyManager::Instance();
    // The counters are measured once, before the banner changes anything, and the same rectangles
    // serve for both passes.
    const std::vector<Engine::Rect> counters = {OnScreen(*wallet->cashCountText), OnScreen(*wallet->gemsCountText),
                                                OnScreen(*wallet->chefsHatCountText)};
    std::vector<std::pair<std::string, const Engine::Component*>> hud = {
        {"name board", manager->nameBoard->GetComponent<Engine::RectTransform>()},
        {"2x earning", manager->twoXEarning->GetComponent<Engine::RectTransform>()},
        {"2x production", manager->twoXProduction->GetComponent<Engine::RectTransform>()},
        {"no breaking", manager->noMachineBreakingObj->GetComponent<Engine::RectTransform>()},
        {"2x badge", manager->twoXEarningIcon->GetComponent<Engine::RectTransform>()},
        {"settings", Engine::ScreenDump::Find(*world, "HUD/SafeArea/OnScreenButtons/SettingsButton")
                         ->GetComponent<Engine::RectTransform>()}};
    for (const auto& button : GlobalVariablesContainer::Instance()->hudButtons)
        hud.emplace_back(button->gameObject().name(), button.Get());
    std::vector<Engine::Rect> withoutBanner;
    // The pass without the banner must come first: it fills withoutBanner in the order of hud, and
    // the second pass compares by the same index.
    for (const bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        AdsManager::Instance()->displayingBannerAD = banner;
        manager->AdjustUIForBannerAD();
        world->Advance(0.2f);
        const Engine::Rect area = OnScreen(frame);
        // The offset is a fraction of the screen height. The upper edge of the frame stands for
        // that height because the frame reaches the top of the screen.
        EXPECT_FLOAT_EQ(area.yMin(), banner ? GameManager::SafeAreaOffset * area.yMax() : 0.0f);
        for (std::size_t i = 0; i < hud.size(); ++i) {
            const Engine::Rect at = OnScreen(*hud[i].second);
            EXPECT_TRUE(at.xMin() >= area.xMin() && at.xMax() <= area.xMax() && at.yMin() >= area.yMin() &&
                        at.yMax() <= area.yMax())
                << hud[i].first << " at " << at.yMin() << ".." << at.yMax() << " outside " << area.yMin() << ".."
                << area.yMax();
            for (const Engine::Rect& counter : counters) EXPECT_FALSE(at.Overlaps(counter)) << hud[i].first;
            if (!banner) {
                withoutBanner.push_back(at);
            } else if (withoutBanner[i].yMin() > area.center().y) {
                // What sits in the upper half keeps its place under the counters.
                EXPECT_EQ(at, withoutBanner[i]) << hud[i].first;
            }
        }
    }
}

// Each machine stands for one case: fries under repair, burger broken, donut worn but working, and
// coke empty but outside the boost. The state is written straight into the save, which the manager
// reads when the boost is activated.
TEST_F(GameManagerTest, NoBreakingFinishesOnlyTheRepairInProgressAndRefillsOnlyBrokenMachines) {
    Launch();
    // The scene's repair manager, with the fries machine under repair.
    auto* repair = MachineRepairManager::Instance();
    ASSERT_NE(repair, nullptr);
    const std::int32_t finishedBefore = repair->repairsFinished;
    SaveDatasManager::Instance()->allSaveDatas.mechanicDatas.repairing = true;
    SaveDatasManager::Instance()->allSaveDatas.mechanicDatas.foodType = FoodType::Fries;
    FoodMachineDatas& machines = SaveDatasManager::Instance()->allSaveDatas.foodMachineDatas;
    machines.burgerMachineDatas.machineUnlocked = true;
    machines.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0;  // broken
    machines.burgerMachineDatas.reliabilityUpgradeDatas.level = 49;        // 50 extra batches
    machines.burgerMachineDatas.reliabilityUpgradeDatas.baseValue = 20.7;
    machines.donutMachineDatas.machineUnlocked = true;
    machines.donutMachineDatas.reliabilityUpgradeDatas.currentValue = 3;  // worn, not broken
    machines.cokeMachineDatas.machineUnlocked = true;
    machines.cokeMachineDatas.reliabilityUpgradeDatas.currentValue = 0;  // a drink machine: not the boost's

    manager->ActivateNoMachineBreaking();
    EXPECT_EQ(repair->repairsFinished, finishedBefore + 1) << "the fries repair ended, once";
    EXPECT_FALSE(SaveDatasManager::Instance()->allSaveDatas.mechanicDatas.repairing);
    // The refill is the whole part of 20.7 plus the 50 extra batches: 20 + 50 = 70. Rounding the
    // base up would give 71.
    EXPECT_EQ(machines.burgerMachineDatas.reliabilityUpgradeDatas.currentValue, 70.0);
    EXPECT_EQ(machines.donutMachineDatas.reliabilityUpgradeDatas.currentValue, 3.0);
    EXPECT_EQ(machines.cokeMachineDatas.reliabilityUpgradeDatas.currentValue, 0.0);
    // The repair and the refill change saved data, so a save must have been requested by now.
    EXPECT_TRUE(SaveDatasManager::Instance()->saveTriggred);
}

// Fractions are dropped, so 59.99 s is still 00:59 and not a full minute. Negative time shows as
// zero, and minutes are not folded into hours: 6000 / 60 gives 100:00.
TEST(GameManagerFormat, TimerTextIsWholeMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {
        {600.0f, "10:00"}, {299.9f, "04:59"}, {59.99f, "00:59"}, {0.5f, "00:00"}, {-3.0f, "00:00"}, {6000.0f, "100:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameManager::FormatTime(seconds), text) << seconds;
}

TEST_F(GameManagerTest, ManageConsentsWithoutTheConsentServiceDoesNothing) {
    Launch();
    manager->ManageConsents();  // no framework running: nothing happens
    // Two more frames give a delayed failure the chance to reach the log before it is counted.
    world->StepFrames(2);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

}  // namespace
}  // namespace Game
