#pragma once

#include "foundation/SqliteError.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvik {

// One sqlite3 connection, closed when the object dies. Values only ever reach SQL through bound
// parameters of prepared statements; `execute` is for fixed statements without values.
// Not thread-safe: the owner serialises use. Every failure throws SqliteError.
class SqliteDatabase {
public:
    enum class ColumnType { integer, real, text, blob, null };

    // A prepared statement of this connection, finalised when the object dies. Parameter
    // indexes start at 1, column indexes at 0, as in the sqlite3 API.
    class Statement {
    public:
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        // Binds the exact bytes of `text` (embedded NULs included) as TEXT.
        Statement& bind(int index, std::string_view text);
        Statement& bind(int index, std::int64_t value);
        Statement& bind(int index, double value);
        Statement& bindNull(int index);
        // Runs to the next row: true when a row is ready, false when the statement is done.
        bool step();
        // The exact bytes of a TEXT column of the current row; nothing for NULL.
        std::optional<std::string> text(int column) const;
        // The storage class of a column of the current row.
        ColumnType type(int column) const;
        std::int64_t int64(int column) const;
        double real(int column) const;
        int columnCount() const;
        std::string columnName(int column) const;
        // Clears the bindings and rewinds, so the statement can run again.
        void reset() noexcept;

    private:
        friend class SqliteDatabase;
        Statement(sqlite3* db, sqlite3_stmt* statement) : db(db), statement(statement) {}

        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
    };

    // Opens (creating when missing) the database file for reading and writing. Opening is lazy
    // in SQLite: a file that is not a database fails at the first statement, not here.
    static SqliteDatabase open(const std::filesystem::path& file);

    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Runs one or more fixed statements, discarding any rows.
    void execute(std::string_view sql);
    // Runs a fixed statement that yields one row and returns its first column as text.
    std::optional<std::string> queryText(std::string_view sql);
    Statement prepare(std::string_view sql);
    // Rows changed by the last finished INSERT, UPDATE or DELETE of this connection.
    int changes() const;
    // SQLite's message for the last failure of this connection.
    std::string lastErrorMessage() const;

private:
    explicit SqliteDatabase(sqlite3* db) : db(db) {}
    [[noreturn]] void fail(int code) const;

    sqlite3* db = nullptr;
};

} // namespace tarvik
