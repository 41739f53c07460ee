// The autoplay's floor purchase on the real restaurant.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "app/autoplay/CustomizeAction.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "engine/storage/Prefs.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/customization/CustomizationManager.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

class CustomizeAutoplay : public ::testing::Test {
protected:
    void SetUp() override {
        // The feature tutorials seen before: out-of-reach campaigns would hold the marketing one for good,
        // and one coming up by chance (a VIP, a sleeper, a manager's run) would hold the autoplay meanwhile.
        for (const char* key : {"MarketingFTUEFinished", "ResearchFTUEFinished", "ManagersFTUEFinished",
                                "VIPCustomersFTUEFinished", "SleepingWorkerFTUE", "AutoProductionFinished"})
            world->prefs().SetInt(key, 1);
        // No upgrade purchases either: the floor waits for the cash they would spend.
        App::RestaurantAutoplay::AddActions(autoplay, false, false, false);
        customization = CustomizationManager::Instance();
        wallet = EconomyManager::Instance();
        ASSERT_NE(customization, nullptr);
        ASSERT_NE(wallet, nullptr);
        // Campaigns out of reach keep the marketing action from spending the cash.
        for (AdCampaign& campaign : SaveDatasManager::Instance()->allSaveDatas.marketing.adCampaigns) campaign.cashCost = 1e9;
    }
    void frame() {
        autoplay.BeforeFrame(*world);
        world->StepFrame();
    }
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) frame();
    }
    const CustomizationAreasData& area() const { return customization->customizationData.customizationAreasDatas[0]; }

    std::unique_ptr<Engine::Testing::TestWorld> world = TestSupport::LaunchRestaurant();
    App::AutoPlayer autoplay{true};
    CustomizationManager* customization = nullptr;
    EconomyManager* wallet = nullptr;
};

TEST_F(CustomizeAutoplay, WithCashForTenTimesTheCheapestLockedFloorItIsBoughtThroughThePanelEveryFiveMinutes) {
    // 500 is the cheapest cash floor: 4999 is not enough.
    wallet->SetCashCount(4999.0);
    play(3.0f);
    EXPECT_EQ(area().appliedFloor, 0);

    wallet->SetCashCount(5000.0);
    play(290.0f);  // the next look comes five minutes after the first
    EXPECT_EQ(area().appliedFloor, 0);
    // Research and manager hires may have spent some of it meanwhile.
    wallet->SetCashCount(5000.0);
    play(10.0f);
    EXPECT_EQ(area().appliedFloor, 1);
    EXPECT_EQ(area().unlockedFloors[1], 1);
    EXPECT_FALSE(customization->button->gameObject().activeInHierarchy());
    EXPECT_FALSE(customization->floorPurchaseUi[0]->gameObject().activeInHierarchy()) << "the panel is closed again";
}

TEST_F(CustomizeAutoplay, AClosePressThatDidNotCloseThePanelIsMadeAgain) {
    wallet->SetCashCount(20000.0);
    // The first look comes within five minutes.
    for (int i = 0; i < 310 * 60 && area().appliedFloor == 0; ++i) frame();
    ASSERT_EQ(area().appliedFloor, 1);
    // A finger already down on the panel (another of the player's taps) when
    // the close comes: the interface follows the first finger only.
    auto* panel = Engine::ScreenDump::Find(*world, App::CustomizeAction::PanelId)->GetComponent<Engine::RectTransform>();
    ASSERT_NE(panel, nullptr);
    const auto corners = world->GetSystem<Engine::EventSystem>().ScreenCorners(*panel);
    ASSERT_TRUE(corners.has_value());
    const Engine::Vector2 low{((*corners)[0].x + (*corners)[2].x) * 0.5f, (*corners)[0].y * 0.1f + (*corners)[2].y * 0.9f};
    constexpr int Finger = 5;
    Engine::Input& input = world->GetSystem<Engine::Input>();
    input.InjectTouchDown(Finger, low);
    play(1.0f);
    ASSERT_TRUE(App::CustomizeAction::PanelOpen(*world)) << "the close press reached the panel";
    input.InjectTouchUp(Finger, low);
    play(2.0f);
    EXPECT_FALSE(App::CustomizeAction::PanelOpen(*world)) << "left open, it holds the order pop-ups back";
    EXPECT_FALSE(customization->floorPurchaseUi[0]->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace Game
