#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/ftue/FTUEManager.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

// No later tutorial exists yet: the onboarding's end stands for all of them.
TEST(FTUEManager, TheOnboardingsEndMarksAllTutorialsDoneOnlyOnceTheOnboardingIsDone) {
    {
        Engine::Testing::TestWorld world;
        auto& ftue = world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
        ftue.EndOnboardingFTUE();  // no save state: the onboarding did not finish
        EXPECT_FALSE(world.prefs().HasKey(FTUEManager::AllFTUEDone));
    }
    {
        // A returning player from before the flag existed gets it at the next start.
        Engine::Testing::TestWorld world;
        world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
        auto& ftue = world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
        ftue.RunOnboardingStandIn();
        EXPECT_EQ(world.prefs().GetInt(FTUEManager::AllFTUEDone), 1);
    }
    auto world = TestSupport::LaunchRestaurant();
    EXPECT_EQ(world->prefs().GetInt(FTUEManager::OnBoardFTUEDone), 1);
    EXPECT_EQ(world->prefs().GetInt(FTUEManager::AllFTUEDone), 1);
}

}  // namespace
}  // namespace Game
