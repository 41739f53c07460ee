/*
 * Plays the restaurant's onboarding from a first launch to its last tap and checks the order of
 * its analytics events, its reward, its changes of game speed and the state it leaves in the save.
 * A run owns one test world at a time: launching puts stored keys and a save into a new world's
 * prefs and loads the scene, then the autoplay acts frame by frame until a named event has been
 * sent. The parameterised suite quits after a given step and relaunches with just what the prefs
 * and the save hold.
 */
#include "game/ftue/steps/StartFTUE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TutorialAutoplay.h"
#include "app/TutorialScreen.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerCar.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/cleaners/CleanerWorkerMover.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

// A first play of the real restaurant, played only through what the screen
// shows (the autoplay's tutorial action), with the time-scale changes and the
// onboarding's events as they came.
class OnboardingRun {
public:
    OnboardingRun() { Launch({}); }

    // The prefs are filled before the scene loads, so its objects find the stored values when they
    // start. With an empty save string the save key is left unset, as on a first launch.
    void Launch(const std::vector<std::pair<std::string, int>>& keys, const std::string& save = {}) {
        world = std::make_unique<Engine::Testing::TestWorld>();
        autoplay = {};
        for (const auto& [key, value] : keys) world->prefs().SetInt(key, value);
        if (!save.empty()) world->prefs().SetString(SaveDatasManager::GameSaveKey, save);
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        // The trace restarts with the speed after the first frame; PlayUntil compares with its
        // last entry and so relies on it not being empty.
        scales = {world->time().timeScale()};
    }
    // Saves, quits and starts again with what was stored.
    void Relaunch() {
        // The live data has to be saved first, since the string read below is what the next launch
        // gets. Keys and save are copied out before Launch destroys the world they come from.
        SaveDatasManager::Instance()->SaveData();
        std::vector<std::pair<std::string, int>> keys;
        for (const char* key : TutorialKeys::All) keys.emplace_back(key, world->prefs().GetInt(key, 0));
        const std::string save = world->prefs().GetString(SaveDatasManager::GameSaveKey);
        Launch(keys, save);
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        // rfind from position 0 can match at the start alone, so this is a prefix test. The events
        // are read from the current world, so the list starts afresh after a relaunch.
        for (const auto& event : ::Testing::AcceptedGameAnalyticsEvents(*world))
            if (event.eventId.rfind("ftue:p1:", 0) == 0) names.push_back(event.eventId);
        return names;
    }
    bool Sent(const std::string& event) const {
        const auto names = Events();
        return std::find(names.begin(), names.end(), event) != names.end();
    }
    // Frames with the tutorial action until `event` is sent; false when the time ran out.
    bool PlayUntil(const std::string& event, float seconds = 300.0f) {
        // The limit is in unscaled time, so the onboarding's speed changes neither shorten nor
        // stretch it.
        const double end = world->time().unscaledTime() + seconds;
        while (world->time().unscaledTime() < end) {
            // Checked before the frame is stepped, so an event that is already out returns at
            // once, with no further frame or tap.
            if (Sent(event)) return true;
            world->StepFrame();
            autoplay(*world);
            // One entry per change of speed, sampled after the frame and the autoplay's action:
            // three frames at 1, two at 2 and one at 1 give 1, 2, 1.
            if (world->time().timeScale() != scales.back()) scales.push_back(world->time().timeScale());
        }
        return Sent(event);
    }
    // A reference to the live data, which changes as the game runs; a test that needs earlier
    // values has to copy them, as the tests do with start.
    AllSaveDatas& Save() const { return SaveDatasManager::Instance()->allSaveDatas; }
    int Key(const char* key) const { return world->prefs().GetInt(key, 0); }

    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    App::TutorialAutoplay autoplay;
    std::vector<float> scales;
};

// The first-play test compares this with the whole list of sent events, so a step that is missing,
// doubled or out of order fails it.
const std::vector<std::string> OnboardingSteps = {
    "ftue:p1:intro_start",
    "ftue:p1:intro_complete_click",
    "ftue:p1:outlet_1",
    "ftue:p1:first_customer_wait",
    "ftue:p1:parking_button_click",
    "ftue:p1:parking_slot_purchase",
    "ftue:p1:dining_button_click",
    "ftue:p1:dining_plus_icon_click",
    "ftue:p1:dining_1st_seat_purchase",
    "ftue:p1:dining_2nd_seat_purchase",
    "ftue:p1:unlock_burger_machine",
    "ftue:p1:burger_machine_clicked",
    "ftue:p1:staff_packaging_button_clicked",
    "ftue:p1:staff_first_packaging_hire",
    "ftue:p1:staff_second_packaging_hire",
    "ftue:p1:staff_cleaner_button_clicked",
    "ftue:p1:staff_cleaner_hire",
    "ftue:p1:ftue_complete",
    "ftue:p1:ftue_continue",
};

TEST(OnboardingRestaurant, AFirstPlayIsLedThroughTheRestaurantByTheHandAndPaidOnceAtTheLastTap) {
    OnboardingRun run;
    const AllSaveDatas start = run.Save();
    run.world->Advance(0.3f);
    EXPECT_DOUBLE_EQ(run.Save().economyDatas.cash, 0.0);
    EXPECT_TRUE(FTUEManager::Instance()->ftueIsBeingShown);
    const StartFTUE* step = run.world->FindObjectOfType<StartFTUE>(true);
    ASSERT_NE(step, nullptr);
    // Every machine sign shows from the first step, free or not, but sells only once the hand points at it.
    ASSERT_FALSE(step->foodProductionMachineUnlockButtons.empty());
    FoodProductionMachineBuyButton* sign = step->foodProductionMachineUnlockButtons.front().Get();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->buyButton->IsInteractable());
    // Called directly, past the disabled button, to show that the handler itself refuses the sale.
    sign->BuyButtonClicked(false);
    EXPECT_TRUE(run.Save().foodMachineDatas.unlockedMachinesIndices.empty());

    // The car leaves for its spot 1.75 s of real time after the purchase, however fast the game runs meanwhile.
    ASSERT_TRUE(run.PlayUntil("ftue:p1:parking_slot_purchase")) << testing::PrintToString(run.Events());
    ASSERT_TRUE(step->customerCar);
    // At double speed a delay counted in game time would end after 0.875 s of real time, far
    // outside the one-frame tolerance below.
    run.world->time().SetTimeScale(2.0f);
    const double bought = run.world->time().unscaledTime();
    while (!step->customerCar->afterCarParkedFTUE && run.world->time().unscaledTime() < bought + 5.0) run.world->StepFrame();
    EXPECT_NEAR(run.world->time().unscaledTime() - bought, StartFTUE::ParkingDelayReal, Engine::Testing::TestWorld::FrameSeconds);
    run.world->time().SetTimeScale(1.0f);

    ASSERT_TRUE(run.PlayUntil("ftue:p1:ftue_complete")) << testing::PrintToString(run.Events());
    EXPECT_EQ(run.Key(TutorialKeys::OnBoardFTUEDone), 0) << "the key waits for the last tap";
    // Cash and gems are noted before the last tap, so the differences checked below are those of
    // the reward.
    const double cash = run.Save().economyDatas.cash;
    const std::int64_t gems = run.Save().economyDatas.gems;
    ASSERT_TRUE(run.PlayUntil("ftue:p1:ftue_continue", 30.0f));
    EXPECT_EQ(run.Events(), OnboardingSteps);
    // The missions tutorial comes 2 s after the last tap.
    const double tapped = run.world->time().time();
    while (!FTUEManager::Instance()->missionFTUEIsBeingShown && run.world->time().time() < tapped + 10.0) run.world->StepFrame();
    EXPECT_NEAR(run.world->time().time() - tapped, FTUEManager::MissionCallWait + FTUEManager::MissionStartWait,
                2 * Engine::Testing::TestWorld::FrameSeconds);
    EXPECT_EQ(run.Key(TutorialKeys::OnBoardFTUEDone), 1);
    EXPECT_EQ(run.Save().economyDatas.gems, gems + FTUEManager::OnboardingGemsReward);
    EXPECT_NEAR(run.Save().economyDatas.cash, cash + FTUEManager::OnboardingCashReward, 60.0) << "the reward, and little else";
    // The speed of 2 set by hand above leaves no entry here, because those frames ran outside
    // PlayUntil.
    const std::vector<float> trace = {1.0f, 2.0f, 1.0f, 2.0f, 1.0f, 3.25f, 2.5f, 1.0f, 1.5f, 1.0f};
    EXPECT_EQ(run.scales, trace);

    const AllSaveDatas& end = run.Save();
    EXPECT_EQ(end.parkingAreaDatas.slotUnlockedCount, 3);
    EXPECT_EQ(end.orderMachineDatas.orderMachineUnlockCount, 1);
    EXPECT_EQ(end.seatsSaveData.seatUnlockedCount, 2);
    // The seat cost is back at its starting value although two seats were bought.
    EXPECT_DOUBLE_EQ(end.seatsSaveData.currentCost, start.seatsSaveData.currentCost);
    EXPECT_EQ(end.packingAreaDatas.diningPackingWorkersHiredCount, 2);
    EXPECT_EQ(end.cleanerWorkerDatas.numberOfCleanersHired, 1);
    EXPECT_DOUBLE_EQ(end.packingAreaDatas.speedUpgradeDatas.baseValue, start.packingAreaDatas.speedUpgradeDatas.baseValue);
    EXPECT_EQ(end.packingAreaDatas.speedUpgradeDatas.level, 1);
    EXPECT_EQ(end.customerEatingSpeedData.eatingSpeedUpgradeDatas.level, 1);
    EXPECT_EQ(end.foodMachineDatas.unlockedMachinesIndices, std::vector<std::int32_t>{0});
    ASSERT_TRUE(step->cleanerWorker);
    EXPECT_FLOAT_EQ(step->cleanerWorker->extraSpeed, 1.5f);

    // A returning player: no second onboarding, no second reward.
    run.Relaunch();
    // step and sign belong to the world that Relaunch destroyed, so neither can be used from here
    // on.
    const std::int64_t gemsAfter = run.Save().economyDatas.gems;
    run.world->Advance(5.0f);
    EXPECT_FALSE(run.Sent("ftue:p1:intro_start"));
    EXPECT_EQ(run.Save().economyDatas.gems, gemsAfter);
}

// A quit in the middle: the next launch starts the onboarding again from the
// intro, with the values it overrode back at their starting ones and no reward.
class OnboardingQuit : public ::testing::TestWithParam<const char*> {};

TEST_P(OnboardingQuit, TheNextLaunchReplaysTheOnboardingFromTheIntro) {
    OnboardingRun run;
    const AllSaveDatas start = run.Save();
    ASSERT_TRUE(run.PlayUntil(GetParam())) << testing::PrintToString(run.Events());
    // The autoplay does not act during this half second, so the quit comes before another tap is
    // made.
    run.world->Advance(0.5f);
    run.Relaunch();
    run.world->Advance(0.3f);
    EXPECT_TRUE(run.Sent("ftue:p1:intro_start"));
    EXPECT_TRUE(FTUEManager::Instance()->ftueIsBeingShown);
    const AllSaveDatas& now = run.Save();
    EXPECT_EQ(run.Key(TutorialKeys::OnBoardFTUEDone), 0);
    EXPECT_EQ(now.economyDatas.gems, start.economyDatas.gems);
    EXPECT_DOUBLE_EQ(now.economyDatas.cash, 0.0);
    EXPECT_DOUBLE_EQ(now.seatsSaveData.currentCost, start.seatsSaveData.currentCost);
    EXPECT_DOUBLE_EQ(now.packingAreaDatas.speedUpgradeDatas.baseValue, start.packingAreaDatas.speedUpgradeDatas.baseValue);
    EXPECT_EQ(now.packingAreaDatas.speedUpgradeDatas.level, start.packingAreaDatas.speedUpgradeDatas.level);
    EXPECT_EQ(now.customerEatingSpeedData.eatingSpeedUpgradeDatas.level,
              start.customerEatingSpeedData.eatingSpeedUpgradeDatas.level);
    // And it plays through again.
    ASSERT_TRUE(run.PlayUntil("ftue:p1:outlet_1", 60.0f));
}

// Every step but the first and the last. ftue_complete still belongs here, as the key stays 0
// until the tap after it; ftue_continue is that tap, and from then on the onboarding counts as
// done and would not replay.
INSTANTIATE_TEST_SUITE_P(AfterEachStep, OnboardingQuit,
                         ::testing::Values("ftue:p1:intro_complete_click", "ftue:p1:outlet_1",
                                           "ftue:p1:first_customer_wait", "ftue:p1:parking_button_click",
                                           "ftue:p1:parking_slot_purchase", "ftue:p1:dining_button_click",
                                           "ftue:p1:dining_plus_icon_click", "ftue:p1:dining_1st_seat_purchase",
                                           "ftue:p1:dining_2nd_seat_purchase", "ftue:p1:unlock_burger_machine",
                                           "ftue:p1:burger_machine_clicked", "ftue:p1:staff_packaging_button_clicked",
                                           "ftue:p1:staff_first_packaging_hire", "ftue:p1:staff_second_packaging_hire",
                                           "ftue:p1:staff_cleaner_button_clicked", "ftue:p1:staff_cleaner_hire",
                                           "ftue:p1:ftue_complete"));

}  // namespace
}  // namespace Game
