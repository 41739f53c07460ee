#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
// Core.h is left out on purpose: its JSON headers bring engine/text's
// namespace Engine::Text, which clashes with the interface class in game headers.
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/core/EconomyManager.h"
#include "game/scene/RestaurantScene.h"

namespace {

std::string RunRunner(const std::string& args) {
    std::string output;
    FILE* pipe = popen((std::string(RESTAURANT_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
    return output;
}

TEST(FrameworkBootTest, TheRunnerStartsTheFrameworkAndStopsItOnQuit) {
    const auto folder = Engine::Testing::MakeTemporaryFolder("framework-boot");
    const std::string output = RunRunner("--data-dir " + folder.string() + " --seconds 1");
    std::filesystem::remove_all(folder);
    const std::vector<std::string> lines = {
        "Will initialize service asynchronously: IActivityService",
        "Initialize service of type 'Lumora.ActivityService'",
        "Will initialize service synchronously: IInputService",
        "Initialize service of type 'Lumora.Input.InputService'",
        "'Core' initialization finished with success.",
        "Deinitializing Core class of type 'Core'",
        "Deinitialize service of type 'Lumora.Input.InputService'",
        "Deinitialize service of type 'Lumora.ActivityService'",
    };
    std::size_t at = 0;
    for (const auto& line : lines) {
        at = output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << output;
    }
}

TEST(FrameworkBootTest, ACorruptPackagedConfigurationLeavesTheGamePlaying) {
    const auto resources = Engine::Testing::MakeTemporaryFolder("framework-corrupt");
    Lumora::Utility::FileUtility::WriteTextFile((resources / "Core/config.json").string(), R"({"servicesFacade": {)",
                                                Lumora::Utility::TargetDirectory::Global);
    {
        Engine::Testing::TestWorld world;
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        Engine::Testing::LogCapture log;
        Lumora::FrameworkBoot::AfterFirstSceneLoaded(world, resources);
        EXPECT_TRUE(log.Contains("Corrupted config file. Check config.json."));
        EXPECT_FALSE(log.Contains("'Core' initialization finished"));
        world.Advance(2.0f);
        ASSERT_NE(Game::EconomyManager::Instance(), nullptr);
        Lumora::FrameworkBoot::Quit(world);
    }
    std::filesystem::remove_all(resources);
}

}  // namespace
