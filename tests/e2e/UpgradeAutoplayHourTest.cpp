// A new game played for an hour by the autoplay, once buying upgrades and once
// not: the levels, seats and staff it buys pay. Long simulated runs: the plain
// suite only.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/scene/RestaurantScene.h"
#include "game/upgrades/LevelledUpgradeRecords.h"
#include "tests/support/Sanitizers.h"

namespace Game {
namespace {

struct UpgradeHour {
    std::int64_t levelsAtStart = 0;
    std::int64_t levelsAtEnd = 0;
    // The lowest cash right after a level was bought.
    double lowestCashAfterPurchase = 1e18;
    int overMaximum = 0;
    // The sum of the wallet's increases per ten minutes.
    std::array<double, 6> earned{};
    // The dining customers served per ten minutes.
    std::array<std::int32_t, 6> served{};
    std::int32_t seatsAtStart = 0, seatsAtEnd = 0;
    std::int32_t diningPackersAtStart = 0, diningPackersAtEnd = 0;
};

UpgradeHour PlayAnHour(bool upgrades) {
    UpgradeHour hour;
    Engine::Testing::TestWorld world;
    world.random().SetSeed(1);
    // The tutorials seen before: the hour measures what bought levels pay, not
    // the tutorials' gifts nor the customer-flow levels the marketing one buys.
    for (const char* key :
         {"SuppliesFTUEFinished", "MechanicFTUEFinished", "MarketingFTUEFinished", "ResearchFTUEFinished", "ManagersFTUEFinished"})
        world.prefs().SetInt(key, 1);
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    world.StepFrame();
    App::AutoPlayer autoplay{true};
    App::RestaurantAutoplay::AddActions(autoplay, true, false, upgrades);
    // A new game: the hour starts once the autoplay has followed the onboarding through.
    for (int frame = 0; frame < 10 * 60 * 60 && world.prefs().GetInt(TutorialKeys::OnBoardFTUEDone, 0) == 0; ++frame) {
        autoplay.BeforeFrame(world);
        world.StepFrame();
    }
    EXPECT_EQ(world.prefs().GetInt(TutorialKeys::OnBoardFTUEDone, 0), 1) << "the onboarding by ten minutes";
    AllSaveDatas& save = SaveDatasManager::Instance()->allSaveDatas;
    hour.levelsAtStart = LevelledUpgradeRecords::TotalLevels(save);
    hour.seatsAtStart = save.seatsSaveData.seatUnlockedCount;
    hour.diningPackersAtStart = save.packingAreaDatas.diningPackingWorkersHiredCount;
    std::int32_t served = save.diningcustomersServed;
    std::int64_t levels = hour.levelsAtStart;
    double cash = EconomyManager::Instance()->CashCount();
    constexpr int Frames = 60 * 60 * 60;
    for (int frame = 0; frame < Frames; ++frame) {
        autoplay.BeforeFrame(world);
        world.StepFrame();
        const double now = EconomyManager::Instance()->CashCount();
        const auto tenMinutes = static_cast<std::size_t>(frame / (Frames / 6));
        if (now > cash) hour.earned[tenMinutes] += now - cash;
        cash = now;
        hour.served[tenMinutes] += save.diningcustomersServed - served;
        served = save.diningcustomersServed;
        const std::int64_t total = LevelledUpgradeRecords::TotalLevels(save);
        if (total > levels) hour.lowestCashAfterPurchase = std::min(hour.lowestCashAfterPurchase, now);
        levels = total;
    }
    hour.levelsAtEnd = levels;
    hour.seatsAtEnd = save.seatsSaveData.seatUnlockedCount;
    hour.diningPackersAtEnd = save.packingAreaDatas.diningPackingWorkersHiredCount;
    for (const UpgradeDatas* record : LevelledUpgradeRecords::Of(save)) hour.overMaximum += record->level > record->maxLevel;
    return hour;
}

TEST(UpgradeAutoplayHour, BoughtLevelsSeatsAndStaffRaiseTheLaterEarningsAboveTheStartAndTheServiceAboveAnHourWithoutThem) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "an hour of simulated play is for the plain suite";
#endif
    const UpgradeHour buying = PlayAnHour(true);
    EXPECT_GE(buying.levelsAtEnd - buying.levelsAtStart, 20);
    EXPECT_EQ(buying.overMaximum, 0);
    EXPECT_GE(buying.lowestCashAfterPurchase, 100.0) << "a purchase left less than the cheapest packaging offer";
    EXPECT_GT(buying.earned[5], buying.earned[0]) << "minutes 50-60 earned " << buying.earned[5];
    EXPECT_GE(buying.seatsAtEnd - buying.seatsAtStart, 2);
    EXPECT_GE(buying.diningPackersAtEnd - buying.diningPackersAtStart, 1);

    const UpgradeHour plain = PlayAnHour(false);
    EXPECT_EQ(plain.levelsAtEnd, plain.levelsAtStart) << "without the action nothing buys levels";
    EXPECT_EQ(plain.seatsAtEnd, plain.seatsAtStart);
    EXPECT_GT(buying.earned[5], plain.earned[5]);
    EXPECT_GT(buying.served[5], plain.served[5]) << "the seats and staff bought let more customers in";
}

}  // namespace
}  // namespace Game
