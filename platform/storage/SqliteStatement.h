#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

// One use of a prepared statement owned by a SqliteDatabase. Values only ever reach SQL through
// Bind, never through the statement text. The statement is reset when this use ends, so it
// holds no read transaction open afterwards.
class SqliteStatement {
public:
    enum class Result { Row, Done, Failed };

    // A null statement stands for one that could not be prepared: every Step fails with
    // `error` as its message.
    SqliteStatement(sqlite3_stmt* statement, std::string error);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Parameters are numbered from 1, as ?1, ?2 in the statement text. A failed bind makes the
    // next Step fail instead of running with a missing value. A text is not copied: it is read
    // at Step and must stay alive until then.
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t value);

    Result Step();
    // Makes the next Step run the statement from its start again, with the same values.
    void Rewind();

    // Columns of the current row, numbered from 0. The text stays valid until the next Step.
    std::string_view Text(int column) const;
    std::int64_t Int64(int column) const;

    // Why the last Step failed.
    const std::string& ErrorMessage() const { return error_; }
    // Whether the last Step failed because the disk (or the file's size limit) is full.
    bool FailedForSpace() const { return failedForSpace_; }

private:
    void FailBind(int code);

    sqlite3_stmt* statement_;
    std::string error_;
    bool bindFailed_ = false;
    bool failedForSpace_ = false;
};
