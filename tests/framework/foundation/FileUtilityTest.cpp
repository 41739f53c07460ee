/*
 * Checks the file helpers, which take a relative path and a TargetDirectory and resolve the pair
 * against folders cached in Application. The fixture points those folders into a temporary root
 * before each test and puts default paths back afterwards, since the cached values are shared by
 * the process. The tests cover resolving, reading and writing, the ban on changing streaming
 * assets, and moves onto an occupied path. The rule tests at the end need no folders: they check
 * how file errors map to results and exceptions, how path texts are joined, and MD5 digests.
 */
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/FileUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>

#include "engine/storage/ApplicationPaths.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "framework/modules/foundation/CryptographyUtility.h"

namespace {

namespace fs = std::filesystem;
using Lumora::Utility::FileUtility;
using Lumora::Utility::TargetDirectory;

class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the root is made here; the folders below it appear when a test first writes into
        // them.
        root = Engine::Testing::MakeTemporaryFolder("framework-files");
        Engine::ApplicationPaths paths;
        paths.SetDataPath(root / "data");
        paths.SetPersistentDataPath(root / "persistent");
        paths.SetTemporaryCachePath(root / "cache");
        paths.SetStreamingAssetsPath(root / "streaming");
        // Has to run before a helper resolves a path, because the helpers look the folders up in
        // these cached values.
        Lumora::Host::Application::CacheRuntimeValues(paths);
    }
    void TearDown() override {
        // Put back before the folder goes, so that the next test does not resolve into a removed
        // root.
        Lumora::Host::Application::CacheRuntimeValues(Engine::ApplicationPaths{});
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(FileUtilityTest, RelativePathsResolveAgainstTheirFolder) {
    // A Global path is returned as it is.
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("/abs/x", TargetDirectory::Global), "/abs/x");
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("a/b", TargetDirectory::DataPath), (root / "data/a/b").string());
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("a", TargetDirectory::PersistentDataPath), (root / "persistent/a").string());
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("a", TargetDirectory::Cache), (root / "cache/a").string());
    EXPECT_EQ(FileUtility::GetGlobalPathToFile("a", TargetDirectory::StreamingAssets), (root / "streaming/a").string());
    // A value that names no known folder throws instead of falling back to one of them.
    EXPECT_THROW(FileUtility::GetGlobalPathToFile("a", static_cast<TargetDirectory>(9)), std::out_of_range);
}

TEST_F(FileUtilityTest, ReadsAndWrites) {
    // A missing file gives an empty optional, not an exception, even if its parent folder is
    // missing too.
    EXPECT_FALSE(FileUtility::ReadTextFile("missing.txt", TargetDirectory::PersistentDataPath).has_value());
    EXPECT_FALSE(FileUtility::ReadBinaryFile("missing/deeper.bin", TargetDirectory::PersistentDataPath).has_value());
    // Writing creates the missing parent folders.
    ASSERT_TRUE(FileUtility::WriteTextFile("one/two/three.txt", "first", TargetDirectory::PersistentDataPath));
    // The second text is shorter on purpose: if the file were not cut to length, "new" over
    // "first" would read back as "newst".
    ASSERT_TRUE(FileUtility::WriteTextFile("one/two/three.txt", "new", TargetDirectory::PersistentDataPath));
    EXPECT_EQ(FileUtility::ReadTextFile("one/two/three.txt", TargetDirectory::PersistentDataPath), "new");
    EXPECT_TRUE(FileUtility::DirectoryExists("one/two", TargetDirectory::PersistentDataPath));

    // The callback may come later, so the promise makes the test wait for it. The wait also keeps
    // written alive for the lambda, which holds it by reference.
    std::promise<bool> written;
    FileUtility::WriteTextFileAsync("async/file.txt", "later", TargetDirectory::Cache,
                                    [&](bool ok) { written.set_value(ok); });
    EXPECT_TRUE(written.get_future().get());
    EXPECT_EQ(FileUtility::ReadTextFile("async/file.txt", TargetDirectory::Cache), "later");

    // The folder goes with all it holds, here the nested "two/three.txt".
    EXPECT_TRUE(FileUtility::DeleteDirectory("one", TargetDirectory::PersistentDataPath));
    EXPECT_FALSE(FileUtility::FileExists("one/two/three.txt", TargetDirectory::PersistentDataPath));
}

TEST_F(FileUtilityTest, StreamingAssetsAreReadOnly) {
    // Written through a Global path, because the StreamingAssets target refuses writes.
    ASSERT_TRUE(FileUtility::WriteTextFile((root / "streaming/packaged.txt").string(), "kept", TargetDirectory::Global));
    // The capture starts after the set-up write, so it counts the refusals alone.
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(FileUtility::WriteTextFile("new.txt", "x", TargetDirectory::StreamingAssets));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "You can't write to Streaming assets in runtime!"), 1u);
    EXPECT_FALSE(FileUtility::DeleteFile("packaged.txt", TargetDirectory::StreamingAssets));
    EXPECT_FALSE(FileUtility::MoveFile("packaged.txt", "moved.txt", TargetDirectory::StreamingAssets));
    // Writing has a message of its own; deleting and moving share this one, hence two.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "You can't modify Streaming Assets in runtime!"), 2u);
    EXPECT_FALSE(FileUtility::FileExists("new.txt", TargetDirectory::StreamingAssets));
    EXPECT_EQ(FileUtility::ReadTextFile("packaged.txt", TargetDirectory::StreamingAssets), "kept");
}

TEST_F(FileUtilityTest, MoveNeverReplacesAFile) {
    ASSERT_TRUE(FileUtility::WriteTextFile("a.txt", "a", TargetDirectory::PersistentDataPath));
    ASSERT_TRUE(FileUtility::WriteTextFile("b.txt", "b", TargetDirectory::PersistentDataPath));
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(FileUtility::MoveFile("a.txt", "b.txt", TargetDirectory::PersistentDataPath));
    EXPECT_TRUE(log.Contains("Cannot move file to the occupied path."));
    // A refused move leaves both files as they were: the source is still there and the target
    // keeps its text.
    EXPECT_EQ(FileUtility::ReadTextFile("a.txt", TargetDirectory::PersistentDataPath), "a");
    EXPECT_EQ(FileUtility::ReadTextFile("b.txt", TargetDirectory::PersistentDataPath), "b");

    // A missing source is reported as false, not as an exception.
    EXPECT_FALSE(FileUtility::MoveFile("none.txt", "c.txt", TargetDirectory::PersistentDataPath));
    // Moving creates the missing target folder, as writing does.
    EXPECT_TRUE(FileUtility::MoveFile("a.txt", "sub/c.txt", TargetDirectory::PersistentDataPath));
    EXPECT_EQ(FileUtility::ReadTextFile("sub/c.txt", TargetDirectory::PersistentDataPath), "a");
}

TEST(FileUtilityRules, ExpectedFailuresAreSwallowedAndTheRestReachTheCaller) {
    using Engine::FileError;
    // These errors count as expected, and so does None; the caller sees them as a plain result.
    for (FileError error : {FileError::None, FileError::NotFound, FileError::AccessDenied, FileError::Sharing,
                            FileError::OutOfMemory, FileError::DiskFull})
        EXPECT_TRUE(FileUtility::Swallow({error, "x"})) << Engine::FileErrorName(error);
    // An error outside that list becomes an exception, so it cannot pass unnoticed.
    EXPECT_THROW(FileUtility::Swallow({FileError::Other, "x"}), Lumora::Utility::IOException);
    // The result is 0x80070000 with the error code in the low 16 bits: disk full is 0x70, which
    // gives 0x80070070. The reverse keeps the low bits, so 0x80070027 gives 0x27.
    EXPECT_EQ(FileUtility::HResultOf(FileError::DiskFull), 0x80070070u);
    EXPECT_EQ(FileUtility::GetHResultFromErrorCode(0x70), 0x80070070u);
    EXPECT_EQ(FileUtility::GetErrorCodeFromHresult(0x80070027u), 0x27u);
}

TEST(FileUtilityRules, PathTexts) {
    // A slash at the end of a part is not doubled, and an empty part is left out rather than
    // giving "a//c".
    EXPECT_EQ(FileUtility::CombinePath({"a/", "b", "c"}), "a/b/c");
    EXPECT_EQ(FileUtility::CombinePath({"a", "", "c"}), "a/c");
    EXPECT_EQ(FileUtility::CombinePath({}), "");
    EXPECT_EQ(FileUtility::FixPathFileProtocol("/sdcard/x"), "file:///sdcard/x");
    EXPECT_EQ(FileUtility::FixPathFileProtocol("https://host/x"), "https://host/x");
}

TEST(CryptographyUtilityTest, DigestsAreLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(Lumora::Utility::CryptographyUtility::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The digest is taken over the three bytes 68 C3 A9, not over two characters.
    EXPECT_EQ(Lumora::Utility::CryptographyUtility::MD5("h\xC3\xA9"), "33fcd01258e6ba07ef405dc9e721f3a7");
}

}  // namespace
