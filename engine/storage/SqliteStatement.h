#pragma once
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One prepared statement, finalized when it goes out of scope.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const;
    sqlite3_stmt* get() const { return stmt_; }

    // Runs one statement; each row goes to `onRow`. On failure `reason` holds
    // SQLite's message and the result is the extended error code.
    template <class OnRow>
    static int Run(sqlite3* db, const char* sql, std::string& reason, OnRow&& onRow) {
        SqliteStatement statement(db, sql);
        if (!statement.Ok()) return Fail(db, reason);
        int rc;
        while ((rc = Step(statement.get())) == RowCode) onRow(statement.get());
        if (rc != DoneCode) return Fail(db, reason);
        return OkCode;
    }
    static int Run(sqlite3* db, const char* sql, std::string& reason);

    // The message of the last error of `db` (or of a failed allocation).
    static std::string ErrorOf(sqlite3* db);
    // Column bytes as text, NULs kept.
    static std::string ColumnText(sqlite3_stmt* statement, int column);

    static const int OkCode;
    static const int RowCode;
    static const int DoneCode;

private:
    static int Step(sqlite3_stmt* statement);
    static int Fail(sqlite3* db, std::string& reason);

    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

}  // namespace Engine
