// App-open ads through the runner on the packaged configuration and the
// desktop mediation SDK: a first launch only times out, a returning player
// (first launch two days ago, consent given) gets the app-open ad at boot,
// closes it, and a pause soon after shows none.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "app/RunnerSession.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/text/DateTimeFormat.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/RestaurantScene.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "tests/support/FrameworkStart.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// Runner sessions step by the same frame length as the test world, so a "wait" and the world's own
// stepping agree.
constexpr float MediationRunnerFrame = Engine::Testing::TestWorld::FrameSeconds;
// Matched against the screen list and also used as the first part of the close button's path.
constexpr const char* AppOpenCanvas = "MaxSdkAd App open ad";

// A returning player's store: first launch two days ago, every consent given.
class MediationRunnerTest : public ::testing::Test {
protected:
    // The order matters: the store is filled before the scene loads, and the scene has run one
    // frame before the framework starts on top of it.
    void Boot(bool withAutoplay) {
        world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
        world.prefs().SetString("AppOpenInitialLaunchDate",
                                Engine::TextFormat::FormatInvariant(world.clock().Now().AddDays(-2)));
        world.GetSystem<Platform::Android::ConsentPlatformSettings>().StoreChoice(true);
        // Past the missions tutorial: the autoplay would follow it before any ad.
        world.prefs().SetInt(Game::FTUEManager::MissionFTUEDone, 1);
        // Picks the player that Run hands to each session; the actions are added only to the one
        // that plays.
        playing = withAutoplay;
        if (withAutoplay) App::RestaurantAutoplay::AddActions(player);
        TestSupport::MarkOnboardingDone(world.prefs());
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        world.StepFrame();
        // Taken before the framework starts, so the limit in WaitForAppOpen includes the
        // framework's own start-up time.
        bootedAt = world.time().realtimeSinceStartup();
        TestSupport::StartPackagedFramework(world);
    }
    // The framework quits before the folder goes, because the prefs file that Boot opens lives in
    // it.
    void TearDown() override {
        Lumora::FrameworkBoot::Quit(world);
        std::filesystem::remove_all(folder);
    }
    // Each line gets a new session and its own output, so the result holds only that command's
    // answer; what must last between commands lives in the world and the chosen player.
    std::string Run(const std::string& line) {
        std::ostringstream out;
        App::RunnerSession session(world, MediationRunnerFrame, playing ? player : autoplay, out);
        session.Execute(line);
        return out.str();
    }
    // Frames until the app-open ad is on the screen list (at most `seconds`).
    bool WaitForAppOpen(double seconds) {
        // Measured on the world's clock, not the machine's. The screen is looked at before each
        // wait, so an ad already up is found at once; with a limit of 2.0 and steps of 0.1 that
        // makes about twenty looks.
        while (world.time().realtimeSinceStartup() - bootedAt < seconds) {
            if (Run("screen").find("canvas " + std::string(AppOpenCanvas)) != std::string::npos) return true;
            Run("wait 0.1");
        }
        return false;
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("mediation-runner");
    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture log;
    App::AutoPlayer autoplay{false};
    App::AutoPlayer player{true};
    bool playing = false;
    double bootedAt = 0.0;
};

TEST_F(MediationRunnerTest, AFirstLaunchTimesOutAndNeverShowsTheKey) {
    // This local hides the fixture's folder, which TearDown removes; this one is therefore removed
    // at the end of the test. The checks are all EXPECT, so a failed one still reaches that line.
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("mediation-first");
    int status = 0;
    // Five seconds leave room for the two-second timeout to expire and be logged.
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 5 --verbose", status);
    EXPECT_EQ(status, 0) << out;
    const std::string log = TestSupport::ReadFile(folder / "logs" / "restaurant.log");
    EXPECT_NE(log.find("Attempt to show App Open Ad timeout without showing an ad. Timeout: 2"), std::string::npos) << log;
    EXPECT_EQ(log.find("desktop-sdk-key"), std::string::npos);
    EXPECT_EQ(out.find("desktop-sdk-key"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST_F(MediationRunnerTest, AReturningPlayerGetsTheAppOpenAdAtBootAndNoneAtAPauseSoonAfter) {
    Boot(false);
    ASSERT_TRUE(WaitForAppOpen(2.0)) << Run("screen");
    const std::string close = std::string(AppOpenCanvas) + "/closeButton";
    const std::string pressed = Run("press " + close);
    // A fatal check: without the press, the later checks for a closed ad would say nothing about
    // the button.
    ASSERT_NE(pressed.find("pressed " + close), std::string::npos) << pressed;
    Run("wait 0.1");
    EXPECT_EQ(Run("screen").find(AppOpenCanvas), std::string::npos);
    EXPECT_FALSE(world.prefs().GetString("LastAppOpenAdShowTime").empty());

    // The pause comes about ten seconds after the ad closed, still inside the minimum time between
    // ads, as the log message below confirms.
    Run("wait 10");
    EXPECT_EQ(Run("pause"), "paused\n");
    bool notShown = false;
    for (const auto& m : log.messages())
        notShown = notShown || m.message.find("App Open Ad not shown. Time between ads not over.") != std::string::npos;
    EXPECT_TRUE(notShown);
    EXPECT_EQ(Run("resume"), "resumed\n");
    EXPECT_EQ(Run("screen").find(AppOpenCanvas), std::string::npos);
    // The spaces around the word match a command's entry in the help, not a mention inside a
    // sentence.
    EXPECT_NE(Run("help").find("  pause "), std::string::npos);
}

TEST_F(MediationRunnerTest, TheAutoplayClosesTheAppOpenAd) {
    Boot(true);
    ASSERT_TRUE(WaitForAppOpen(2.0));
    // The test presses nothing here: the autoplay has these two seconds to close the ad.
    Run("wait 2");
    EXPECT_EQ(Run("screen").find(AppOpenCanvas), std::string::npos) << "closed by the autoplay";
    EXPECT_FALSE(world.prefs().GetString("LastAppOpenAdShowTime").empty());
}

}  // namespace
