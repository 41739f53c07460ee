/*
 * Checks that only the NotReachable state counts as offline, by setting each reachability state on
 * the world's application info.
 */
#include "game/boot/GeneralManager.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "platform/device/ApplicationInfo.h"

namespace Game {
namespace {

TEST(GeneralManager, TheNetworkCountsThroughCarrierDataOrALocalNetwork) {
    using Reach = Platform::ApplicationInfo::NetworkReachability;
    Engine::Testing::TestWorld world;
    // The same object is changed between cases, so each call has to read the state afresh.
    auto& app = world.GetSystem<Platform::ApplicationInfo>();
    const std::pair<Reach, bool> cases[] = {
        {Reach::NotReachable, false}, {Reach::ViaCarrierDataNetwork, true}, {Reach::ViaLocalAreaNetwork, true}};
    for (const auto& [reach, online] : cases) {
        app.SetInternetReachability(reach);
        EXPECT_EQ(GeneralManager::CheckInternetConnection(world), online);
    }
}

}  // namespace
}  // namespace Game
