/*
 * Keeps all settings in memory and passes changes on in batches to a writer for an SQLite file.
 * Opening loads the rows into values_, after which the getters never touch the database. Each
 * change goes into values_ at once and, for a file store, into pending_, where a later change to
 * the same key replaces the earlier one until Save submits the batch. An empty file_ marks a store
 * in memory, and a file_ without a writer_ means saving is off; the saving methods branch on these
 * two.
 */
#include "engine/storage/Prefs.h"

#include "engine/log/Log.h"
#include "engine/storage/PrefsWriter.h"
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool IsCorruption(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsLock(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A path as an SQLite URI file name: everything but plain characters escaped.
std::string UriPath(const std::filesystem::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for UTF-8 text. A space,
    // 0x20, becomes %20, and a '?' becomes %3F, which keeps it from starting the URI's query part.
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

int OpenConnection(const char* name, int flags, sqlite3*& db, std::string& reason) {
    const int rc = sqlite3_open_v2(name, &db, flags, nullptr);
    if (db) sqlite3_extended_result_codes(db, 1);
    if (rc == SQLITE_OK) return rc;
    // SQLite usually returns a handle even when opening fails. The message and code live in it, so
    // both are read before it is closed, and callers then find db null.
    reason = SqliteStatement::ErrorOf(db);
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_close_v2(db);
    db = nullptr;
    return code;
}

// Sets up a connection for writing: WAL, synchronous FULL, the table.
int PrepareForWriting(sqlite3* db, std::string& reason) {
    std::string mode;
    int rc = SqliteStatement::Run(db, "PRAGMA journal_mode=WAL", reason,
                                  [&](sqlite3_stmt* s) { mode = SqliteStatement::ColumnText(s, 0); });
    if (rc != SQLITE_OK) return rc;
    if (mode != "wal") {
        reason = "journal mode " + mode + " instead of wal";
        return SQLITE_CANTOPEN;
    }
    rc = SqliteStatement::Run(db, "PRAGMA synchronous=FULL", reason);
    if (rc != SQLITE_OK) return rc;
    // The value column has no declared type, so SQLite keeps each value in the class it was stored
    // with, and it may be NULL, which is how a NaN comes back.
    return SqliteStatement::Run(
        db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", reason);
}

}  // namespace

std::unique_ptr<Prefs> Prefs::InMemory() { return std::unique_ptr<Prefs>(new Prefs()); }

std::unique_ptr<Prefs> Prefs::OpenFile(const std::filesystem::path& file) { return OpenFile(file, OpenOptions{}); }

std::unique_ptr<Prefs> Prefs::OpenFile(const std::filesystem::path& file, OpenOptions options) {
    std::unique_ptr<Prefs> prefs(new Prefs());
    prefs->file_ = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    std::string reason;
    Opened opened = prefs->OpenForWriting(db, reason, options.lockWait);
    if (opened == Opened::Corrupt) {
        // One more try follows the move; if the move worked, it finds no file and creates a new
        // one.
        prefs->MoveAside(reason);
        opened = prefs->OpenForWriting(db, reason, options.lockWait);
        if (opened == Opened::Corrupt) {
            // Still there: it could not be moved. Leave it alone and play without it.
            prefs->offReason_ = reason;
            Log::Error("Prefs: the damaged store " + file.string() + " stays where it is; saving is off this run");
            return prefs;
        }
    }
    if (opened == Opened::Ok) {
        // The connection passes from here to the writer; OpenForWriting leaves it open only on Ok.
        prefs->StartWriter(db);
        return prefs;
    }
    // The file may be perfectly healthy: never move it, never overwrite it.
    prefs->offReason_ = reason;
    std::string readReason;
    if (prefs->ReadWithoutWriting(readReason)) {
        Log::Error("Prefs: cannot write the store " + file.string() + " (" + reason +
                   "); its values were read, and saving is off this run");
    } else {
        Log::Error("Prefs: cannot open the store " + file.string() + " (" + reason + ") nor read it (" + readReason +
                   "); the file is left as it is and saving is off this run");
    }
    return prefs;
}

Prefs::~Prefs() {
    Flush();
    writer_.reset();
}

// Opens, checks, loads and prepares the store, starting over from nothing on each round. On Ok, db
// is open and the rows are loaded; otherwise db is null and both maps are empty. A lock is retried
// until the deadline, and at least one attempt is made even with a zero wait.
Prefs::Opened Prefs::OpenForWriting(sqlite3*& db, std::string& reason, std::chrono::milliseconds lockWait) {
    const auto deadline = SteadyClock::now() + lockWait;
    for (;;) {
        values_.clear();
        unreadable_.clear();
        bool corrupt = false;
        int rc = OpenConnection(file_.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, reason);
        if (rc == SQLITE_OK) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            // One wait for a lock lasts at most 2 s, and a timeout of 0 or less would turn waiting
            // off. With 5000 ms left this gives 2000, and with -3 it gives 1.
            sqlite3_busy_timeout(db, static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, 2000)));
            // SQLite may open a file it cannot write as read-only despite the flags and still
            // report success.
            if (sqlite3_db_readonly(db, "main") == 1) {
                reason = "the store file is read-only";
                rc = SQLITE_READONLY;
            }
        }
        // Checks that only read come first, so a file moved aside is kept as it was found.
        if (rc == SQLITE_OK) {
            // Damage shows up as rows of text while the statement itself can succeed, so a flag
            // carries the finding out of the callback.
            rc = SqliteStatement::Run(db, "PRAGMA quick_check", reason, [&](sqlite3_stmt* s) {
                if (SqliteStatement::ColumnText(s, 0) != "ok") {
                    corrupt = true;
                    reason = "integrity check: " + SqliteStatement::ColumnText(s, 0);
                }
            });
        }
        if (rc == SQLITE_OK && !corrupt) rc = LoadRows(db, reason);
        if (rc == SQLITE_ERROR && !reason.empty() && reason.find("no such column") != std::string::npos)
            corrupt = true;  // a table of another shape: not a store of ours
        if (rc == SQLITE_OK && !corrupt) rc = PrepareForWriting(db, reason);
        if (rc == SQLITE_OK && !corrupt) return Opened::Ok;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        values_.clear();
        unreadable_.clear();
        if (corrupt || IsCorruption(rc)) return Opened::Corrupt;
        if (IsLock(rc) && SteadyClock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        return Opened::Unavailable;
    }
}

// Fills values_ without a writer, for a store that cannot be written. A plain read-only connection
// comes first because it also sees the write-ahead log.
bool Prefs::ReadWithoutWriting(std::string& reason) {
    sqlite3* db = nullptr;
    int rc = OpenConnection(file_.c_str(), SQLITE_OPEN_READONLY, db, reason);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 200);
        rc = LoadRows(db, reason);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return true;
    }
    // Without a writable folder or past a held lock SQLite cannot share the
    // file; reading it as immutable needs neither, but skips the write-ahead log.
    values_.clear();
    unreadable_.clear();
    const std::string uri = UriPath(file_) + "?immutable=1";
    rc = OpenConnection(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db, reason);
    if (rc != SQLITE_OK) return false;
    rc = LoadRows(db, reason);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        values_.clear();
        unreadable_.clear();
        return false;
    }
    std::error_code ec;
    auto wal = file_;
    wal += "-wal";
    // On failure file_size returns the largest value, which is above 0, so ec must be tested as
    // well.
    if (std::filesystem::file_size(wal, ec) > 0 && !ec)
        Log::Warning("Prefs: read " + file_.string() + " without its write-ahead log; the newest values may be missing");
    return true;
}

int Prefs::LoadRows(sqlite3* db, std::string& reason) {
    bool hasTable = false;
    int rc = SqliteStatement::Run(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", reason,
                                  [&](sqlite3_stmt*) { hasTable = true; });
    // A file without the table, such as one just created, loads nothing and succeeds; selecting
    // from the missing table would be an error.
    if (rc != SQLITE_OK || !hasTable) return rc;
    std::size_t badRows = 0;
    rc = SqliteStatement::Run(db, "SELECT key, type, value FROM prefs", reason, [&](sqlite3_stmt* s) {
        std::string key = SqliteStatement::ColumnText(s, 0);
        const int type = sqlite3_column_int(s, 1);
        // Read before the value is fetched, because fetching it as another type can change what
        // SQLite reports here.
        const int stored = sqlite3_column_type(s, 2);
        if (type == PrefsStoredType::Int && stored == SQLITE_INTEGER) {
            auto number = sqlite3_column_int64(s, 2);
            // 3000000000 does not fit in 32 signed bits; it falls through to the bad rows below
            // instead of being cut down.
            if (std::in_range<std::int32_t>(number)) {
                values_[key] = static_cast<std::int32_t>(number);
                return;
            }
        } else if (type == PrefsStoredType::Float && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(s, 2));
            return;
        } else if (type == PrefsStoredType::Float && stored == SQLITE_NULL) {  // SQLite keeps a NaN as NULL
            values_[key] = std::numeric_limits<float>::quiet_NaN();
            return;
        } else if (type == PrefsStoredType::String && (stored == SQLITE_BLOB || stored == SQLITE_TEXT)) {
            values_[key] = SqliteStatement::ColumnText(s, 2);
            return;
        }
        ++badRows;
        // Kept apart from values_, so getters and HasKey treat the key as absent. Setting or
        // deleting the key drops the entry.
        unreadable_[key] = SqliteStatement::ColumnText(s, 2);
    });
    if (rc == SQLITE_OK && badRows > 0)
        Log::Error("Prefs: skipped " + std::to_string(badRows) + " unreadable entries in " + file_.string());
    return rc;
}

void Prefs::StartWriter(sqlite3* db) {
    // Captures a copy of the path and not this, so it can run without touching any member. It
    // makes the folder again, since that may have gone with the file, and returns null with
    // nothing left open when opening or preparing fails.
    auto reopen = [file = file_](std::string& reason) -> sqlite3* {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        sqlite3* fresh = nullptr;
        if (OpenConnection(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fresh, reason) != SQLITE_OK)
            return nullptr;
        sqlite3_busy_timeout(fresh, 2000);
        if (PrepareForWriting(fresh, reason) != SQLITE_OK) {
            sqlite3_close_v2(fresh);
            return nullptr;
        }
        return fresh;
    };
    writer_ = std::make_unique<PrefsWriter>(db, file_, std::move(reopen));
}

void Prefs::MoveAside(const std::string& reason) {
    values_.clear();
    unreadable_.clear();
    std::error_code ec;
    std::filesystem::path target;
    // With .corrupt-1 and .corrupt-2 present this picks .corrupt-3, so earlier damaged stores are
    // not overwritten.
    for (int n = 1;; ++n) {
        target = file_;
        target += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(target, ec)) break;
    }
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::Error("Prefs: cannot open the store " + file_.string() + " (" + reason +
                   ") and cannot move it aside: " + ec.message());
        return;
    }
    // The write-ahead log belongs to the moved file; the shared-memory index is rebuilt from it.
    auto sidecar = [&](const char* suffix) {
        auto path = file_;
        path += suffix;
        return path;
    };
    // SQLite finds a log by the database's name plus -wal. Left behind, it would lie beside the
    // fresh store; renamed to match, it still goes with the damaged one.
    if (std::filesystem::exists(sidecar("-wal"), ec)) {
        auto walTarget = target;
        walTarget += "-wal";
        std::filesystem::rename(sidecar("-wal"), walTarget, ec);
    }
    std::filesystem::remove(sidecar("-shm"), ec);
    Log::Error("Prefs: the store " + file_.string() + " could not be opened (" + reason + "); moved it aside to " +
               target.string() + " and started a fresh store");
}

const PrefsValue* Prefs::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const PrefsValue* value = Find(key);
    // No conversion between types: after SetInt("v", 3), GetFloat("v", 1) returns 1.
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const { return Find(key) != nullptr; }

// Assigning over an existing entry reuses its buffers, so a repeated save of
// one key allocates only the pending entry.
void Prefs::Set(std::string_view key, PrefsValue value) {
    auto current = values_.find(key);  // found first: a key saved again allocates nothing
    if (current == values_.end()) current = values_.emplace(std::string(key), PrefsValue{}).first;
    if (file_.empty()) {
        // In memory nothing is ever written, so no change is kept for a writer.
        current->second = std::move(value);
        return;
    }
    current->second = value;
    PendingSlot(key) = std::move(value);
    if (!unreadable_.empty()) unreadable_.erase(std::string(key));
}

// The key's entry among the changes not yet handed over; a new one reuses an
// entry the writer has committed, when it has one.
std::optional<PrefsValue>& Prefs::PendingSlot(std::string_view key) {
    if (auto found = pending_.entries.find(key); found != pending_.entries.end()) return found->second;
    if (writer_) {
        if (PrefsWriter::Entry entry = writer_->TakeSpareEntry(key)) {
            // A recycled entry may still carry its old key and an old value; the key is replaced
            // here, and Set, SetString and DeleteKey each overwrite the value.
            entry.key().assign(key);
            return pending_.entries.insert(std::move(entry)).position->second;
        }
    }
    return pending_.entries.emplace(std::string(key), std::nullopt).first->second;
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
// Text copied over an existing text entry reuses its buffers: a key saved
// again and again allocates nothing once its buffers are big enough.
void Prefs::SetString(std::string_view key, std::string_view value) {
    const auto assignInPlace = [value](PrefsValue& slot) {
        auto* text = std::get_if<std::string>(&slot);
        if (text == nullptr) return false;
        text->assign(value);
        return true;
    };
    auto current = values_.find(key);
    // A new key, or one that holds a number, has no text to assign over and takes the general way
    // through Set.
    if (current == values_.end() || !assignInPlace(current->second)) {
        Set(key, std::string(value));
        return;
    }
    if (file_.empty()) return;
    std::optional<PrefsValue>& change = PendingSlot(key);
    if (!change || !assignInPlace(*change)) change.emplace(std::in_place_type<std::string>, value);
    if (!unreadable_.empty()) unreadable_.erase(std::string(key));
}

void Prefs::SetString(std::string_view key, std::string&& value) { Set(key, std::move(value)); }

void Prefs::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
    if (file_.empty()) return;
    // An empty slot stands for a deletion. It is recorded even when values_ lacks the key, because
    // the file may hold a row that could not be read.
    PendingSlot(key) = std::nullopt;
    if (!unreadable_.empty()) unreadable_.erase(std::string(key));
}

void Prefs::DeleteAll() {
    values_.clear();
    unreadable_.clear();
    // The clear makes earlier queued changes pointless; later ones join the batch beside the flag.
    pending_.entries.clear();
    pending_.clear = true;
}

std::uint64_t Prefs::Save() {
    if (!writer_) {
        if (file_.empty()) pending_ = PrefsBatch{};  // in memory: nothing to keep
        return 0;
    }
    if (writer_->NeedsFullState()) {
        // The file is gone: the writer starts a new one from every value.
        PrefsBatch full;
        full.clear = true;
        for (const auto& [key, value] : values_) full.entries.emplace(key, value);
        // values_ already reflects each queued set and deletion, so this batch can take the place
        // of the pending one.
        pending_ = std::move(full);
    }
    return writer_->Submit(pending_);
}

bool Prefs::Flush() {
    Save();
    // In memory there is nothing to write, which counts as success; a file store with saving off
    // reports false.
    if (!writer_) return file_.empty();
    return writer_->Wait();
}

std::uint64_t Prefs::Committed() const { return writer_ ? writer_->Committed() : 0; }

std::string Prefs::SaveProblem() const {
    if (!offReason_.empty()) return "saving is off: " + offReason_;
    return writer_ ? writer_->Problem() : std::string();
}

}  // namespace Engine
