/*
 * Wraps one use of a prepared statement: bind, step, read columns, then reset on destruction so
 * the next use starts without old values. Bind and step failures are kept as flags and text, which
 * the database's Write consults to decide on a second attempt.
 */
#include "platform/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3_stmt* statement, std::string error)
    : statement_(statement), error_(std::move(error)) {}

// Resets but does not finalize: the database keeps the statement for reuse and finalizes it when
// disconnecting.
SqliteStatement::~SqliteStatement() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// Nulling the source keeps its destructor from resetting the statement this object now uses.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      error_(std::move(other.error_)),
      bindFailed_(other.bindFailed_),
      failedForSpace_(other.failedForSpace_) {}

void SqliteStatement::Bind(int index, std::string_view text) {
    if (!statement_) return;
    // SQLITE_STATIC: the caller's text outlives the Step that reads it, and the bindings are
    // cleared when this use ends.
    const int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC,
                                         SQLITE_UTF8);
    if (code != SQLITE_OK) FailBind(code);
}

void SqliteStatement::Bind(int index, std::int64_t value) {
    if (!statement_) return;
    const int code = sqlite3_bind_int64(statement_, index, value);
    if (code != SQLITE_OK) FailBind(code);
}

SqliteStatement::Result SqliteStatement::Step() {
    if (!statement_ || bindFailed_) return Result::Failed;
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return Result::Row;
    if (code == SQLITE_DONE) return Result::Done;
    error_ = sqlite3_errmsg(sqlite3_db_handle(statement_));
    // The low byte is the primary code; an extended code such as 517 reduces to 5, so variants of
    // one error compare equal.
    failedForSpace_ = (code & 0xff) == SQLITE_FULL;
    return Result::Failed;
}

void SqliteStatement::Rewind() {
    if (statement_) sqlite3_reset(statement_);
    failedForSpace_ = false;
}

std::string_view SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Asked after the text, because sqlite3_column_text may convert the value and change its byte
    // count.
    const int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

std::int64_t SqliteStatement::Int64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

void SqliteStatement::FailBind(int code) {
    bindFailed_ = true;
    error_ = std::string("could not bind a value: ") + sqlite3_errstr(code);
}
