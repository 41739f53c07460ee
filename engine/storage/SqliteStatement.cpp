/*
 * Compiles, steps and finalizes one SQLite statement for the templated Run, and turns a failure
 * into a message plus a nonzero code.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace Engine {

const int SqliteStatement::OkCode = SQLITE_OK;
const int SqliteStatement::RowCode = SQLITE_ROW;
const int SqliteStatement::DoneCode = SQLITE_DONE;

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }

// sqlite3_finalize ignores null, so a failed prepare needs no check.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

bool SqliteStatement::Ok() const { return rc_ == SQLITE_OK; }

int SqliteStatement::Step(sqlite3_stmt* statement) { return sqlite3_step(statement); }

int SqliteStatement::Fail(sqlite3* db, std::string& reason) {
    reason = ErrorOf(db);
    const int rc = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    // Run gets here only after a failure, so an SQLITE_OK from the connection becomes SQLITE_ERROR
    // and cannot pass for success.
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

int SqliteStatement::Run(sqlite3* db, const char* sql, std::string& reason) {
    return Run(db, sql, reason, [](sqlite3_stmt*) {});
}

std::string SqliteStatement::ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

std::string SqliteStatement::ColumnText(sqlite3_stmt* statement, int column) {
    // The blob is fetched before its size, as SQLite advises; a NULL or zero-length column gives
    // null here and an empty string.
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

}  // namespace Engine
