/*
 * Checks where a world keeps its data and when stored preferences reach the disk. A test world's
 * directories live under its own temporary root, and its preferences are not persistent until a
 * test puts a file store in their place. The second test reopens that file after the pause and
 * quit hooks to see what was written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"

namespace {

TEST(WorldStorage, TestWorldWritesUnderATemporaryRootItRemoves) {
    std::filesystem::path root;
    {
        Engine::Testing::TestWorld world;
        // Copied out, since the check for removal comes after the world is gone.
        root = world.temporaryRoot();
        const auto& paths = world.paths();
        EXPECT_TRUE(std::filesystem::is_directory(root));
        EXPECT_EQ(paths.PersistentDataPath().parent_path(), root);
        EXPECT_TRUE(std::filesystem::exists(paths.DataPath() / "resources" / "Core" / "config.json"));
        EXPECT_FALSE(world.prefs().IsPersistent());
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

// The values stored by the pause and quit hooks of components must be on disk
// when the hooks return: the process may be killed next.
class SavesOnPause : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override { world().prefs().SetInt("paused", paused ? 1 : 0); }
    void OnApplicationQuit() override { world().prefs().SetInt("quit", 1); }
};

TEST(WorldStorage, PauseAndQuitCommitTheFileStore) {
    Engine::Testing::TestWorld world;
    const auto file = world.paths().PersistentDataPath() / "prefs.db";
    world.SetPrefs(Engine::Prefs::OpenFile(file));
    world.CreateGameObject("Hooks").AddComponent<SavesOnPause>();
    world.StepFrame();

    world.SetApplicationPaused(true);
    // Read through a second store opened from the file, so the value must have been written out
    // already; -1 would mean the key is not there.
    EXPECT_EQ(Engine::Prefs::OpenFile(file)->GetInt("paused", -1), 1);
    world.SetApplicationPaused(false);
    world.Quit();
    auto reader = Engine::Prefs::OpenFile(file);
    EXPECT_EQ(reader->GetInt("quit", 0), 1);
    // Resuming ran the pause hook again with false, which replaced the 1.
    EXPECT_EQ(reader->GetInt("paused", -1), 0);
}

}  // namespace
