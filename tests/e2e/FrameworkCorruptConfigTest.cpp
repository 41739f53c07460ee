/*
 * Writes a truncated config.json to a temporary folder, boots the framework from it over the
 * loaded restaurant, and checks that the error is logged while the game goes on. The scene is
 * loaded before the boot, so the game's own objects do not depend on its success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Framework headers are left out on purpose: they bring engine/text's
// namespace Engine::Text, which clashes with the interface class in game headers.
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/core/EconomyManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace {

TEST(FrameworkCorruptConfigTest, ACorruptPackagedConfigurationLeavesTheGamePlaying) {
    const auto resources = Engine::Testing::MakeTemporaryFolder("framework-corrupt");
    // The boot is given the parent folder and looks for Core/config.json beneath it, so the
    // subfolder has to exist before the file is written.
    std::filesystem::create_directories(resources / "Core");
    { std::ofstream(resources / "Core/config.json") << R"({"servicesFacade": {)"; }
    {
        Engine::Testing::TestWorld world;
        TestSupport::MarkOnboardingDone(world.prefs());
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        // Capturing starts after the scene load, so only messages from the boot onwards can
        // satisfy the checks.
        Engine::Testing::LogCapture log;
        Lumora::FrameworkBoot::AfterFirstSceneLoaded(world, resources);
        EXPECT_TRUE(log.Contains("Corrupted config file. Check config.json."));
        EXPECT_FALSE(log.Contains("'Core' initialization finished"));
        world.Advance(2.0f);
        ASSERT_NE(Game::EconomyManager::Instance(), nullptr);
        // Quit is called as on a normal exit, and must cope with a framework that did not finish
        // starting.
        Lumora::FrameworkBoot::Quit(world);
    }
    std::filesystem::remove_all(resources);
}

}  // namespace
