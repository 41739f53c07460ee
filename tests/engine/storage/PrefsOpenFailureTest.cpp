// Opening or saving fails for reasons that are not damage: the store file
// must stay where it is, its values must load, the failure must be reported,
// and once the cause is gone the next launch saves again with every value.
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs `check` in a forked child (with mounts of its own when root) and
// returns what it reported: empty when every expectation held.
std::string InChild(const std::function<std::string()>& check) {
    // The child has its own copy of memory, so its findings have to come back as text through this
    // pipe.
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        // A separate mount namespace makes root's mounts end with the child. Marking the whole
        // tree private keeps them from spreading back to the parent, as shared mounts would.
        if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0) mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        std::string failures;
        try {
            failures = check();
        } catch (const std::exception& e) {
            // An exception must not leave the child's branch: it would unwind into the forked copy
            // of the test runner, which would carry on as a second run.
            failures = std::string("threw: ") + e.what();
        }
        // _exit skips the exit handlers and stream buffers copied from the parent, so output the
        // parent has buffered is not printed twice. A report that cannot be written becomes exit
        // code 2.
        if (!failures.empty() && write(fds[1], failures.data(), failures.size()) < 0) _exit(2);
        _exit(0);
    }
    // With the parent's write end still open, the read loop below would wait for an end of file
    // that could not come.
    close(fds[1]);
    std::string report;
    char buffer[512];
    // Read to the end before waiting: a report larger than the pipe holds would block the child in
    // write while the parent sat in waitpid.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Added even to an empty report, so a crash or a lost report cannot pass for success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child ended abnormally)";
    return report;
}

// What a child reports when, as root, it may not mount (a restricted container).
constexpr const char* kCannotMount = "cannot mount";

// Collects failed expectations inside a child.
struct Checks {
    // A gtest expectation would be recorded in the child's memory and lost at its exit, so
    // failures are gathered as text for InChild to send. Empty means that no check has failed.
    std::string failures;
    void That(bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    }
};

// The tests share a small healthy store, one way to break it per test, and a common sequence that
// opens it broken, undoes the cause and opens it again. Folder and file paths are made anew for
// each test.
class PrefsOpenFailure : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }

    // A healthy store holding two values, closed.
    void MakeStore() {
        // Tests call this once per loop pass, so what the last pass left must go first. A leftover
        // -wal file does not belong to the new database, and a leftover .corrupt-1 would look like
        // a store moved aside now. Removing a file that is not there is no error.
        for (const char* suffix : {"", "-wal", "-shm", ".corrupt-1"}) fs::remove(file.string() + suffix);
        auto prefs = Engine::Prefs::OpenFile(file);
        prefs->SetString("GameSave", "the player's progress");
        prefs->SetInt("sound", 1);
        ASSERT_TRUE(prefs->Flush());
    }

    // The store opened while `cause` holds: not moved aside, values read,
    // saving reported as failing; then, the cause gone, a new launch saves.
    void ExpectKeptReadAndReported(Checks& c, const std::function<void()>& undo, bool failsAtOpen) {
        // failsAtOpen tells the two kinds of cause apart. A lock or a read-only file shows up
        // while opening, so the store must report it at once; a full disk or a size limit shows up
        // when a write needs room, so there just the failed Flush is checked.
        Engine::Testing::LogCapture log;
        {
            // The short wait keeps the locked case quick, since the lock is held for the whole
            // scope.
            auto prefs = Engine::Prefs::OpenFile(file, {.lockWait = std::chrono::milliseconds(50)});
            c.That(!fs::exists(file.string() + ".corrupt-1"), "the store was moved aside");
            c.That(prefs->GetString("GameSave") == "the player's progress", "the values did not load");
            c.That(prefs->GetInt("sound") == 1, "the int did not load");
            if (failsAtOpen) {
                c.That(prefs->IsReadOnly(), "not reported as read-only");
                c.That(prefs->SaveProblem().find("saving is off") != std::string::npos,
                       "problem not reported: '" + prefs->SaveProblem() + "'");
                c.That(log.CountContaining(Engine::LogType::Error, "saving is off") == 1, "open failure not logged");
            }
            // 204800 bytes are far more than the small store has room for, so the save needs new
            // space and a full disk or a size limit must refuse it.
            prefs->SetString("GameSave", std::string(200 * 1024, 'n'));
            c.That(!prefs->Flush(), "a save that cannot be written was reported as committed");
            c.That(!prefs->SaveProblem().empty(), "the failed save has no cause");
        }
        // Checked again after the scope, because closing the store is another chance for it to
        // touch the file.
        c.That(!fs::exists(file.string() + ".corrupt-1"), "the store was moved aside at close");
        undo();
        {
            auto prefs = Engine::Prefs::OpenFile(file);
            c.That(prefs->IsPersistent(), "saving is still off after the cause went away: " + prefs->SaveProblem());
            // The large text was set in the session that could not save and is gone with it. The
            // value from MakeStore is therefore the right one here.
            c.That(prefs->GetString("GameSave") == "the player's progress", "the values were lost");
            prefs->SetString("GameSave", "later progress");
            c.That(prefs->Flush(), "the next launch could not save: " + prefs->SaveProblem());
        }
        // A third opening reads from the file, so it shows that the save was committed and not
        // just held in memory by the second.
        auto prefs = Engine::Prefs::OpenFile(file);
        c.That(prefs->GetString("GameSave") == "later progress", "the next launch's save did not last");
        c.That(prefs->GetInt("sound") == 1, "a value was lost on the way");
    }

    fs::path dir = Engine::Testing::MakeTemporaryFolder("prefs-open");
    // Built from dir, so it has to be declared after it: members are initialised in order of
    // declaration.
    fs::path file = dir / "store" / "prefs.db";
};

TEST_F(PrefsOpenFailure, LockHeldByAnotherConnectionInExclusiveMode) {
    MakeStore();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode the connection keeps its file lock after a transaction ends, so
    // other connections stay shut out for as long as holder is open.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Checks c;
    ExpectKeptReadAndReported(c, [&] {
        // COMMIT alone would not free the file in this locking mode; closing the connection does.
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }, true);
    EXPECT_EQ(c.failures, "");
}

TEST_F(PrefsOpenFailure, ReadOnlyFileAndReadOnlyFolder) {
    // The folder matters as well as the file, since SQLite creates its journal files beside the
    // database.
    for (bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "read-only folder" : "read-only file");
        MakeStore();
        const std::string report = InChild([&] {
            const fs::path target = wholeFolder ? file.parent_path() : file;
            // Root ignores permissions; a read-only bind mount binds it too.
            std::function<void()> undo;
            if (geteuid() == 0) {
                // Two calls are needed: Linux ignores the read-only flag when a bind mount is made
                // and applies it on a remount.
                if (mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                    mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                    return std::string(kCannotMount);
                undo = [target] { umount(target.c_str()); };
            } else {
                // Removes the write bits and leaves the others, so the file can still be read and
                // the folder still entered.
                fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
                // Permissions outlive the child, unlike its mounts. The owner needs write access
                // back for the later openings here, for the next MakeStore and for TearDown to
                // delete the folder.
                undo = [target] { fs::permissions(target, fs::perms::owner_write, fs::perm_options::add); };
            }
            Checks c;
            ExpectKeptReadAndReported(c, undo, true);
            return c.failures;
        });
        // The skip returns from the whole test, so the read-only folder is not tried either.
        if (report == kCannotMount) GTEST_SKIP() << "root without the right to mount";
        EXPECT_EQ(report, "");
    }
}

TEST_F(PrefsOpenFailure, FileSizeLimitAtOpenAndDuringPlay) {
    for (bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "limit at open" : "limit during play");
        MakeStore();
        // Taken while the store is closed. The limit applies to each file by itself, so at this
        // size the database cannot grow and the 200 KiB text does not fit into a journal file
        // either.
        const auto size = fs::file_size(file);
        const std::string report = InChild([&] {
            // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it
            // lets the write fail with an error that the store can report.
            signal(SIGXFSZ, SIG_IGN);
            rlimit original{};
            getrlimit(RLIMIT_FSIZE, &original);
            auto limit = [&] {
                rlimit tight = original;
                // The soft limit alone is lowered. The hard limit stays, so undo can raise the
                // soft one again without being root.
                tight.rlim_cur = static_cast<rlim_t>(size);
                setrlimit(RLIMIT_FSIZE, &tight);
            };
            auto undo = [&] { setrlimit(RLIMIT_FSIZE, &original); };
            Checks c;
            if (atOpen) {
                limit();
                // Opening and reading must work under the limit, hence false: the trouble is
                // expected at the first save.
                ExpectKeptReadAndReported(c, undo, false);
                return c.failures;
            }
            // Open fine, then every commit fails until the limit goes: the
            // values stay pending, and the next save after it commits them.
            Engine::Testing::LogCapture log;
            {
                auto prefs = Engine::Prefs::OpenFile(file);
                c.That(prefs->IsPersistent(), "did not open");
                limit();
                prefs->SetString("GameSave", std::string(200 * 1024, 'p'));
                c.That(!prefs->Flush(), "a refused commit was reported as saved");
                c.That(!prefs->SaveProblem().empty(), "no cause given");
                // One failed commit gives one error. The count is taken before the second Flush,
                // so it says nothing about what a retry logs.
                c.That(log.CountContaining(Engine::LogType::Error, "saving to") == 1, "the failed commit was not logged");
                // Nothing was set since the refused commit, so this Flush has work just because
                // the change is still pending.
                c.That(!prefs->Flush(), "the retry cannot succeed yet");
                undo();
                c.That(prefs->Flush(), "the retry after the limit went did not commit: " + prefs->SaveProblem());
                // A commit that succeeds must also clear the cause left by the failed ones.
                c.That(prefs->SaveProblem().empty(), "the problem stayed reported");
            }
            auto reopened = Engine::Prefs::OpenFile(file);
            c.That(reopened->GetString("GameSave") == std::string(200 * 1024, 'p'), "the retried save is not there");
            c.That(reopened->GetInt("sound") == 1, "an older value was lost");
            return c.failures;
        });
        EXPECT_EQ(report, "");
    }
}

TEST_F(PrefsOpenFailure, FullDisk) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tiny filesystem needs root";
    const std::string report = InChild([&] {
        // The mount point has to exist first, and the store is made after the mount so that it
        // lies on the tiny filesystem. A store made earlier would be hidden beneath it.
        fs::create_directories(file.parent_path());
        if (mount("tmpfs", file.parent_path().c_str(), "tmpfs", 0, "size=256k") != 0)
            return std::string(kCannotMount);
        MakeStore();
        const fs::path filler = file.parent_path() / "filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'f');
            // Flushing after each block sends it to the file at once, so the loop stops at the
            // first block the filesystem refuses. The small store was written before, so its
            // values are complete on the full disk.
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {}
        }
        Checks c;
        // Deleting the filler is the undo: it gives back the space that the next launch needs for
        // its save.
        ExpectKeptReadAndReported(c, [&] { fs::remove(filler); }, false);
        // The stores opened above are closed by now; an open file would keep the filesystem busy
        // and the unmount would fail.
        umount(file.parent_path().c_str());
        return c.failures;
    });
    if (report == kCannotMount) GTEST_SKIP() << "root without the right to mount";
    EXPECT_EQ(report, "");
}

TEST_F(PrefsOpenFailure, StoreFileRemovedDuringPlayIsWrittenAnewWithEveryValue) {
    MakeStore();
    Engine::Testing::LogCapture log;
    {
        auto prefs = Engine::Prefs::OpenFile(file);
        // On Linux an open file can lose its name and still accept writes. A commit could
        // therefore seem to succeed and vanish at close, so the store has to notice that its file
        // is gone.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
        prefs->SetString("GameSave", "after the removal");
        // The first Flush reports the removal and the second writes the new file, so the caller
        // hears of the loss before saving works again.
        EXPECT_FALSE(prefs->Flush()) << "a save into a removed file was reported as committed";
        EXPECT_NE(prefs->SaveProblem().find("removed"), std::string::npos) << prefs->SaveProblem();
        EXPECT_TRUE(prefs->Flush()) << prefs->SaveProblem();
    }
    auto prefs = Engine::Prefs::OpenFile(file);
    EXPECT_EQ(prefs->GetString("GameSave"), "after the removal");
    // sound was not changed in this session, so it is back just because the new file got the whole
    // set of values and not the pending change alone.
    EXPECT_EQ(prefs->GetInt("sound"), 1);
}

TEST_F(PrefsOpenFailure, UnusableFolderPlaysInMemoryAndTouchesNothing) {
    std::ofstream(dir / "a-file") << "x";
    Engine::Testing::LogCapture log;
    // a-file is a regular file, so no folder can be made at that path and no database opened below
    // it.
    auto prefs = Engine::Prefs::OpenFile(dir / "a-file" / "prefs.db");
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_NE(prefs->SaveProblem().find("saving is off"), std::string::npos);
    prefs->SetInt("sound", 1);
    EXPECT_EQ(prefs->GetInt("sound"), 1);
    // Values can be set and read, yet Flush must say that they are not on disk. A store from
    // InMemory differs: it has nothing to write to and its Flush succeeds.
    EXPECT_FALSE(prefs->Flush());
    // The failed Flush must not log the message a second time.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "saving is off"), 1u);
}

TEST_F(PrefsOpenFailure, WrongTypeRowsAreKeptAsRawBytes) {
    MakeStore();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // GameSave was saved as a string and gets a number; sound was saved as an int and gets
        // text. Both rows remain valid SQLite, so the store must cope with single bad values in a
        // sound database.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 1234 WHERE key = 'GameSave';"
                                   "UPDATE prefs SET value = 'loud' WHERE key = 'sound';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    Engine::Testing::LogCapture log;
    auto prefs = Engine::Prefs::OpenFile(file);
    EXPECT_FALSE(prefs->HasKey("GameSave"));
    EXPECT_FALSE(prefs->HasKey("sound"));
    ASSERT_EQ(prefs->UnreadableEntries().size(), 2u);
    // The stored number comes back as its text, so nothing is lost for whoever looks into the
    // entry.
    EXPECT_EQ(prefs->UnreadableEntries().at("GameSave"), "1234");
    EXPECT_EQ(prefs->UnreadableEntries().at("sound"), "loud");
    // A new value takes the key over, so the old raw entry must go; otherwise the key would be
    // both readable and unreadable.
    prefs->SetString("GameSave", "new");
    EXPECT_EQ(prefs->UnreadableEntries().count("GameSave"), 0u);
}

}  // namespace
