// The autoplay's floor purchase on the real restaurant.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/storage/Prefs.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/customization/CustomizationManager.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

TEST(CustomizeAutoplay, WithCashForTenTimesTheCheapestLockedFloorItIsBoughtThroughThePanelEveryFiveMinutes) {
    auto world = TestSupport::LaunchRestaurant();
    // The feature tutorials seen before: out-of-reach campaigns would hold the marketing one for good,
    // and one coming up by chance (a VIP, a sleeper, a manager's run) would hold the autoplay meanwhile.
    for (const char* key : {"MarketingFTUEFinished", "ResearchFTUEFinished", "ManagersFTUEFinished", "VIPCustomersFTUEFinished",
                            "SleepingWorkerFTUE", "AutoProductionFinished"})
        world->prefs().SetInt(key, 1);
    App::AutoPlayer autoplay(true);
    // No upgrade purchases either: the floor waits for the cash they would spend.
    App::RestaurantAutoplay::AddActions(autoplay, false, false, false);
    auto play = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            autoplay.BeforeFrame(*world);
            world->StepFrame();
        }
    };
    CustomizationManager* customization = CustomizationManager::Instance();
    EconomyManager* wallet = EconomyManager::Instance();
    ASSERT_NE(customization, nullptr);
    ASSERT_NE(wallet, nullptr);
    // Campaigns out of reach keep the marketing action from spending the cash.
    for (AdCampaign& campaign : SaveDatasManager::Instance()->allSaveDatas.marketing.adCampaigns) campaign.cashCost = 1e9;
    // 500 is the cheapest cash floor: 4999 is not enough.
    wallet->SetCashCount(4999.0);
    play(3.0f);
    EXPECT_EQ(customization->customizationData.customizationAreasDatas[0].appliedFloor, 0);

    wallet->SetCashCount(5000.0);
    play(290.0f);  // the next look comes five minutes after the first
    EXPECT_EQ(customization->customizationData.customizationAreasDatas[0].appliedFloor, 0);
    // Research and manager hires may have spent some of it meanwhile.
    wallet->SetCashCount(5000.0);
    play(10.0f);
    const CustomizationAreasData& area = customization->customizationData.customizationAreasDatas[0];
    EXPECT_EQ(area.appliedFloor, 1);
    EXPECT_EQ(area.unlockedFloors[1], 1);
    EXPECT_FALSE(customization->button->gameObject().activeInHierarchy());
    EXPECT_FALSE(customization->floorPurchaseUi[0]->gameObject().activeInHierarchy()) << "the panel is closed again";
}

}  // namespace
}  // namespace Game
