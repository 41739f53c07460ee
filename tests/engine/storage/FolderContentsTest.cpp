/*
 * Checks that emptying a folder deletes what it holds except a list of files to keep, and reports
 * both outcomes. The test builds a small tree, calls RemoveAll and compares the returned lists
 * with what is left on disk.
 */
#include "engine/storage/FolderContents.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/storage/TempFolder.h"

namespace {

class FolderContentsTest : public StorageTests::TempFolder {
protected:
    void Write(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
};

TEST_F(FolderContentsTest, EverythingGoesButTheKeptFilesAndTheFolderItself) {
    const auto folder = root / "persistent";
    Write(folder / "save.json");
    Write(folder / "cache" / "a.png");
    Write(folder / "store" / "prefs.db");
    Write(folder / "store" / "old.txt");
    // gone.db was not created, so keeping it must neither fail the call nor list it as kept.
    const auto removal = Engine::FolderContents::RemoveAll(folder, {folder / "store" / "prefs.db", folder / "gone.db"});
    EXPECT_TRUE(removal.Ok()) << removal.error;
    // cache goes as one entry, while store must stay for prefs.db, so its deleted file is named by
    // relative path.
    EXPECT_EQ(removal.removed, (std::vector<std::string>{"cache", "save.json", "store/old.txt"}));
    EXPECT_EQ(removal.kept, (std::vector<std::string>{"store/prefs.db"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::exists(folder / "store" / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache"));
    EXPECT_FALSE(std::filesystem::exists(folder / "store" / "old.txt"));

    const auto missing = Engine::FolderContents::RemoveAll(root / "nowhere");
    EXPECT_TRUE(missing.Ok());
    EXPECT_TRUE(missing.removed.empty());
}

}  // namespace
