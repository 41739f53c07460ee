// The VIP offer in the real restaurant of a new game, once VIPs come: a tap
// on the seated VIP puts its popup with the countdown on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/WorldTapDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "game/customers/Customer.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace {

Game::Customer* SeatedWaitingVip(Engine::World& world) {
    for (Game::Customer* customer : world.FindObjectsOfType<Game::Customer>())
        if (customer->vipCustomer && customer->canDoTimerCheck && !customer->IsOrderAccepted) return customer;
    return nullptr;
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

}  // namespace
