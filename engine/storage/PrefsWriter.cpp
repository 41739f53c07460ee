/*
 * Commits batches of preference changes to an SQLite table on a background thread. Submit merges
 * changes into a queue under the mutex and wakes Loop, which takes the whole queue, runs Commit
 * with the mutex released, then records the outcome for Wait, Committed and Problem. From
 * construction until the join, only the writer thread touches the connection and the stored file
 * identity, so they need no lock; the queue, counters, flags and spare nodes are shared and do.
 */
#include "engine/storage/PrefsWriter.h"

#include "engine/log/Log.h"
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Engine {
namespace {

// A path can come to name another file, so the device and inode are compared instead. On failure
// the outputs keep their old values.
bool Identify(const std::filesystem::path& file, std::uint64_t& device, std::uint64_t& inode) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    device = static_cast<std::uint64_t>(info.st_dev);
    inode = static_cast<std::uint64_t>(info.st_ino);
    return true;
}

}  // namespace

PrefsWriter::PrefsWriter(sqlite3* db, std::filesystem::path file, Opener reopen)
    : file_(std::move(file)), reopen_(std::move(reopen)), db_(db) {
    Identify(file_, device_, inode_);
    spare_.reserve(MaxSpareEntries);
    // Started last, because Loop uses the members set up above.
    thread_ = std::thread([this] { Loop(); });
}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (db_) sqlite3_close_v2(db_);
}

std::uint64_t PrefsWriter::Submit(PrefsBatch& changes) {
    std::uint64_t number;
    {
        std::lock_guard lock(mutex_);
        queued_.Absorb(changes, &spare_);
        number = ++submitted_;
        requested_ = true;
    }
    wake_.notify_one();
    return number;
}

bool PrefsWriter::Wait() {
    std::unique_lock lock(mutex_);
    // Both flags are needed: Loop clears requested_ before the commit starts, and running_ covers
    // the commit itself.
    idle_.wait(lock, [&] { return !requested_ && !running_; });
    return problem_.empty() && queued_.Empty();
}

std::uint64_t PrefsWriter::Committed() const {
    std::lock_guard lock(mutex_);
    return committed_;
}

std::string PrefsWriter::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

PrefsWriter::Entry PrefsWriter::TakeSpareEntry(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return {};
    auto taken = std::find_if(spare_.begin(), spare_.end(), [key](Entry& entry) { return entry.key() == key; });
    if (taken == spare_.end()) taken = std::prev(spare_.end());
    Entry entry = std::move(*taken);
    // Fills the gap with the last entry, so nothing is shifted; the test avoids moving an entry
    // onto itself.
    if (taken != std::prev(spare_.end())) *taken = std::move(spare_.back());
    spare_.pop_back();
    return entry;
}

bool PrefsWriter::NeedsFullState() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

void PrefsWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return requested_ || stop_; });
        // Testing requested_ rather than stop_ gives a save submitted just before destruction its
        // one attempt.
        if (!requested_) return;  // stopping with nothing asked
        requested_ = false;
        PrefsBatch batch;
        batch.Absorb(queued_);
        // If saves 4 and 5 arrive while 3 commits, the next pass takes both with through = 5, and
        // committed_ goes from 3 straight to 5.
        const std::uint64_t through = submitted_;
        running_ = true;
        lock.unlock();

        std::string reason;
        const bool ok = batch.Empty() || Commit(batch, reason);

        lock.lock();
        running_ = false;
        if (ok) {
            committed_ = through;
            problem_.clear();
            while (!batch.entries.empty() && spare_.size() < MaxSpareEntries)
                spare_.push_back(batch.entries.extract(batch.entries.begin()));
        } else {
            // Keep the failed changes under whatever arrived meanwhile.
            batch.Absorb(queued_);
            // requested_ is not set here, so a full disk causes no retry loop; the merged batch
            // waits for the next Submit.
            std::swap(queued_, batch);
            problem_ = reason;
            Log::Error("Prefs: saving to " + file_.string() + " failed (" + reason +
                       "); the changes stay pending and the next save retries");
        }
        if (!requested_) idle_.notify_all();
    }
}

bool PrefsWriter::FileIsOurs() const {
    std::uint64_t device = 0, inode = 0;
    return Identify(file_, device, inode) && device == device_ && inode == inode_;
}

bool PrefsWriter::Commit(const PrefsBatch& batch, std::string& reason) {
    if (db_ && !FileIsOurs()) {
        // SQLite would go on writing to the removed file, and nothing would survive.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        // Loop released the mutex before calling Commit; if it were still held, this lock would
        // deadlock.
        std::lock_guard lock(mutex_);
        lost_ = true;
    }
    if (!db_) {
        // Only a batch with clear set describes the whole store by itself. Writing a partial one
        // to a new file would lose every value not in it.
        if (!batch.clear) {
            reason = "the store file was removed or replaced; waiting for the full state to write a new one";
            return false;
        }
        db_ = reopen_(reason);
        if (!db_) return false;
        Identify(file_, device_, inode_);
        std::lock_guard lock(mutex_);
        lost_ = false;
    }
    // IMMEDIATE takes the write lock up front, so a lock held elsewhere fails here, before any row
    // is touched.
    if (SqliteStatement::Run(db_, "BEGIN IMMEDIATE", reason) != SQLITE_OK) return false;
    bool ok = true;
    if (batch.clear) ok = SqliteStatement::Run(db_, "DELETE FROM prefs", reason) == SQLITE_OK;
    if (ok) {
        SqliteStatement upsert(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
        SqliteStatement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        ok = upsert.Ok() && remove.Ok();
        for (auto it = batch.entries.begin(); ok && it != batch.entries.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* s = value ? upsert.get() : remove.get();
            // SQLite refuses new bindings on a stepped statement until it is reset.
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                if (const auto* i = std::get_if<std::int32_t>(&*value)) {
                    sqlite3_bind_int(s, 2, PrefsStoredType::Int);
                    sqlite3_bind_int(s, 3, *i);
                } else if (const auto* f = std::get_if<float>(&*value)) {
                    sqlite3_bind_int(s, 2, PrefsStoredType::Float);
                    sqlite3_bind_double(s, 3, static_cast<double>(*f));
                } else {
                    const auto& text = std::get<std::string>(*value);
                    sqlite3_bind_int(s, 2, PrefsStoredType::String);
                    // Bound with its length, so zero bytes inside the text survive. SQLITE_STATIC
                    // makes no copy, which holds because the batch stays unchanged through the
                    // step.
                    sqlite3_bind_blob64(s, 3, text.data(), text.size(), SQLITE_STATIC);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
        if (!ok) reason = SqliteStatement::ErrorOf(db_);
    }
    if (ok) ok = SqliteStatement::Run(db_, "COMMIT", reason) == SQLITE_OK;
    if (!ok) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The
        // rollback's own error goes to a separate string to keep the first cause in reason.
        std::string ignored;
        SqliteStatement::Run(db_, "ROLLBACK", ignored);
    }
    return ok;
}

}  // namespace Engine
