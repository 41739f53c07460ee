/*
 * Drives the analytics controller and the tracking-consent scene components inside simulated
 * worlds and reads back what they recorded. Controller calls turn game actions into event ids, and
 * the tests compare the ids and values that the platform accepted, in order. Launch classification
 * depends on state kept in a prefs file, so that test opens several worlds on one file. The scene
 * components are checked by frame count, since their callback must wait for their start.
 */
#include "game/analytics/GameAnalyticsController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/analytics/AppTrackingTransparencyManager.h"
#include "platform/device/ApplicationInfo.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

using AppState = GameAnalyticsController::AppStateType;

// Reduces the accepted events to their ids in list order, so one vector comparison catches a wrong
// format, a missing event, an extra one or a changed order.
std::vector<std::string> EventIds(Engine::World& world) {
    std::vector<std::string> ids;
    for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(world)) ids.push_back(e.eventId);
    return ids;
}

TEST(GameAnalyticsController, LaunchKindFollowsTheStoredVersionIgnoringCase) {
    const auto folder = Engine::Testing::MakeTemporaryFolder("analytics-launch");
    // Plays one launch of the game: a fresh world whose only link to earlier launches is the
    // shared prefs file. The version must be in place before the first controller call, after
    // which the launch kind is read.
    auto launch = [&](const std::string& version) {
        Engine::Testing::TestWorld world;
        world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
        world.GetSystem<Platform::ApplicationInfo>().SetVersion(version);
        GameAnalyticsController::NewDesignEvent(world, "any");
        const AppState state = GameAnalyticsController::Of(world).AppState;
        // The stored text must match the running version exactly, although the comparison ignores
        // case. After the second launch the store therefore holds "1.0.0-RC", not the "1.0.0-rc"
        // of the first.
        EXPECT_EQ(world.prefs().GetString(world.GetSystem<Platform::ApplicationInfo>().identifier() +
                                          "_version_0987654321"),
                  version);
        // Writes the version to the file before this world ends, because the next launch can learn
        // it only from there.
        world.prefs().Save();
        return state;
    };
    // With nothing stored the launch is a first open. "1.0.0-RC" then equals the stored "1.0.0-rc"
    // apart from case, so it is normal; "1.0.1" differs and counts as an update once, and its
    // repeat is normal again.
    EXPECT_EQ(launch("1.0.0-rc"), AppState::First_Open);
    EXPECT_EQ(launch("1.0.0-RC"), AppState::Normal_Open);
    EXPECT_EQ(launch("1.0.0-RC"), AppState::Normal_Open);
    EXPECT_EQ(launch("1.0.1"), AppState::Version_Update);
    EXPECT_EQ(launch("1.0.1"), AppState::Normal_Open);
    std::filesystem::remove_all(folder);
}

TEST(GameAnalyticsController, TheFirstEventStartsThePlatformOnceAndTheNestedNameForwards) {
    Engine::Testing::TestWorld world;
    auto& sdk = world.GetSystem<Platform::GameAnalyticsSdk>();
    sdk.SetConsent(true);  // the player accepted the consent panel
    EXPECT_THROW(sdk.NewDesignEvent("raw"), std::logic_error);  // the platform alone refuses

    GameAnalyticsController::NewDesignEvent(world, "game_start");
    GameAnalyticsController::Miscellaneous::NewDesignEvent(world, "rv:machine_repair", 2.5f);
    EXPECT_TRUE(GameAnalyticsController::Of(world).IsInitialized);
    // Two events and not three: the refused "raw" call left nothing behind, and starting the
    // platform added no event of its own.
    ASSERT_EQ(sdk.events().size(), 2u);
    EXPECT_EQ(sdk.events()[0].eventId, "game_start");
    // An event sent without a number carries an empty value, which stays distinct from a value of
    // zero.
    EXPECT_FALSE(sdk.events()[0].value);
    EXPECT_EQ(sdk.events()[1].eventId, "rv:machine_repair");
    EXPECT_DOUBLE_EQ(*sdk.events()[1].value, 2.5);
}

TEST(GameAnalyticsController, TutorialAdAndLevelEventFormats) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    GameAnalyticsController& analytics = GameAnalyticsController::Of(world);
    analytics.LogTutorialStartEvent("");
    analytics.LogTutorialStartEvent("drone");
    analytics.LogTutorialEndEvent();
    analytics.LogTutorialEvent("3");
    // Level numbers are padded to three digits, so 7 becomes level_007 and 12 becomes level_012.
    analytics.LogRewardAdCloseEventWithLevel("rv_video", 7);
    analytics.LogRewardAdButtonClicked("rv_video", 12);
    analytics.LogInterstitialAdCloseEvent("level_ads");
    analytics.LogAbTestVariantEvent(GameAnalyticsController::BuildVariant::Variant3);
    analytics.LogAppBootEvent(AppState::Version_Update);
    analytics.LogGameplayStatusEvent("", GameAnalyticsController::GameplayStateType::Resume);
    analytics.LogGameplayStatusEvent("kitchen", GameAnalyticsController::GameplayStateType::End);
    // The false argument selects the failure id, level_fail_time, and the level is padded here
    // too.
    analytics.LogLevelTimeOnly(5, false, 1.5f);
    EXPECT_EQ(EventIds(world), (std::vector<std::string>{
                                   "GameFlow:Tuto_Start", "GameFlow:Tuto_Start:drone", "GameFlow:Tuto_End",
                                   "GameFlow:Tuto_Step_3", "Ads_Log:RV_Close:rv_video:level_007",
                                   "Ads_Log:RV_Clicked:rv_video:level_012", "Ads_Log:FS_Close:level_ads",
                                   "Variant:Variant3", "GameFlow:Boot:Version_Update", "GameFlow:state:Resume",
                                   "GameFlow:state:kitchen:End", "level_fail_time:level_005"}));

    analytics.LogStageLevelEndEvent(2, 31);
    analytics.LogLevelStartEvent(0);
    analytics.LogStageLevelFailEvent(0, 4);
    const auto& events = ::Testing::AcceptedGameAnalyticsEvents(world);
    // Twelve events come from the calls above and one from the stage end. The calls with level 0
    // and stage 0 add none; they only log an error.
    ASSERT_EQ(events.size(), 13u);
    EXPECT_EQ(events.back().category, "progression");
    EXPECT_EQ(events.back().status, "Complete");
    EXPECT_EQ(events.back().eventId, "stage_002:level_031");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Level num should start from 1"), 1u);
    // The two messages differ in their first word, so neither search counts the other's line, and
    // each bad call must report exactly once.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Level/stage num should start from 1"), 1u);
}

TEST(GameAnalyticsController, TimedLevelsReportTheirSeconds) {
    Engine::Testing::TestWorld world;
    GameAnalyticsController& analytics = GameAnalyticsController::Of(world);
    analytics.LogInfiniteGameStartEventWithTimer("endless", 0);
    world.Advance(2.0f);
    analytics.LogInfiniteGameEndEventWithTimer("endless", 40);
    const auto& events = ::Testing::AcceptedGameAnalyticsEvents(world);
    // One start event and two end events: the end call sends the score of 40 first and the elapsed
    // time second, under its own id.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].eventId, "level_end_time:endless");
    // The tolerance allows for time that is added up in frames.
    EXPECT_NEAR(*events[2].value, 2.0, 0.02);
    EXPECT_DOUBLE_EQ(*events[1].value, 40.0);
}

TEST(AppTrackingTransparencyManager, RunsTheSceneCallbackOnceOneFrameAfterItsStartAndADuplicateGoes) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    int plain = 0;
    int social = 0;
    world.Build([&] {
        auto& a = world.CreateGameObject("Att").AddComponent<AppTrackingTransparencyManager>();
        a.onGameReadyToInit.AddPersistent([&] { ++plain; });
        world.CreateGameObject("AttAgain").AddComponent<AppTrackingTransparencyManager>();
        auto& b = world.CreateGameObject("AttSocial").AddComponent<AppTrackingTransparencyManagerWithFacebook>();
        b.onGameReadyToInit.AddPersistent([&] { ++social; });
        world.CreateGameObject("AttSocialAgain").AddComponent<AppTrackingTransparencyManagerWithFacebook>();
    });
    world.StepFrame();  // starts
    EXPECT_EQ(plain, 0);
    world.StepFrame();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(social, 1);
    // Further frames must not run the callbacks again.
    world.StepFrames(3);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(social, 1);
    EXPECT_EQ(world.FindObjectsOfType<AppTrackingTransparencyManager>().size(), 1u);
    // Two duplicates were built, one of each type, but just one error line is expected in total.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Duplicate instance"), 1u);
}

}  // namespace
}  // namespace Game
