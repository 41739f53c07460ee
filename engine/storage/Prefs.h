#pragma once
#include "engine/storage/PrefsBatch.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace Engine {

class PrefsWriter;

// Key-value preference store of ints, floats and strings.
//
// What "saved" means: Set/Delete change the value in memory at once. Save()
// hands every pending change to the store's writer thread and returns at
// once; the writer commits it in one SQLite transaction (WAL, synchronous
// FULL), merging saves that arrive during a commit into the newest. A value
// is saved (durable against a crash or power loss) once its commit has
// completed: Committed() has reached the number Save() returned, or Flush()
// returned true. A failed commit (disk full, lock held, file removed) is
// logged with its cause; its changes stay pending in memory and the next
// Save() retries them. Flush() and the destructor wait for the last commit.
// A process killed at any moment leaves the values of a completed commit,
// never a mix or a broken file.
//
// Opening: a file that SQLite reports as corrupt or as not a database, that
// fails its quick check, or that holds a table of another shape is moved
// aside as "<file>.corrupt-<n>" and a fresh store is used. Any other failure
// (a lock held elsewhere, a full disk, a read-only file or folder, an I/O
// error) never moves the file: a held lock is retried for a while, then the
// values are read without writing, saving is off for this run and the reason
// is logged and kept in SaveProblem().
//
// Main thread only (the writer thread is the store's own business).
class Prefs {
public:
    struct OpenOptions {
        // How long a lock held by another process is waited for.
        std::chrono::milliseconds lockWait{2000};
    };

    // A store that lives in memory only; Save() keeps nothing and succeeds.
    static std::unique_ptr<Prefs> InMemory();
    // A store backed by an SQLite file (created with its folders when missing).
    static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file, OpenOptions options);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A key holding another type reads as the default, as a missing key does.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Takes the text's buffer for the pending change (no second copy).
    void SetString(std::string_view key, std::string&& value);
    void SetString(std::string_view key, const char* value) { SetString(key, std::string_view(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands pending changes to the writer. Returns the number of this save
    // (see Committed()), or 0 when saving is off (in memory: always 0, and
    // nothing is kept).
    std::uint64_t Save();
    // Saves, then waits for the writer: true when everything is committed
    // (always for a store in memory), false when saving is off or the last
    // commit failed.
    bool Flush();
    // The number of the newest save whose commit has completed.
    std::uint64_t Committed() const;

    // Backed by a file that takes saves.
    bool IsPersistent() const { return writer_ != nullptr; }
    // Backed by a file that cannot be written this run (its values were read
    // when it could be read at all).
    bool IsReadOnly() const { return !file_.empty() && writer_ == nullptr; }
    // Why saving is off or why the last commit failed; empty when all is well.
    std::string SaveProblem() const;
    const std::filesystem::path& FilePath() const { return file_; }

    // Rows the file holds that cannot be read as their declared type, as raw
    // bytes by key. They read as missing until set again.
    const std::map<std::string, std::string, std::less<>>& UnreadableEntries() const { return unreadable_; }

private:
    enum class Opened { Ok, Corrupt, Unavailable };
    Prefs() = default;
    Opened OpenForWriting(sqlite3*& db, std::string& reason, std::chrono::milliseconds lockWait);
    bool ReadWithoutWriting(std::string& reason);
    int LoadRows(sqlite3* db, std::string& reason);
    void MoveAside(const std::string& reason);
    void StartWriter(sqlite3* db);
    void Set(std::string_view key, PrefsValue value);
    const PrefsValue* Find(std::string_view key) const;

    std::optional<PrefsValue>& PendingSlot(std::string_view key);

    std::filesystem::path file_;
    std::map<std::string, PrefsValue, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> unreadable_;
    PrefsBatch pending_;
    std::unique_ptr<PrefsWriter> writer_;
    std::string offReason_;  // why saving is off; empty while it is on
};

}  // namespace Engine
