/*
 * Follows one bundle file through load, name lookup, refused reload, unload and load again. Loads
 * advance as the world steps frames, and the registry keeps a loaded name until Unload frees it.
 * The same file is therefore requested four times, with the outcome depending on what is
 * registered at that moment.
 */
#include "engine/media/AssetBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/media/AssetBundleLoadOperation.h"
#include "engine/media/AssetBundleRegistry.h"
#include "engine/storage/FileUtility.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetBundleTest, LoadsOverFramesOnceByNameUntilUnloaded) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    const fs::path file = world.temporaryRoot() / "creatives.bundle";
    ASSERT_TRUE(Engine::FileUtility::WriteText(file, R"({"name":"creatives","assetNames":["icon"]})").Ok());
    ASSERT_TRUE(Engine::FileUtility::WriteText(world.temporaryRoot() / "junk.bundle", "not a bundle").Ok());

    auto first = Engine::AssetBundle::LoadFromFileAsync(world, file);
    std::vector<float> progress;
    while (!first->isDone()) {
        // Progress is read after each step, so the last reading comes from the frame that finished
        // the load and is 1.
        world.StepFrame();
        progress.push_back(first->progress());
    }
    EXPECT_EQ(progress.size(), static_cast<std::size_t>(Engine::AssetBundleRegistry::LoadFrames));
    EXPECT_FLOAT_EQ(progress.front(), 0.25f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    ASSERT_NE(first->assetBundle(), nullptr);
    EXPECT_TRUE(first->assetBundle()->Contains("icon"));
    auto& registry = world.GetSystem<Engine::AssetBundleRegistry>();
    EXPECT_EQ(registry.Find("creatives"), first->assetBundle());

    auto second = Engine::AssetBundle::LoadFromFileAsync(world, file);
    auto junk = Engine::AssetBundle::LoadFromFileAsync(world, world.temporaryRoot() / "junk.bundle");
    auto abandoned = Engine::AssetBundle::LoadFromFileAsync(world, file);
    abandoned->Abandon();
    world.StepFrames(Engine::AssetBundleRegistry::LoadFrames);
    // A refused load still finishes; callers must test assetBundle() for null and not rely on
    // isDone() alone.
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(second->assetBundle(), nullptr) << "a loaded name gives none";
    EXPECT_EQ(junk->assetBundle(), nullptr);
    EXPECT_EQ(abandoned->assetBundle(), nullptr);

    // The operation still hands out the bundle after Unload, while the registry no longer finds
    // it, which frees the name for the next load.
    first->assetBundle()->Unload(true);
    EXPECT_TRUE(first->assetBundle()->UnloadedAllObjects());
    EXPECT_EQ(registry.Find("creatives"), nullptr);
    auto again = Engine::AssetBundle::LoadFromFileAsync(world, file);
    world.StepFrames(Engine::AssetBundleRegistry::LoadFrames);
    EXPECT_NE(again->assetBundle(), nullptr);
}

}  // namespace
