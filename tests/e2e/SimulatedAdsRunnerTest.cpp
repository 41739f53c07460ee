// A person at the runner's prompt on the real restaurant with the packaged
// configuration: the simulated rewarded video and banner are on the screen
// list, the video's Close ends the show with the reward, the banner's button
// takes a tap, and the autoplay closes the video by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "app/RunnerSession.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyConfigNode.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/ftue/FTUEManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/FrameworkStart.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ReturningPlayer.h"

namespace {

namespace Ads = Lumora::Advertisements;
// Drives simulated ads in a restaurant world built inside the test, using the same text commands a
// person types at the runner. SetUp loads the scene, starts the framework and lets 2 s pass; the
// tests then fetch an ad controller from the service, show an ad and let time run through a
// session. Time moves only when a command such as "wait" is executed, so the waits decide what an
// ad has reached. Results arrive through callbacks that write to the test's local variables. The
// first two tests press and tap by themselves, the last two hand that to an autoplayer.
constexpr float SimulatedAdsFrame = Engine::Testing::TestWorld::FrameSeconds;

class SimulatedAdsRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: prefs first, then the tutorial marks in them, then the scene that
        // starts with them, and the framework once the scene is running.
        world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
        // Past the missions tutorial: the autoplay would follow it before any ad.
        world.prefs().SetInt(Game::FTUEManager::MissionFTUEDone, 1);
        TestSupport::MarkOnboardingDone(world.prefs());
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        world.StepFrame();
        TestSupport::StartPackagedFramework(world);
        Run("wait 2");
    }
    void TearDown() override {
        // Runs while the world member still exists, since the framework is shut down through it.
        Lumora::FrameworkBoot::Quit(world);
        std::filesystem::remove_all(folder);
    }
    // Builds a new session for each command around the same world and autoplayer. The game's state
    // therefore carries over between calls, while the returned text belongs to this command alone.
    std::string Run(const std::string& line) {
        std::ostringstream out;
        App::RunnerSession session(world, SimulatedAdsFrame, autoplay, out);
        session.Execute(line);
        return out.str();
    }
    // Looked up at each call instead of being stored, as the service exists only after SetUp has
    // started the framework.
    std::shared_ptr<Ads::AdvertisementsService> Service() const {
        return ::Core::GetService<Ads::AdvertisementsService>();
    }
    // The word after `gui button "TEXT" at` as a tap command for the button's centre.
    std::string TapOn(const std::string& screen, const std::string& text) {
        const auto at = screen.find("gui button \"" + text + "\" at ");
        // An empty result means the button is not listed; callers check for it before running the
        // command.
        if (at == std::string::npos) return {};
        // The fixed characters around the text number 17. Skipping 16 lands on the last space,
        // which the stream passes over before the first number.
        std::istringstream numbers(screen.substr(at + text.size() + 16));
        float x = 0, y = 0, w = 0, h = 0;
        std::string size;
        // The text reads "X Y size W H", and the word "size" is read only to get past it. With
        // 118.8 19.2 size 842.4 172.8 the centre is 540, 105.6 and the command "tap 540 105", as
        // the cast drops the fraction.
        numbers >> x >> y >> size >> w >> h;
        return "tap " + std::to_string(static_cast<int>(x + w / 2)) + " " + std::to_string(static_cast<int>(y + h / 2));
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("simulated-ads");
    Engine::Testing::TestWorld world;
    // Switched off, so that in the tests using Run nothing is pressed unless a command says so.
    App::AutoPlayer autoplay{false};
};

TEST_F(SimulatedAdsRunnerTest, ARewardedVideoIsWatchedToItsCloseButton) {
    auto service = Service();
    ASSERT_NE(service, nullptr);
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*service);
    ASSERT_NE(rewarded, nullptr);
    EXPECT_TRUE(rewarded->IsReady()) << "ready 2 s after boot";
    // The packaged node changes the rewarded video and keeps every other default.
    auto node = Ads::DummyProvider::AdvertisementsDummyConfigNode::Current();
    EXPECT_EQ(node->rewardedConfiguration.mediation.adUnitHeader, "Rewarded video");
    EXPECT_FLOAT_EQ(node->rewardedConfiguration.mediation.duration, 5.0f);
    EXPECT_FLOAT_EQ(node->rewardedConfiguration.mediation.autoCloseAfterSeconds, 0.0f);
    EXPECT_FLOAT_EQ(node->rewardedConfiguration.mediation.backgroundColor.g, 0.2f);
    EXPECT_EQ(node->rewardedConfiguration.crossPromo.adUnitHeader, "CrossPromotion Rewarded");
    EXPECT_EQ(node->bannerConfiguration.mediation.adUnitHeader, "Mediation Banner");
    std::shared_ptr<Ads::IRewardedAdResult> result;
    // The result stays null until the show ends, and the checks below use that to tell a running
    // video from a finished one.
    rewarded->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& r) { result = r; }, "rv_test");
    // One second into a video of 5 s, so the canvas is up but Close is not due yet.
    Run("wait 1");
    std::string screen = Run("screen");
    EXPECT_NE(screen.find("canvas Canvas Dummy Ad IRewardedAdResult"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\"Rewarded video\""), std::string::npos);
    EXPECT_EQ(screen.find("closeButton"), std::string::npos) << "no Close during the video";

    // What lies under the video cannot be pressed.
    std::istringstream lines(screen);
    std::string restaurantButton;
    // Keeps the last HUD button listed. The prefix "  button " is 9 characters long, so the name
    // starts at 9 and runs to the next space. The rfind with position 0 matches only at the start
    // of the line.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  button HUD/", 0) == 0) restaurantButton = line.substr(9, line.find(' ', 9) - 9);
    // With no HUD button on the list there is nothing to press, and the check is left out rather
    // than failed.
    if (!restaurantButton.empty()) {
        EXPECT_NE(Run("press " + restaurantButton).find("cannot be pressed"), std::string::npos) << restaurantButton;
    }

    // Brings the show to 7 s, past its 5 s. The configured auto-close is 0 and the result is still
    // null below, so the video waits for the press.
    Run("wait 6");
    screen = Run("screen");
    const std::string close = "Canvas Dummy Ad IRewardedAdResult/content/closeButton";
    ASSERT_NE(screen.find("button " + close + " \"Close\""), std::string::npos) << screen;
    EXPECT_EQ(result, nullptr);
    const std::string pressed = Run("press " + close);
    EXPECT_NE(pressed.find("pressed " + close), std::string::npos) << pressed;
    // Lets a few frames pass between the press and the check of the result.
    Run("wait 0.1");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->WasSuccess());
    EXPECT_TRUE(result->WasRewarded());
    EXPECT_EQ(Run("screen").find("Canvas Dummy Ad IRewardedAdResult"), std::string::npos);
}

TEST_F(SimulatedAdsRunnerTest, TheBannerIsListedAndTakesATap) {
    auto banner = Ads::AdvertisementsServiceExtensions::GetBannerController(*Service());
    ASSERT_NE(banner, nullptr);
    int clicked = 0;
    auto subscription = banner->Clicked().Subscribe([&] { ++clicked; });
    banner->Show();
    Run("wait 1");
    const std::string screen = Run("screen");
    // The margin of 118.8 on both sides and the width of 842.4 add up to 1080, so the banner is
    // centred on a screen 1080 wide.
    EXPECT_NE(screen.find("gui box \"\" at 118.8 19.2 size 842.4 172.8"), std::string::npos) << screen;
    // The listing writes a line break as a backslash and an n, so those two characters are
    // searched for. The text stops before the seconds, which change with time.
    EXPECT_NE(screen.find("gui label \"Mediation Banner\\nImpression 1\\nVisible For "), std::string::npos);
    const std::string tap = TapOn(screen, "click");
    ASSERT_FALSE(tap.empty()) << screen;
    EXPECT_NE(Run(tap).find("(gui button \"click\")"), std::string::npos);
    EXPECT_EQ(clicked, 1);
}

TEST_F(SimulatedAdsRunnerTest, TheAutoplayClosesTheVideoWithinASecond) {
    // A separate player that is switched on, because the fixture's own is off. The session is
    // built here for the same reason: Run would use the idle one.
    App::AutoPlayer player(true);
    App::RestaurantAutoplay::AddActions(player);
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*Service());
    std::shared_ptr<Ads::IRewardedAdResult> result;
    rewarded->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& r) { result = r; }, "rv_test");
    std::ostringstream out;
    App::RunnerSession session(world, SimulatedAdsFrame, player, out);
    // Just past the 5 s, when Close may be up but has not been pressed. The next wait brings the
    // total to 6.3 s, which leaves the player a little over a second to press it.
    session.Execute("wait 5.1");
    EXPECT_EQ(result, nullptr) << "the video runs its 5 s";
    session.Execute("wait 1.2");
    ASSERT_NE(result, nullptr) << "closed within a second of Close appearing";
    EXPECT_TRUE(result->WasRewarded());
}

TEST_F(SimulatedAdsRunnerTest, AnHourWithAVideoEveryFiveMinutesStillServesCustomers) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    // Returns from the test at this point, so under sanitizers the code below is compiled but not
    // run.
    GTEST_SKIP() << "an hour of simulated play is for the plain suite";
#endif
    App::AutoPlayer player(true);
    App::RestaurantAutoplay::AddActions(player);
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*Service());
    ASSERT_NE(rewarded, nullptr);
    std::ostringstream out;
    // Twenty frames a second, as `restaurant --fps 20` plays: the hour costs a third.
    App::RunnerSession session(world, 1.0f / 20.0f, player, out);
    int shown = 0, rewards = 0;
    // Minutes 0, 5 and so on to 55 give 12 shows. Each is followed by 300 s of play, 6000 frames
    // at this rate, and 12 times 300 s makes the hour.
    for (int minute = 0; minute < 60; minute += 5) {
        rewarded->Show(
            [&](const std::shared_ptr<Ads::IRewardedAdResult>& r) {
                // Counts shows that have reported back, not calls to Show. A video left open would
                // keep this below 12, and one that ended without its reward would lower only the
                // second count.
                ++shown;
                if (r->WasRewarded()) ++rewards;
            },
            "rv_test");
        session.Execute("wait 300");
    }
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(rewards, 12) << "the autoplay closes every video after its end";
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    ASSERT_NE(save, nullptr);
    // A low floor for an hour of play: it shows that the videos did not bring the restaurant to a
    // halt.
    EXPECT_GE(save->allSaveDatas.diningcustomersServed, 30);
}

}  // namespace
