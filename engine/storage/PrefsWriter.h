#pragma once
#include "engine/storage/PrefsBatch.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;

namespace Engine {

// Commits preference changes to their SQLite file on a thread of its own, so
// the main thread never waits for a disk. Changes handed over while a commit
// runs are merged into one next commit. A failed commit keeps its changes
// queued (under any newer ones) and is retried with the next hand-over.
class PrefsWriter {
public:
    // Opens the store file for writing: a connection, or null with the reason.
    using Opener = std::function<sqlite3*(std::string& reason)>;

    // Takes over `db`, an open connection to `file`.
    PrefsWriter(sqlite3* db, std::filesystem::path file, Opener reopen);
    // Waits for a running commit, then stops; changes still queued are not
    // committed (the store flushes first).
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Queues `changes` (left empty) and wakes the writer. Returns the number
    // of this hand-over; it is committed once Committed() reaches it.
    std::uint64_t Submit(PrefsBatch& changes);
    // Blocks until everything handed over has been tried; true when it is all
    // committed.
    bool Wait();

    std::uint64_t Committed() const;
    // Why the last commit failed; empty when it succeeded.
    std::string Problem() const;
    // The file was removed or replaced under the store: the next hand-over
    // must carry every value (with `clear` set) so a new file can be written.
    bool NeedsFullState() const;

    using Entry = decltype(PrefsBatch::entries)::node_type;
    // An entry of a committed batch, handed back so the store's next change
    // reuses its node and buffers instead of allocating; empty when none is left.
    // The key's own entry comes first, as its buffers fit the key's values.
    Entry TakeSpareEntry(std::string_view key);

private:
    static constexpr std::size_t MaxSpareEntries = 64;

    void Loop();
    bool Commit(const PrefsBatch& batch, std::string& reason);
    bool FileIsOurs() const;

    const std::filesystem::path file_;
    const Opener reopen_;
    sqlite3* db_;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    PrefsBatch queued_;
    std::uint64_t submitted_ = 0;
    std::uint64_t committed_ = 0;
    bool requested_ = false;
    bool running_ = false;
    bool stop_ = false;
    bool lost_ = false;
    std::string problem_;
    // Reserved once: keeping entries never allocates.
    std::vector<Entry> spare_;
    std::thread thread_;
};

}  // namespace Engine
