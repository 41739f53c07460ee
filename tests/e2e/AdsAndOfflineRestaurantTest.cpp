// Ads and offline earnings in the real restaurant, from boot, and through the runner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/storage/Prefs.h"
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
#include "tests/support/FloatingMessages.h"

namespace Game {
namespace {

// The restaurant of a player who closed it three hours ago.
void LaunchThreeHoursLater(Engine::Testing::TestWorld& world) {
    world.prefs().SetString("AppCloseTime", Engine::TextFormat::FormatRoundTrip(world.clock().Now()));
    world.fakeClock().AdvanceSeconds(3 * 3600.0);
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
    Engine::Subscription started = Lumora::Orvex::InitializationStartEvent.Subscribe([&] { ++starts; });
    BootScene::Register(world);
    RestaurantScene::Register(world);
    world.LoadScene(BootScene::BuildIndex);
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
    play(1.0f);
    EXPECT_FALSE(manager.PanelOpen());
    EXPECT_EQ(wallet.CashCount(), cash + reward);
}

}  // namespace
}  // namespace Game
