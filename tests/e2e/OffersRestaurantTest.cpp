// The VIP offer in the real restaurant of a new game, once VIPs come: a tap
// on the seated VIP puts its popup with the countdown on the screen, and the
// autoplay, when videos pay, takes it so that VIPs are served.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "app/SimulatedAdModes.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/OffersAction.h"
#include "app/autoplay/SimulatedAdCloseAction.h"
#include "app/autoplay/VipAction.h"
#include "app/autoplay/WorldMarks.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/Customer.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/support/SimulatedAdsRestaurant.h"

namespace {

Game::Customer* SeatedWaitingVip(Engine::World& world) {
    for (Game::Customer* customer : world.FindObjectsOfType<Game::Customer>())
        if (customer->vipCustomer && customer->canDoTimerCheck && !customer->IsOrderAccepted) return customer;
    return nullptr;
}

// A new game past its tutorials' VIP, with videos that play and pay.
TestSupport::RestaurantWithAds VipsComeWithVideos() {
    TestSupport::RestaurantWithAds world(new Engine::Testing::TestWorld);
    world->random().InitState(3);
    world->prefs().SetInt(Game::TutorialKeys::VIPCustomersFTUEFinished, 1);
    world->prefs().SetInt(Game::FTUEManager::MissionFTUEDone, 1);
    TestSupport::MarkOnboardingDone(world->prefs());
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrame();
    TestSupport::StartFrameworkWithAds(*world, App::SimulatedAdModes::Mode::Reward);
    return world;
}

TEST(OffersRestaurant, ATapOnASeatedVipShowsItsOfferWithTheCountdown) {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    world->random().InitState(3);
    world->prefs().SetInt(Game::TutorialKeys::VIPCustomersFTUEFinished, 1);
    TestSupport::MarkOnboardingDone(world->prefs());
    Game::RestaurantScene::Register(*world);
    world->LoadScene(Game::RestaurantScene::BuildIndex);
    world->StepFrame();
    Game::Customer* vip = nullptr;
    for (int frames = 0; vip == nullptr && frames < 60 * 600; ++frames) {
        world->StepFrame();
        vip = SeatedWaitingVip(*world);
    }
    ASSERT_NE(vip, nullptr) << "a VIP sat down within ten minutes";
    world->Advance(5.0f);
    ASSERT_TRUE(world->GetSystem<Engine::WorldTapDetector>().TapObject(vip->gameObject()));
    world->StepFrame();
    const std::string screen = Engine::ScreenDump::Text(*world);
    EXPECT_NE(screen.find("button HUD/VipCustomerRvPopup/VideoButton"), std::string::npos) << screen;
    EXPECT_NE(screen.find("text HUD/VipCustomerRvPopup/Timer \"02:5"), std::string::npos) << screen;
}

// Each VIP the spawner lets in after the tutorial's is tapped and taken with
// the video, not only the tutorial's free one.
TEST(OffersRestaurant, TheAutoplayTakesASeatedVipsOfferWithItsVideoAndTheVipIsServed) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "a played stretch of the restaurant is for the plain suite";
#endif
    TestSupport::RestaurantWithAds world = VipsComeWithVideos();
    App::AutoPlayer autoplay{true};
    App::RestaurantAutoplay::AddActions(autoplay, true, true, false);
    const Game::AllSaveDatas& save = Game::SaveDatasManager::Instance()->allSaveDatas;
    ASSERT_EQ(save.vipCustomersServed, 0);
    for (int frame = 0; frame < 60 * 60 * 10 && save.vipCustomersServed < 1; ++frame) {
        autoplay.BeforeFrame(*world);
        world->StepFrame();
    }
    EXPECT_GE(save.vipCustomersServed, 1) << "a VIP served within ten minutes";
}

// Only the VIP action, the offers action and the video's close play: the VIP
// is found by the marks the screen lists over it, accepted through the
// video, and the screen is left with no panel, popup or video.
TEST(OffersRestaurant, TheVipActionAcceptsASeatedVipAndLeavesNoPanelOpen) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "a played stretch of the restaurant is for the plain suite";
#endif
    TestSupport::RestaurantWithAds world = VipsComeWithVideos();
    Game::Customer* vip = nullptr;
    for (int frames = 0; vip == nullptr && frames < 60 * 600; ++frames) {
        world->StepFrame();
        vip = SeatedWaitingVip(*world);
    }
    ASSERT_NE(vip, nullptr) << "a VIP sat down within ten minutes";
    EXPECT_EQ(App::WorldMarks::Text(vip->gameObject()), " shows VipMarker PatienceBar");
    const Engine::Ref<Game::Customer> seated(*vip);

    App::AutoPlayer autoplay{true};
    autoplay.Add("simulated ad close", App::SimulatedAdCloseAction{});
    autoplay.Add("offers", App::OffersAction{true});
    autoplay.Add("vip", App::VipAction{true});
    for (int frame = 0; frame < 60 * 60 && seated && !seated->IsOrderAccepted; ++frame) {
        autoplay.BeforeFrame(*world);
        world->StepFrame();
    }
    ASSERT_TRUE(seated);
    EXPECT_TRUE(seated->IsOrderAccepted) << "accepted within a minute";
    EXPECT_EQ(App::WorldMarks::Text(seated->gameObject()).find("VipMarker"), std::string::npos);
    // The popup fades and the video's canvas goes: then nothing is left open.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        autoplay.BeforeFrame(*world);
        world->StepFrame();
    }
    EXPECT_FALSE(App::AutoplayScreen::SimulatedAdShown(*world));
    EXPECT_FALSE(App::AutoplayScreen::OfferPopupShown(*world));
    EXPECT_FALSE(App::VipAction::PanelShown(*world)) << Engine::ScreenDump::Text(*world);
}

}  // namespace
