/*
 * Exercises the key-value store from the merging of pending changes up to processes killed while
 * they save. The file tests share a fixture that gives each its own folder and collects logged
 * errors. Several of them save in one scope, let the store close there and reopen the file to see
 * what lasted. The last one forks children, kills them during threaded saves and holds the
 * reopened store against the commits they had reported.
 */
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsBatch.h"
#include "engine/testing/TemporaryFolder.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = Engine::Testing::MakeTemporaryFolder("prefs-test");
        file = dir / "nested" / "prefs.db";
        // The console switch is shared by the whole process, so its state is remembered here and
        // put back in TearDown for the tests that follow.
        consoleWasOn = Engine::Log::ConsoleEnabled();
        Engine::Log::SetConsoleEnabled(false);
        // The callback writes to errors through this. The subscription is declared after that
        // vector, so it is destroyed before it.
        errorsSubscription = Engine::Log::Subscribe([this](const Engine::LogMessage& m) {
            if (m.type == Engine::LogType::Error) errors.push_back(m.message);
        });
    }
    void TearDown() override {
        Engine::Log::SetConsoleEnabled(consoleWasOn);
        fs::remove_all(dir);
    }

    // Gives the bytes unchanged; a file that cannot be opened reads as an empty string.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteAll(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> errors;
    Engine::LogSubscription errorsSubscription;
    bool consoleWasOn = true;
};

// A key changed in both batches keeps the newer value; the node left over
// carries the older one and is handed back only while there is reserved room.
TEST(PrefsBatch, AbsorbKeepsTheNewerValueAndHandsBackLeftOverNodes) {
    // Both texts are too long for the buffer inside a std::string, so each owns heap memory, which
    // is what makes a left-over node worth handing back.
    const std::string older = "an older text, long enough to own a buffer";
    const std::string newer = "a newer text, long enough to own a buffer";
    for (const std::size_t room : {std::size_t{0}, std::size_t{1}}) {
        Engine::PrefsBatch queued, changes;
        queued.entries.emplace("kept", Engine::PrefsValue{std::int32_t{1}});
        queued.entries.emplace("twice", Engine::PrefsValue{older});
        changes.entries.emplace("twice", Engine::PrefsValue{newer});
        // An entry without a value stands for a deletion. It has to survive the merge as an entry,
        // or the key would stay in the store.
        changes.entries.emplace("deleted", std::nullopt);
        std::vector<Engine::PrefsBatch::Node> leftovers;
        leftovers.reserve(room);
        // The key twice clashes and leaves one node over. With room 0 that node is dropped and the
        // vector stays empty; with room 1 it is handed back, so the size equals room in both
        // passes.
        queued.Absorb(changes, &leftovers);
        EXPECT_TRUE(changes.Empty());
        ASSERT_EQ(queued.entries.size(), 3u);
        EXPECT_EQ(std::get<std::string>(*queued.entries.at("twice")), newer);
        EXPECT_EQ(std::get<std::int32_t>(*queued.entries.at("kept")), 1);
        EXPECT_FALSE(queued.entries.at("deleted").has_value());
        ASSERT_EQ(leftovers.size(), room);
        if (room > 0) {
            EXPECT_EQ(leftovers[0].key(), "twice");
            EXPECT_EQ(std::get<std::string>(*leftovers[0].mapped()), older);
        }
    }
}

TEST(Prefs, TypedValuesDefaultsAndDeletesInMemory) {
    auto prefs = Engine::Prefs::InMemory();
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_EQ(prefs->GetInt("sound", 7), 7);
    prefs->SetInt("sound", 1);
    prefs->SetFloat("volume", 0.25f);
    prefs->SetString("RestaurantName", "Blue Bistro");
    EXPECT_EQ(prefs->GetInt("sound"), 1);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs->GetString("RestaurantName"), "Blue Bistro");
    // A key of another type reads as the default.
    EXPECT_EQ(prefs->GetInt("volume", -1), -1);
    EXPECT_EQ(prefs->GetString("sound", "none"), "none");
    prefs->SetString("sound", "loud");  // a set replaces the type too
    EXPECT_EQ(prefs->GetInt("sound", -1), -1);
    EXPECT_EQ(prefs->GetString("sound"), "loud");

    prefs->DeleteKey("sound");
    EXPECT_FALSE(prefs->HasKey("sound"));
    EXPECT_TRUE(prefs->HasKey("volume"));
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("volume"));
    // Save numbers start at 1, so 0 says that no save was queued. Flush still succeeds, because
    // nothing is waiting to be written.
    EXPECT_EQ(prefs->Save(), 0u);
    EXPECT_TRUE(prefs->Flush());
    EXPECT_EQ(prefs->SaveProblem(), "");
}

TEST_F(PrefsFile, SavedValuesReopenExactly) {
    const std::string big(64 * 1024, 'x');
    static constexpr char kBinary[] = "a\0b'\"; DROP TABLE prefs; --";
    // The explicit length keeps the zero byte inside the text, where a plain C string would end
    // after the first letter; the - 1 drops the terminator. Used as key and as value, it shows
    // that neither is cut short nor read as SQL.
    const std::string binary(kBinary, sizeof kBinary - 1);
    {
        auto prefs = Engine::Prefs::OpenFile(file);
        ASSERT_TRUE(prefs->IsPersistent());
        prefs->SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs->SetFloat("negZero", -0.0f);
        // SQLite turns a NaN stored as a real number into NULL, so this value comes back just if
        // the store saves it in another way or allows for that.
        prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs->SetFloat("inf", -std::numeric_limits<float>::infinity());
        prefs->SetString("GameSave", big);
        prefs->SetString(binary, binary);
        prefs->SetString("gone", "soon");
        ASSERT_TRUE(prefs->Flush());
        // gone is already committed, so this has to remove a saved row and not merely cancel a
        // pending change.
        prefs->DeleteKey("gone");
        ASSERT_TRUE(prefs->Flush());
    }
    {
        auto prefs = Engine::Prefs::OpenFile(file);
        EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(prefs->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
        // -0.0f equals 0.0f in a comparison, so the bits are compared: the sign bit alone is
        // 0x80000000. The default of 1.0f would give a missing key away.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs->GetFloat("negZero", 1.0f)), 0x80000000u);
        EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 1.0f)));
        EXPECT_EQ(prefs->GetFloat("inf"), -std::numeric_limits<float>::infinity());
        EXPECT_EQ(prefs->GetString("GameSave"), big);
        EXPECT_EQ(prefs->GetString(binary), binary);
        EXPECT_FALSE(prefs->HasKey("gone"));
        // The order within one save counts: the deletion must take the old keys but not the one
        // set after it.
        prefs->DeleteAll();
        prefs->SetInt("after", 3);
    }  // destruction saves
    auto prefs = Engine::Prefs::OpenFile(file);
    EXPECT_FALSE(prefs->HasKey("GameSave"));
    EXPECT_EQ(prefs->GetInt("after"), 3);
    EXPECT_TRUE(errors.empty());
}

// Later changes reuse the entries of committed saves, whatever key and type
// those held: every key must still reopen with its own last value.
TEST_F(PrefsFile, ChangesAfterCommittedSavesKeepTheirOwnKeysAndTypes) {
    {
        auto prefs = Engine::Prefs::OpenFile(file);
        prefs->SetString("storage", std::string(300, 's'));
        prefs->SetInt("count", 5);
        prefs->SetFloat("speed", 1.5f);
        ASSERT_TRUE(prefs->Flush());
        // Other keys and types, a shorter text over a longer one, a delete.
        prefs->SetString("count", std::string_view("five"));
        // count turns from int to string and storage from string to int, so an entry reused with
        // its old type or key would show up on reopening.
        prefs->SetInt("storage", 9);
        prefs->SetString("new", std::string_view("fresh"));
        ASSERT_TRUE(prefs->Flush());
        // Two sets of one key fall into the same save, and the later must win.
        prefs->SetString("new", std::string_view("again"));
        prefs->SetString("new", std::string_view("last"));
        prefs->DeleteKey("speed");
        // The new text is shorter than the saved one: a reused buffer that kept its old length
        // would read sixe.
        prefs->SetString("count", std::string_view("six"));
        ASSERT_TRUE(prefs->Flush());
    }
    auto prefs = Engine::Prefs::OpenFile(file);
    EXPECT_EQ(prefs->GetInt("storage", -1), 9);
    EXPECT_EQ(prefs->GetString("count"), "six");
    EXPECT_EQ(prefs->GetString("new"), "last");
    EXPECT_FALSE(prefs->HasKey("speed"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsFile, UnreadableStoreIsMovedAsideReportedAndReplaced) {
    // Database files made with plain SQLite: one whose table has another shape,
    // one with a damaged page behind a sound header.
    auto made = [&](const char* sql, bool damage) {
        fs::create_directories(dir);
        auto path = dir / "made.db";
        fs::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::string bytes = ReadAll(path);
        // Overwrites bytes 4104 to 4359, inside the second 4096-byte page. The first page, with
        // the file header and the table definition, stays sound, so the file still looks like a
        // proper store at first.
        if (damage) bytes.replace(4096 + 8, 256, std::string(256, '\xee'));
        return bytes;
    };
    const std::string otherShape = made("CREATE TABLE prefs(x); INSERT INTO prefs VALUES(1);", false);
    // 400 rows of 128 hex characters make over 51200 bytes, so the table fills many pages and the
    // second one is in use.
    const std::string damaged = made(
        "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400) "
        "INSERT INTO prefs SELECT 'k'||i, 2, hex(randomblob(64)) FROM n;",
        true);
    struct Case {
        const char* name;
        std::string bytes;
        bool earlierCorruptCopy;
    };
    // The seed is fixed and the generator's output is set by the C++ standard, so the noise is the
    // same on each run.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (auto& c : noise) c = static_cast<char>(random());
    // The signature is 15 characters and a zero byte, hence the length 16; with 4080 filler bytes
    // it makes 4096. The file passes a look at its first bytes and fails at the rest of its
    // header.
    std::string header = std::string("SQLite format 3", 16) + std::string(4080, '\x7f');
    const Case cases[] = {
        {"random bytes", noise, false},
        {"damaged pages behind a database header", header, false},
        {"table of another shape", otherShape, false},
        {"damaged page", damaged, false},
        {"second corruption keeps the first copy", noise, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's store along with its moved copies, which would otherwise
        // shift the number the next copy gets.
        fs::remove_all(file.parent_path());
        WriteAll(file, c.bytes);
        if (c.earlierCorruptCopy) WriteAll(fs::path(file.string() + ".corrupt-1"), "older");
        // When .corrupt-1 is taken, the new copy must get the next number, so that an earlier copy
        // is not overwritten.
        const auto moved = fs::path(file.string() + (c.earlierCorruptCopy ? ".corrupt-2" : ".corrupt-1"));
        errors.clear();
        {
            auto prefs = Engine::Prefs::OpenFile(file);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("moved it aside"), std::string::npos) << errors[0];
            // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
            EXPECT_TRUE(ReadAll(moved) == c.bytes) << "the moved file is not the original";
            EXPECT_TRUE(prefs->IsPersistent());
            EXPECT_FALSE(prefs->HasKey("GameSave"));
            prefs->SetString("GameSave", "fresh");
            ASSERT_TRUE(prefs->Flush());
        }
        auto reopened = Engine::Prefs::OpenFile(file);
        EXPECT_EQ(reopened->GetString("GameSave"), "fresh");
        // Still the one error from the first opening: the replacement is a sound store and must
        // reopen without a report.
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(PrefsFile, EmptyFileIsAFreshStoreNotACorruptOne) {
    // SQLite takes a file of zero bytes for an empty database, so there is nothing to move aside.
    WriteAll(file, "");
    auto prefs = Engine::Prefs::OpenFile(file);
    EXPECT_TRUE(prefs->IsPersistent());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}

// The saved text of index i: its index, then a body that depends on it, so a
// torn write would show as a mismatch.
std::string SaveText(std::int64_t index) {
    std::string text = std::to_string(index) + ":";
    text.append(8 * 1024, static_cast<char>('a' + index % 26));
    return text;
}

// A child saves as fast as it can through the writer thread and reports each
// index whose commit has completed; it is killed at a random moment.
TEST_F(PrefsFile, KillDuringThreadedSavesKeepsEveryCompletedCommit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "hundreds of forked writers are too slow under the sanitizers";
#endif
    // A kill leaves the page cache as it was, so a memory-backed folder tests
    // the same thing without waiting for a disk (the sync itself is SQLite's).
    fs::path memoryFolder;
    if (fs::is_directory("/dev/shm")) {
        // The process id keeps test runs at the same time out of each other's folder.
        memoryFolder = fs::path("/dev/shm") / ("prefs-kill-" + std::to_string(getpid()));
        fs::create_directories(memoryFolder);
    }
    // Hides the fixture's file of the same name, which is used just when there is no memory-backed
    // folder.
    const fs::path file = memoryFolder.empty() ? this->file : memoryFolder / "prefs.db";
    // TearDown does not know the memory folder. A destructor removes it even when a failed ASSERT
    // returns early.
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            if (!folder.empty()) fs::remove_all(folder);
        }
    } cleanup{memoryFolder};
    std::mt19937 random(20260101);
    constexpr int kKills = 200;
    for (int round = 0; round < kKills; ++round) {
        constexpr std::int64_t kRange = std::int64_t{1} << 31;  // saves a child can make
        // Each round has its own block of 2^31 indexes: round 0 starts at 0, round 1 at
        // 2147483648. A saved text thus tells its round, and i - first still fits the 32-bit int
        // it is stored in.
        const std::int64_t first = std::int64_t{round} * kRange;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            // Opened after the fork, because fork copies just the calling thread and a writer
            // thread started earlier would be missing in the child.
            auto prefs = Engine::Prefs::OpenFile(file);
            std::uint64_t reported = 0;
            for (std::int64_t i = first;; ++i) {
                prefs->SetString("GameSave", SaveText(i));
                prefs->SetInt("index", static_cast<std::int32_t>(i - first));
                // Save number n (from 1) carries index first + n - 1.
                if (prefs->Save() == 0) _exit(3);
                std::this_thread::yield();  // leave the writer thread room, as a frame loop would
                // Several commits may complete between two looks, and then the newest is reported
                // alone: going from 2 to 5 writes first + 4. That index vouches for the earlier
                // saves too.
                const std::uint64_t committed = prefs->Committed();
                if (committed > reported) {
                    reported = committed;
                    const std::int64_t index = first + static_cast<std::int64_t>(committed) - 1;
                    // Pipe writes this small are atomic, so a kill cannot leave half an index for
                    // the parent to read.
                    if (write(pipeFds[1], &index, sizeof index) != sizeof index) _exit(4);
                }
            }
        }
        // Without this the draining loop below would not see the end of the pipe after the child
        // is dead.
        close(pipeFds[1]);
        // Kill after a random number of completed commits, at a random moment after.
        const int acknowledged = 1 + static_cast<int>(random() % 3);
        std::int64_t lastCommitted = -1;
        // Waits for 1 to 3 reports, so the kill falls after a known commit. If the child ends
        // early, read returns 0 and the test fails instead of hanging.
        for (int k = 0; k < acknowledged; ++k) ASSERT_EQ(read(pipeFds[0], &lastCommitted, sizeof lastCommitted), 8);
        // A random delay of up to a few hundred microseconds, spent computing
        // so the moment does not depend on the scheduler.
        volatile std::uint64_t sink = 0;
        for (auto spin = random() % 400000; spin > 0; --spin) sink = sink + spin;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports written before the kill may still be in the pipe. They are promises as well, so
        // the last of them becomes the index that the store must reach.
        for (std::int64_t more = 0; read(pipeFds[0], &more, sizeof more) == sizeof more;) lastCommitted = more;
        close(pipeFds[0]);
        // The child's loop has no normal end, so an exit means that Save returned 0 (code 3) or
        // the pipe write failed (code 4).
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);

        errors.clear();
        // Closed at the end of the round, before the next fork, so that the next child does not
        // inherit an open store.
        auto prefs = Engine::Prefs::OpenFile(file);
        ASSERT_TRUE(errors.empty()) << errors.front();
        const std::string value = prefs->GetString("GameSave");
        const std::int64_t index = std::stoll(value.substr(0, value.find(':')));
        ASSERT_EQ(value, SaveText(index)) << "round " << round;
        // A higher index is fine, since a commit can complete before the child gets to report it.
        // A lower one means that a reported commit is gone.
        ASSERT_GE(index, lastCommitted) << "a completed commit was lost in round " << round;
        ASSERT_LT(index, first + kRange);
        // Both keys were set before the same Save and must land in one transaction: in round 1 a
        // text with index 2147483650 requires the int 2.
        ASSERT_EQ(prefs->GetInt("index"), index - first) << "keys of one save were committed apart";
    }
}

}  // namespace
