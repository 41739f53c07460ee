// Ads and offline earnings in the real restaurant, from boot, and through the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/ui/ScreenDump.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "game/core/EconomyManager.h"
#include "game/core/WelcomeBackManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/scene/BootScene.h"
#include "game/scene/RestaurantScene.h"
#include "game/sdk/OrvexManager.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/FloatingMessages.h"
#include "game/ftue/FTUEManager.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

// The restaurant of a player who closed it three hours ago, past the onboarding and the missions tutorial.
void LaunchThreeHoursLater(Engine::Testing::TestWorld& world) {
    // The close time is stamped before the clock moves, so the saved moment lies behind the
    // restaurant's clock. Stamped after AdvanceSeconds, the absence would be zero.
    world.prefs().SetString("AppCloseTime", Engine::TextFormat::FormatRoundTrip(world.clock().Now()));
    world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
    world.prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
    world.fakeClock().AdvanceSeconds(3 * 3600.0);
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    world.StepFrame();
}

TEST(AdsAndOfflineRestaurantTest, APlayerBackAfterThreeHoursIsOfferedTheBurgerMachinesTwoHours) {
    Engine::Testing::TestWorld world;
    LaunchThreeHoursLater(world);
    WelcomeBackManager* manager = WelcomeBackManager::Instance();
    ASSERT_NE(manager, nullptr);
    world.Advance(1.4f);
    // The panel is still hidden 1.4 s after the first frame and out at 1.6 s, which pins its delay
    // between the two. The autoplay test's first play of 1.6 s rests on the same delay.
    EXPECT_FALSE(manager->canvasGroupDoFader->gameObject().activeInHierarchy());
    world.Advance(0.2f);
    ASSERT_TRUE(manager->canvasGroupDoFader->gameObject().activeInHierarchy());
    // The burger machine at its shipped level: 5 per item every 2.9592 s.
    EXPECT_EQ(manager->rewardCashAmount, 121);
    const std::string screen = Engine::ScreenDump::Text(world);
    EXPECT_NE(screen.find("You were offline for : 2 h"), std::string::npos) << screen;
    EXPECT_NE(screen.find("You earned <size=110%>121"), std::string::npos) << screen;
}

TEST(AdsAndOfflineRestaurantTest, BootAndRestaurantShareOneSdkBridgeThatStartsTheFacadeOnce) {
    Engine::Testing::TestWorld world;
    int starts = 0;
    // Subscribed before a scene is loaded, so a start made while booting is counted too.
    Engine::Subscription started = Lumora::Orvex::InitializationStartEvent.Subscribe([&] { ++starts; });
    BootScene::Register(world);
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(BootScene::BuildIndex);
    // Boot moves on to the restaurant by itself, so the test steps until that scene is active. The
    // cap is 60 * 20 = 1,200 frames, and the assertion after the loop tells a timeout from an
    // arrival.
    for (int i = 0; i < 60 * 20 && world.activeScene().buildIndex() != RestaurantScene::BuildIndex; ++i) world.StepFrame();
    ASSERT_EQ(world.activeScene().buildIndex(), RestaurantScene::BuildIndex);
    world.Advance(1.0f);
    EXPECT_EQ(world.FindObjectsOfType<OrvexManager>().size(), 1u);
    EXPECT_NE(OrvexManager::Instance(), nullptr);
    EXPECT_EQ(starts, 1);
}

TEST(AdsAndOfflineRestaurantTest, TheAutoplayAsksForTheVideoAndTakesThePlainAmountWhenNoneComes) {
    Engine::Testing::TestWorld world;
    LaunchThreeHoursLater(world);
    const TestSupport::FloatingMessages messages(world);
    App::AutoPlayer autoplay(true);
    App::RestaurantAutoplay::AddActions(autoplay);
    EconomyManager& wallet = *EconomyManager::Instance();
    WelcomeBackManager& manager = *WelcomeBackManager::Instance();
    auto play = [&](float seconds) {
        // The count is cut to whole frames: 1.6 s gives 96 and 0.2 s gives 12. The autoplay acts
        // before its frame is stepped, so that frame sees its press.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            autoplay.BeforeFrame(world);
            world.StepFrame();
        }
    };
    play(1.6f);
    ASSERT_TRUE(manager.PanelOpen());
    const double cash = wallet.CashCount();
    const double reward = manager.rewardCashAmount;
    play(0.2f);
    EXPECT_EQ(messages.Shown(), "AD Not Available!") << "the video claim was pressed";
    EXPECT_TRUE(manager.PanelOpen());
    EXPECT_EQ(wallet.CashCount(), cash);
    // With no video to show, the first claim left the panel open and the cash as it was. The plain
    // claim comes within the next second and must add exactly the reward, once.
    play(1.0f);
    EXPECT_FALSE(manager.PanelOpen());
    EXPECT_EQ(wallet.CashCount(), cash + reward);
}

// The last "cash N" line before `from` in the runner's output.
double CashBefore(const std::string& out, std::size_t from) {
    // rfind also accepts a match starting at `from` itself, and an npos `from` searches the whole
    // output. The 5 skips "cash ", and stod stops at the first character past the number, so "cash
    // 250" before a line break gives 250. With no match the result is -1.
    const std::size_t at = out.rfind("cash ", from);
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 5));
}

TEST(AdsAndOfflineRestaurantTest, ARunnerStartedLaterOffersTheOfflineEarningsAndTakesAdCommands) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-away");
    TestSupport::MarkMissionsTutorialDone(folder);
    int status = -1;
    std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 5", status);
    ASSERT_EQ(status, 0) << out;

    const std::filesystem::path script = folder / "script.txt";
    // The unnamed stream closes at the end of the statement, so the script is on disk before the
    // runner opens it. `wallet` stands on both sides of the claim because the cash check needs a
    // figure before and after it.
    std::ofstream(script) << "wait 3\nscreen\nwallet\npress HUD/WelcomeBack/Claim\nwallet\nad reward\nad\nhelp\n";
    out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --away 10800 --script " + script.string(), status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("You were offline for : 2 h\""), std::string::npos) << out;
    std::smatch earned;
    // The matches point into `out`, so `out` must keep its text until the earned sum has been
    // read; it is reassigned for the next run after that.
    ASSERT_TRUE(std::regex_search(out, earned, std::regex("You earned <size=110%>([0-9]+)"))) << out;
    const std::size_t pressed = out.find("pressed HUD/WelcomeBack/Claim");
    ASSERT_NE(pressed, std::string::npos) << out;
    // Searching back from the ad command finds the second wallet line, and back from the press the
    // first. With 500 before and 121 earned, the second must read 621.
    EXPECT_EQ(CashBefore(out, out.find("> ad reward")), CashBefore(out, pressed) + std::stod(earned[1].str())) << out;
    EXPECT_NE(out.find("ads: reward, showing nothing, banner"), std::string::npos) << out;
    EXPECT_NE(out.find("  ad "), std::string::npos) << "listed by help:\n" << out;

    out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --away -1 --seconds 1", status);
    EXPECT_NE(status, 0) << out;
    out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --ads maybe --seconds 1", status);
    EXPECT_NE(status, 0) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Game
