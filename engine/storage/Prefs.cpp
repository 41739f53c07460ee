#include "engine/storage/Prefs.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs one statement; rows (if any) go to `onRow`.
template <class OnRow>
bool Run(sqlite3* db, const char* sql, std::string& reason, OnRow&& onRow) {
    Statement statement(db, sql);
    if (!statement.Ok()) {
        reason = ErrorOf(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(statement.get());
    if (rc != SQLITE_DONE) {
        reason = ErrorOf(db);
        return false;
    }
    return true;
}

bool Run(sqlite3* db, const char* sql, std::string& reason) {
    return Run(db, sql, reason, [](sqlite3_stmt*) {});
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

std::unique_ptr<Prefs> Prefs::InMemory() { return std::unique_ptr<Prefs>(new Prefs()); }

std::unique_ptr<Prefs> Prefs::OpenFile(const std::filesystem::path& file) {
    std::unique_ptr<Prefs> prefs(new Prefs());
    prefs->file_ = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string reason;
    if (prefs->OpenDatabase(reason)) return prefs;
    prefs->MoveAside(reason);
    if (!prefs->OpenDatabase(reason)) {
        prefs->CloseDatabase();
        prefs->values_.clear();
        Log::Error("Prefs: cannot create a store at " + file.string() + " (" + reason +
                   "); values are kept in memory only");
    }
    return prefs;
}

Prefs::~Prefs() {
    Save();
    CloseDatabase();
}

bool Prefs::OpenDatabase(std::string& reason) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorOf(db_);
        CloseDatabase();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Checks that only read come first, so a file moved aside is kept as it was found.
    bool integrity = true;
    bool hasTable = false;
    bool ok = Run(db_, "PRAGMA quick_check", reason, [&](sqlite3_stmt* s) {
        if (ColumnText(s, 0) != "ok") {
            integrity = false;
            reason = "integrity check: " + ColumnText(s, 0);
        }
    });
    ok = ok && integrity &&
         Run(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", reason,
             [&](sqlite3_stmt*) { hasTable = true; });
    if (ok && hasTable) {
        Statement shape(db_, "SELECT key, type, value FROM prefs");
        if (!shape.Ok()) {
            ok = false;
            reason = ErrorOf(db_);
        }
    }
    std::string mode;
    ok = ok && Run(db_, "PRAGMA journal_mode=WAL", reason, [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }) &&
         Run(db_, "PRAGMA synchronous=FULL", reason);
    if (ok && mode != "wal") {
        ok = false;
        reason = "journal mode " + mode + " instead of wal";
    }
    ok = ok &&
         Run(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
             reason);
    std::size_t badRows = 0;
    ok = ok && Run(db_, "SELECT key, type, value FROM prefs", reason, [&](sqlite3_stmt* s) {
             std::string key = ColumnText(s, 0);
             int type = sqlite3_column_int(s, 1);
             int stored = sqlite3_column_type(s, 2);
             if (type == kInt && stored == SQLITE_INTEGER) {
                 auto number = sqlite3_column_int64(s, 2);
                 if (std::in_range<std::int32_t>(number)) {
                     values_[key] = static_cast<std::int32_t>(number);
                     return;
                 }
             } else if (type == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
                 values_[key] = static_cast<float>(sqlite3_column_double(s, 2));
                 return;
             } else if (type == kFloat && stored == SQLITE_NULL) {  // SQLite keeps a NaN as NULL
                 values_[key] = std::numeric_limits<float>::quiet_NaN();
                 return;
             } else if (type == kString && (stored == SQLITE_BLOB || stored == SQLITE_TEXT)) {
                 values_[key] = ColumnText(s, 2);
                 return;
             }
             ++badRows;
         });
    if (!ok) {
        values_.clear();
        CloseDatabase();
        return false;
    }
    if (badRows > 0)
        Log::Error("Prefs: skipped " + std::to_string(badRows) + " unreadable entries in " + file_.string());
    return true;
}

void Prefs::CloseDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Prefs::MoveAside(const std::string& reason) {
    CloseDatabase();
    values_.clear();
    std::error_code ec;
    std::filesystem::path target;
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
    if (std::filesystem::exists(sidecar("-wal"), ec)) {
        auto walTarget = target;
        walTarget += "-wal";
        std::filesystem::rename(sidecar("-wal"), walTarget, ec);
    }
    std::filesystem::remove(sidecar("-shm"), ec);
    Log::Error("Prefs: the store " + file_.string() + " could not be opened (" + reason + "); moved it aside to " +
               target.string() + " and started a fresh store");
}

const Prefs::Value* Prefs::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const auto* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Prefs::Set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Prefs::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingClear_ = true;
}

bool Prefs::Save() {
    if (!db_) {
        pending_.clear();
        pendingClear_ = false;
        return true;
    }
    if (pending_.empty() && !pendingClear_) return true;
    std::string reason;
    bool ok = Run(db_, "BEGIN IMMEDIATE", reason);
    if (ok && pendingClear_) ok = Run(db_, "DELETE FROM prefs", reason);
    if (ok) {
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        ok = upsert.Ok() && remove.Ok();
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* s = value ? upsert.get() : remove.get();
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                if (const auto* i = std::get_if<std::int32_t>(&*value)) {
                    sqlite3_bind_int(s, 2, kInt);
                    sqlite3_bind_int(s, 3, *i);
                } else if (const auto* f = std::get_if<float>(&*value)) {
                    sqlite3_bind_int(s, 2, kFloat);
                    sqlite3_bind_double(s, 3, static_cast<double>(*f));
                } else {
                    const auto& text = std::get<std::string>(*value);
                    sqlite3_bind_int(s, 2, kString);
                    sqlite3_bind_blob64(s, 3, text.data(), text.size(), SQLITE_STATIC);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
        if (!ok) reason = ErrorOf(db_);
    }
    if (ok) ok = Run(db_, "COMMIT", reason);
    if (!ok) {
        std::string ignored;
        Run(db_, "ROLLBACK", ignored);
        Log::Error("Prefs: saving to " + file_.string() + " failed (" + reason + "); changes stay pending");
        return false;
    }
    pending_.clear();
    pendingClear_ = false;
    return true;
}

}  // namespace Engine
