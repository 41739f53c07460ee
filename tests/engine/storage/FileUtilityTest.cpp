/*
 * Runs the file helpers against the real file system, inside the fixture's root folder, and checks
 * both results and kinds of failure. A status converts to true on success, and calls that return
 * data carry it in value beside the status, so a test looks at the status before it relies on the
 * value. Failures that are hard to stage with ordinary files come from Linux device and system
 * files. Name matching is tested alone, without a folder.
 */
#include "engine/storage/FileUtility.h"

#include "tests/engine/storage/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <thread>

namespace {

using Engine::FileError;
using Engine::FileUtility;
namespace fs = std::filesystem;

class FileUtilityTest : public StorageTests::TempFolder {};

TEST_F(FileUtilityTest, WritesIntoNewFoldersAndReadsBack) {
    const auto file = root / "a" / "b" / "lastPatch.json";
    // Neither a nor b exists yet, so the write has to create both folders.
    ASSERT_TRUE(FileUtility::WriteText(file, "\xEF\xBB\xBF{\"caf\xC3\xA9\":1}"));
    auto text = FileUtility::ReadText(file);
    ASSERT_TRUE(text) << text.status.message;
    EXPECT_EQ(text.value, "{\"caf\xC3\xA9\":1}");  // the byte-order mark is dropped
    // The mark is dropped only by ReadText. On disk it is still there: 3 bytes of mark and 11 of
    // text, the é taking two.
    EXPECT_EQ(FileUtility::ReadBytes(file).value.size(), 3u + 11u);

    ASSERT_TRUE(FileUtility::WriteText(file, "x"));  // replaces the whole content
    EXPECT_EQ(FileUtility::ReadText(file).value, "x");
}

TEST_F(FileUtilityTest, MovesDeletesAndEnumeratesByPattern) {
    FileUtility::WriteText(root / "AssetBundles" / "a.meta", "{}");
    FileUtility::WriteText(root / "AssetBundles" / "a.bundle", "A");
    FileUtility::WriteText(root / "AssetBundles" / "deep" / "b.meta", "{}");
    FileUtility::WriteText(root / "Temp" / "c.meta", "{}");

    // Without recursion deep/b.meta is left out, and the pattern leaves out a.bundle.
    auto flat = FileUtility::Enumerate(root / "AssetBundles", "*.meta", false);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat.value, (std::vector<fs::path>{root / "AssetBundles" / "a.meta"}));
    auto deep = FileUtility::Enumerate(root, "*.meta", true);
    // Comparing vectors also compares order, so the listing must come back in this path order,
    // whatever order the file system hands entries out in.
    EXPECT_EQ(deep.value, (std::vector<fs::path>{root / "AssetBundles" / "a.meta", root / "AssetBundles" / "deep" / "b.meta",
                                                 root / "Temp" / "c.meta"}));
    // A missing folder is an error, not an empty listing.
    EXPECT_EQ(FileUtility::Enumerate(root / "missing", "*", true).status.error, FileError::NotFound);

    // A move never replaces an occupied destination.
    auto occupied = FileUtility::MoveFile(root / "AssetBundles" / "a.bundle", root / "Temp" / "c.meta");
    EXPECT_EQ(occupied.error, FileError::AlreadyExists);
    // The refused move must leave the destination's content as it was.
    EXPECT_EQ(FileUtility::ReadText(root / "Temp" / "c.meta").value, "{}");
    // The folder New does not exist before, so the move has to create it.
    ASSERT_TRUE(FileUtility::MoveFile(root / "AssetBundles" / "a.bundle", root / "New" / "a.bundle"));
    EXPECT_FALSE(FileUtility::FileExists(root / "AssetBundles" / "a.bundle"));
    EXPECT_EQ(FileUtility::ReadText(root / "New" / "a.bundle").value, "A");

    EXPECT_TRUE(FileUtility::DeleteFile(root / "New" / "a.bundle"));
    EXPECT_TRUE(FileUtility::DeleteFile(root / "New" / "a.bundle"));  // already gone is fine
    // The folder still holds a.meta and deep/b.meta, so this must delete contents and subfolders
    // too, yet leave its neighbour Temp alone.
    EXPECT_TRUE(FileUtility::DeleteDirectory(root / "AssetBundles"));
    EXPECT_FALSE(FileUtility::DirectoryExists(root / "AssetBundles"));
    EXPECT_TRUE(FileUtility::DirectoryExists(root / "Temp"));
}

TEST_F(FileUtilityTest, FailuresAreReportedByKind) {
    FileUtility::WriteText(root / "plain", "x");
    struct Case {
        const char* name;
        FileError expected;
        Engine::FileStatus status;
    };
    // One byte gives /dev/full something to refuse: the device can be opened, but writes to it
    // fail for lack of space.
    const std::uint8_t byte = 1;
    // The calls run while the table is being filled, and the loop below only compares the statuses
    // they left. The names are there to tell the cases apart in a failure message.
    std::vector<Case> cases = {
        {"read a missing file", FileError::NotFound, FileUtility::ReadBytes(root / "nope").status},
        {"read through a file used as folder", FileError::NotFound, FileUtility::ReadText(root / "plain" / "x").status},
        {"move a missing file", FileError::NotFound, FileUtility::MoveFile(root / "nope", root / "other")},
        {"write to a full device", FileError::DiskFull, FileUtility::WriteBytes("/dev/full", std::span(&byte, 1))},
        {"read a folder", FileError::Other, FileUtility::ReadBytes(root).status},
    };
    // Added only where the file exists, since elsewhere the same write would fail for a different
    // reason or not at all.
    if (fs::exists("/sys/kernel/notes"))  // refused even to the super-user
        cases.push_back({"write a read-only system file", FileError::AccessDenied,
                         FileUtility::WriteText("/sys/kernel/notes", "x")});
    for (const auto& c : cases) {
        EXPECT_EQ(c.status.error, c.expected) << c.name << ": " << c.status.message;
        EXPECT_FALSE(c.status.message.empty()) << c.name;
    }
}

TEST_F(FileUtilityTest, AsyncWriteCompletesOnItsOwnThread) {
    const auto file = root / "async" / "out.bin";
    std::thread::id callbackThread;
    auto done = FileUtility::WriteBytesAsync(file, {1, 2, 3},
                                             [&](const Engine::FileStatus&) { callbackThread = std::this_thread::get_id(); });
    // The limited wait turns a hang into a failure. callbackThread is written by the other thread
    // and read below without a lock, so the test relies on the callback having run before the
    // future becomes ready.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(done.get());
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(FileUtility::ReadBytes(file).value, (std::vector<std::uint8_t>{1, 2, 3}));

    // No callback is given here, so the failure has to arrive through the future alone.
    auto failed = FileUtility::WriteBytesAsync("/dev/full", {1});
    ASSERT_EQ(failed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(failed.get().error, FileError::DiskFull);
}

TEST_F(FileUtilityTest, LastAccessTimeIsTheFilesAccessStamp) {
    const auto file = root / "stamp";
    FileUtility::WriteText(file, "x");
    // The first entry is the access time and the second the modification time. They differ by 250
    // ms, so returning the wrong stamp would give 1700000000000 instead of 1700000000250.
    timespec times[2] = {{1700000000, 250000000}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    auto stamp = FileUtility::LastAccessTime(file);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(stamp.value.time_since_epoch()).count(),
              1700000000250);
    EXPECT_EQ(FileUtility::LastAccessTime(root / "nope").status.error, FileError::NotFound);
}

TEST(FileUtilityPattern, MatchesStarsAndQuestionMarks) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern must cover the whole name, so "a.meta.bak" fails "*.meta" and "Partial 1.log"
    // fails "Log *". A star may stand for nothing, as in ".meta", while a question mark needs
    // exactly one character. "abcbd" against "a*bd" needs a second try: the first b is followed by
    // c, so the star has to take "bc" before "bd" fits.
    const Case cases[] = {
        {"a.meta", "*.meta", true},       {"a.meta.bak", "*.meta", false}, {".meta", "*.meta", true},
        {"Log 12.log", "Log *.log", true}, {"Partial 1.log", "Log *", false}, {"abc", "a?c", true},
        {"ac", "a?c", false},             {"aXbXc", "a*b*c", true},        {"abcbd", "a*bd", true},
        {"", "*", true},                  {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtility::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

}  // namespace
