#include "game/upgrades/rv/RvManager.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace Game {
namespace {

TEST(RvManager, RunningOffersAreListedOnceByNameAndUnknownNamesDoNothing) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    RvManager& rv = world.CreateGameObject("Rv").AddComponent<RvManager>();
    ASSERT_EQ(RvManager::Instance(), &rv);
    for (const char* name : {"2xProduction", "2xEarning", "NoMachineBreaking", "2xEarning", "AutoProduction",
                             "UnlimitedSupplies", "UnlimitedSupplies", "Bogus", ""})
        rv.AddActiveIndex(name);
    EXPECT_EQ(rv.activeSideRVsIndexes, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(rv.activePopUpRVsIndexes, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "2xEarningActivate"), 2u);

    rv.RemoveActiveIndex("2xEarning");
    rv.RemoveActiveIndex("2xEarning");
    rv.RemoveActiveIndex("AutoProduction");
    rv.RemoveActiveIndex("Bogus");
    EXPECT_EQ(rv.activeSideRVsIndexes, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(rv.activePopUpRVsIndexes, (std::vector<std::int32_t>{2}));
}

}  // namespace
}  // namespace Game
