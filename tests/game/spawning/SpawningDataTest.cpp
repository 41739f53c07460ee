// The scene data's pacing: values that would stall or flood the restaurant.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/TestWorld.h"
#include "game/customers/CustomerSpawner.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/StartingSaveStateLoader.h"

namespace Game {
namespace {

TEST(SpawningData, TheCustomerFlowKeepsTwoSecondsAtItsTopLevelAndMostKioskOrders) {
    Engine::Testing::TestWorld world;
    const std::optional<AllSaveDatas> state = StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(world));
    ASSERT_TRUE(state.has_value());
    const Marketing& marketing = state->marketing;
    const UpgradeDatas& flow = marketing.customerFlowUpgrade;
    const float top = static_cast<float>(flow.baseValue) - static_cast<float>(flow.toIncreaseValue) * static_cast<float>(flow.maxLevel) -
                      CustomerSpawner::DecreaseTimeFor(1'000'000);
    EXPECT_GE(top, 2.0f) << "the interval at the top flow level with the largest kiosk-order reduction";
    for (const AdCampaign& campaign : marketing.adCampaigns) {
        EXPECT_GT(campaign.effectPercent, 0.0f) << campaign.campaignName;
        EXPECT_LT(campaign.effectPercent, 100.0f) << campaign.campaignName << " would leave no interval";
        EXPECT_GT(campaign.time, 0.0f) << campaign.campaignName;
    }
    EXPECT_GT(static_cast<float>(flow.baseValue) - CustomerSpawner::DecreaseTimeFor(0), 0.0f);
}

}  // namespace
}  // namespace Game
