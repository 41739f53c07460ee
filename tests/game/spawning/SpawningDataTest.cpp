// The scene data's pacing: values that would stall or flood the restaurant.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/TestWorld.h"
#include "game/customers/CustomerSpawner.h"
#include "engine/json/RecordJson.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"

#include <vector>

namespace Game {
namespace {

TEST(SpawningData, TheCustomerFlowKeepsTwoSecondsAtItsTopLevelAndMostKioskOrders) {
    Engine::Testing::TestWorld world;
    const std::optional<AllSaveDatas> state = StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(world));
    ASSERT_TRUE(state.has_value());
    const Marketing& marketing = state->marketing;
    const UpgradeDatas& flow = marketing.customerFlowUpgrade;
    // Worst case for the interval: each flow level takes one step off the base, and a million
    // kiosk orders ask for the largest reduction. A base of 10 with a step of 0.5, 8 levels and a
    // reduction of 2 would leave 10 - 4 - 2 = 4 seconds.
    const float top = static_cast<float>(flow.baseValue) - static_cast<float>(flow.toIncreaseValue) * static_cast<float>(flow.maxLevel) -
                      CustomerSpawner::DecreaseTimeFor(1'000'000);
    EXPECT_GE(top, 2.0f) << "the interval at the top flow level with the largest kiosk-order reduction";
    for (const AdCampaign& campaign : marketing.adCampaigns) {
        EXPECT_GT(campaign.effectPercent, 0.0f) << campaign.campaignName;
        // Both bounds are strict: at 0 percent a campaign would change nothing, and at 100 percent
        // it would take away the whole interval.
        EXPECT_LT(campaign.effectPercent, 100.0f) << campaign.campaignName << " would leave no interval";
        EXPECT_GT(campaign.time, 0.0f) << campaign.campaignName;
    }
    // The other end of the range: no upgrade bought and no kiosk order made yet.
    EXPECT_GT(static_cast<float>(flow.baseValue) - CustomerSpawner::DecreaseTimeFor(0), 0.0f);
}

// These three structs nest as the section is read: seats, then allSeats, then one wait per seat.
// The default of 0 cannot slip through the test, since no eating time is both above 0 and below
// it.
struct SeatWait {
    float maxWaitTimeForCustomerInThisSeat = 0.0f;
    ENGINE_FIELDS(SeatWait, maxWaitTimeForCustomerInThisSeat)
};
struct SeatsWaits {
    std::vector<SeatWait> allSeats;
    ENGINE_FIELDS(SeatsWaits, allSeats)
};
struct CustomersWaits {
    SeatsWaits seats;
    ENGINE_FIELDS(CustomersWaits, seats)
};

// A duration by the upgrade's rule at a level, in single precision.
float DurationAt(const UpgradeDatas& data, std::int32_t level) {
    return static_cast<float>(data.baseValue) - static_cast<float>(data.toIncreaseValue) * static_cast<float>(level);
}

TEST(SpawningData, EveryEatingTimeEndsBeforeTheShortestSeatWaitAndCleanersAlwaysWalk) {
    Engine::Testing::TestWorld world;
    const std::optional<SceneDataFile> file = SceneDataFile::Load(RestaurantScene::SceneFile(world));
    ASSERT_TRUE(file.has_value());
    const std::optional<AllSaveDatas> state = StartingSaveStateLoader::Read(*file);
    ASSERT_TRUE(state.has_value());
    CustomersWaits customers;
    ASSERT_TRUE(file->ReadSection("customers", customers));
    // front() below is undefined on an empty list, so the test has to stop here.
    ASSERT_FALSE(customers.seats.allSeats.empty());
    float shortestWait = customers.seats.allSeats.front().maxWaitTimeForCustomerInThisSeat;
    for (const SeatWait& seat : customers.seats.allSeats) shortestWait = std::min(shortestWait, seat.maxWaitTimeForCustomerInThisSeat);

    // The seated clock runs while the customer eats: an item must be eaten in time at every level.
    const UpgradeDatas& eating = state->customerEatingSpeedData.eatingSpeedUpgradeDatas;
    // The loop includes maxLevel. With a positive step, level 0 gives the longest time and is the
    // one that could outlast a seat, while the top level is the one that could reach 0.
    for (std::int32_t level = 0; level <= eating.maxLevel; ++level) {
        EXPECT_LT(DurationAt(eating, level), shortestWait) << "eating level " << level;
        EXPECT_GT(DurationAt(eating, level), 0.0f) << "eating level " << level;
    }
    // The walk value follows the same falling rule, so too many levels or too large a step would
    // bring it to 0 or below.
    const UpgradeDatas& walk = state->cleanerWorkerDatas.speedUpgradeDatas;
    for (std::int32_t level = 0; level <= walk.maxLevel; ++level) EXPECT_GT(DurationAt(walk, level), 0.0f) << "cleaner level " << level;
}

}  // namespace
}  // namespace Game
