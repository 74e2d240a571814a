/*
 * Wraps an sqlite3 connection and its prepared statements in move-only owners and turns failing
 * calls into SqliteError. A query goes from prepare() through bind() and step() to the column
 * readers, and reset() makes the statement ready for another round. A Statement keeps the raw
 * connection pointer for its error texts, not a pointer to the SqliteDatabase, so moving the
 * SqliteDatabase leaves its statements usable.
 */
#include "foundation/SqliteDatabase.h"

#include "foundation/PrivateFiles.h"

#include <sqlite3.h>

#include <utility>

namespace tarvik {

namespace {

// With a connection, both the message and the code come from its latest failure, so this has to
// run before another call on it. `code` counts only when there is no connection.
[[noreturn]] void failWith(sqlite3* db, int code)
{
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(db ? sqlite3_extended_errcode(db) : code, std::move(message));
}

} // namespace

SqliteDatabase SqliteDatabase::open(const std::filesystem::path& file)
{
    // The file exists 0600 before SQLite opens it, so it and the journal, -wal and -shm files that
    // SQLite gives the database's mode are the rider's alone.
    if (const std::string name = file.string(); !name.empty() && name != ":memory:") {
        // Only names of real files get here: SQLite opens a temporary database for an empty name
        // and one in memory for ":memory:".
        std::error_code error;
        PrivateFiles::prepareFile(file, error);
        if (error)
            throw SqliteError(SQLITE_CANTOPEN, "Could not create " + name + ": " + error.message());
    }
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // once.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // sqlite3_open_v2 hands back a connection even on failure; it carries the message.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        // Message and code are read before the close, which frees the connection that holds them.
        int extended = db ? sqlite3_extended_errcode(db) : code;
        sqlite3_close(db);
        throw SqliteError(extended, std::move(message));
    }
    // Extended codes say more: a broken UNIQUE constraint gives 2067 rather than 19, and
    // primaryCode() gets the 19 back as 2067 & 0xff.
    sqlite3_extended_result_codes(db, 1);
    // Another process on the same file (a second launch before it hands over, the crash helper)
    // holds its write lock only briefly; waiting for it beats failing storage for the whole session.
    sqlite3_busy_timeout(db, 5000);
    return SqliteDatabase(db);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : db(std::exchange(other.db, nullptr)) {}

// The old connection is closed first, so its statements must be gone by then, just as for the
// destructor.
SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept
{
    if (this != &other) {
        sqlite3_close(db);
        db = std::exchange(other.db, nullptr);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase()
{
    // Statements are finalised by their own destructors; sqlite3_close refuses to close while
    // any is alive, so owners keep them shorter-lived than the connection.
    sqlite3_close(db);
}

void SqliteDatabase::fail(int code) const
{
    failWith(db, code);
}

void SqliteDatabase::execute(std::string_view sql)
{
    // sqlite3_exec needs a closing NUL, which a string_view does not promise.
    std::string text(sql);
    int code = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        fail(code);
}

// Gives nothing both when there is no row and when the first column is NULL. The text is a copy,
// so it outlives the statement finalised on return.
std::optional<std::string> SqliteDatabase::queryText(std::string_view sql)
{
    auto statement = prepare(sql);
    if (!statement.step())
        return std::nullopt;
    return statement.text(0);
}

// Compiles only the first statement in `sql` and ignores whatever follows it, unlike execute().
// The length is passed along, so the text needs no closing NUL.
SqliteDatabase::Statement SqliteDatabase::prepare(std::string_view sql)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
    return Statement(db, statement);
}

int SqliteDatabase::changes() const
{
    return sqlite3_changes(db);
}

std::string SqliteDatabase::lastErrorMessage() const
{
    // A moved-from object has no connection and gives an empty message.
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message ? message : "";
}

// The source is left with a null statement, which sqlite3_finalize accepts and ignores, so its
// destructor does nothing.
SqliteDatabase::Statement::Statement(Statement&& other) noexcept
    : db(other.db), statement(std::exchange(other.statement, nullptr))
{
}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(statement);
        // The connection pointer moves along too, since the other statement may belong to a
        // different connection.
        db = other.db;
        statement = std::exchange(other.statement, nullptr);
    }
    return *this;
}

SqliteDatabase::Statement::~Statement()
{
    sqlite3_finalize(statement);
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bind(int index, std::string_view text)
{
    // A non-null pointer even for the empty string, so it binds as '' and not as NULL.
    const char* bytes = text.empty() ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text may be gone
    // before step(). Once a statement has been stepped, sqlite3 refuses new bindings until
    // reset().
    int code = sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK)
        failWith(db, code);
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bind(int index, std::int64_t value)
{
    int code = sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value));
    if (code != SQLITE_OK)
        failWith(db, code);
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bind(int index, double value)
{
    int code = sqlite3_bind_double(statement, index, value);
    if (code != SQLITE_OK)
        failWith(db, code);
    return *this;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::bindNull(int index)
{
    int code = sqlite3_bind_null(statement, index);
    if (code != SQLITE_OK)
        failWith(db, code);
    return *this;
}

// Ask for the type before reading the value as another type: after such a conversion SQLite leaves
// the answer undefined.
SqliteDatabase::ColumnType SqliteDatabase::Statement::type(int column) const
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return ColumnType::integer;
    case SQLITE_FLOAT: return ColumnType::real;
    case SQLITE_TEXT: return ColumnType::text;
    case SQLITE_BLOB: return ColumnType::blob;
    default: return ColumnType::null;
    }
}

// SQLite converts other types and gives 0 for NULL; only type() tells that from a stored 0. The
// same goes for real().
std::int64_t SqliteDatabase::Statement::int64(int column) const
{
    return sqlite3_column_int64(statement, column);
}

double SqliteDatabase::Statement::real(int column) const
{
    return sqlite3_column_double(statement, column);
}

int SqliteDatabase::Statement::columnCount() const
{
    return sqlite3_column_count(statement);
}

std::string SqliteDatabase::Statement::columnName(int column) const
{
    const char* name = sqlite3_column_name(statement, column);
    return name ? name : "";
}

bool SqliteDatabase::Statement::step()
{
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // Anything but a row or the end is a failure, such as a lock still held after the busy
    // timeout. failWith() never returns, so no value is needed here.
    failWith(db, code);
}

std::optional<std::string> SqliteDatabase::Statement::text(int column) const
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    // The text is asked for before its size because this call may convert the value: an integer 12
    // becomes "12", and the size is then 2.
    auto bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    // NULL was ruled out above, so a missing pointer here means the conversion ran out of memory.
    if (!bytes)
        throw SqliteError(SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM));
    return std::string(bytes, static_cast<std::size_t>(size));
}

void SqliteDatabase::Statement::reset() noexcept
{
    // sqlite3_reset repeats the error of the last step, which step() has already thrown, so its
    // result is ignored. It keeps the bindings, hence the second call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

} // namespace tarvik
