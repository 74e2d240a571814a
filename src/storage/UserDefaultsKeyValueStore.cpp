/*
 * Keeps string settings in one SQLite table per file and lets stores share a connection when their
 * paths name the same file. The constructor finds or makes the Domain for its path in a
 * process-wide registry; the file itself is opened by the first read, write, remove or allKeys.
 * These take the domain's lock, then get a prepared statement through Domain::connection(), which
 * sets a damaged file aside or falls back to a database in memory. SQLite errors from a statement
 * leave as SettingsStoreError. removeDomain closes the connection before deleting the files, so
 * the next call opens afresh.
 */
#include "storage/UserDefaultsKeyValueStore.h"

#include "storage/SettingsStoreError.h"
#include "foundation/PrivateFiles.h"
#include "foundation/SqliteDatabase.h"
#include "foundation/Bundle.h"
#include "foundation/DamagedFiles.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/TextFormat.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace tarvik {

namespace {

constexpr const char* fallbackIdentifier = "velmora.app";
constexpr const char* damagedText = "Some of your saved settings could not be read and were reset.";
constexpr const char* unavailableText =
    "tarvik couldn't open its settings folder (%@), so changes to your settings won't be kept after you quit.";
// Shared by suites and the standard domain, so a suite named like the bundle identifier is the
// standard domain's own file.
constexpr const char* fileExtension = ".sqlite";

// The prepared statements of one open file. The connection is declared first so that it
// is closed after the statements are finalised.
struct Connection {
    SqliteDatabase db;
    SqliteDatabase::Statement select;
    SqliteDatabase::Statement upsert;
    SqliteDatabase::Statement erase;
    SqliteDatabase::Statement keys;
};

Connection openConnection(const std::filesystem::path& file)
{
    auto db = SqliteDatabase::open(file);
    db.execute("PRAGMA busy_timeout = 2000");
    // The first statement that reads the file: here a damaged file shows itself.
    db.queryText("PRAGMA journal_mode = WAL");
    // In WAL mode FULL syncs the log at each commit; NORMAL would leave the latest commits open to
    // loss in a power cut.
    db.execute("PRAGMA synchronous = FULL");
    // Must run before the prepares below, since SQLite resolves table names while preparing and a
    // new file has no table yet.
    db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
    auto select = db.prepare("SELECT value FROM settings WHERE key = ?1");
    auto upsert = db.prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    auto erase = db.prepare("DELETE FROM settings WHERE key = ?1");
    // The default collation compares bytes, so "B" sorts before "a".
    auto keys = db.prepare("SELECT key FROM settings ORDER BY key");
    return Connection {std::move(db), std::move(select), std::move(upsert), std::move(erase), std::move(keys)};
}

using DamagedFiles::pathExists;
using DamagedFiles::withSuffix;

// Whether a failed open means the file itself is bad, so a fresh one would work.
bool isDamage(const SqliteError& error, const std::filesystem::path& file)
{
    // Other codes, such as SQLITE_BUSY, say nothing against the contents, so the file stays in
    // place. SQLITE_CANTOPEN counts as damage when something exists at the path; with nothing
    // there, a fresh file would fail the same way.
    switch (error.primaryCode()) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return true;
    case SQLITE_CANTOPEN:
        return pathExists(file);
    default:
        return false;
    }
}

// Sets the file aside (DamagedFiles), as a settings failure.
void setAside(const std::filesystem::path& file)
{
    try {
        DamagedFiles::setAside(file);
    } catch (const std::filesystem::filesystem_error& error) {
        throw SettingsStoreError(SettingsStoreError::Kind::unavailable, error.code().message());
    }
}

// An unset or empty HOME falls through to the user's password entry, and the call throws when that
// gives no folder either.
std::filesystem::path homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    throw SettingsStoreError(SettingsStoreError::Kind::unavailable, "no home folder");
}

// Gives different spellings of one path the same registry key: "a/./s.sqlite" and "a/s.sqlite"
// match, and symbolic links in the existing part are resolved. The file need not exist yet. If
// resolving fails, the key is the absolute path tidied as text, without following links.
std::filesystem::path registryKey(const std::filesystem::path& file)
{
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    return ec ? std::filesystem::absolute(file).lexically_normal() : canonical;
}

} // namespace

// The state behind all stores of one file. It lives as long as some store holds it, and the
// connection closes with it.
struct UserDefaultsKeyValueStore::Domain {
    explicit Domain(std::filesystem::path file) : file(std::move(file)) {}

    // The open connection, opening (and when damaged, replacing) the file first. Caller holds lock.
    Connection& connection()
    {
        if (open)
            return *open;
        try {
            // openConnection throws before emplace runs, so a failed attempt leaves `open` empty
            // for the steps below.
            open.emplace(openConnection(file));
            return *open;
        } catch (const SqliteError& error) {
            if (!isDamage(error, file))
                return inMemory(error.message());
        }
        try {
            setAside(file);
            open.emplace(openConnection(file));
        } catch (const std::exception& again) {
            // Takes a failed set-aside as well as a second failed open, and reports the later
            // reason.
            return inMemory(again.what());
        }
        // Posted after the fresh file has opened, so the rider hears of either a reset or
        // memory-only settings, not both.
        StoredDataNotices::shared().post(damagedText);
        return *open;
    }

    // A file that cannot be opened at all (its folder is a file or cannot be written, ...) must not
    // end the app: the domain lives in memory for this process, and the rider is told once.
    Connection& inMemory(const std::string& reason)
    {
        // The same schema and statements as on disk, so callers need no special case. As `open` is
        // now set, the file is not tried again until removeDomain clears it or a new Domain is
        // made.
        open.emplace(openConnection(":memory:"));
        std::fprintf(stderr, "tarvik: settings kept in memory only, %s could not be opened: %s\n", file.c_str(), reason.c_str());
        StoredDataNotices::shared().post(formatText(unavailableText, file.parent_path().string().c_str()));
        return *open;
    }

    // The path from registryKey, not the caller's spelling.
    const std::filesystem::path file;
    // Guards `open` and its statements. A statement reference must not be used after unlocking,
    // because removeDomain destroys the connection.
    std::mutex lock;
    std::optional<Connection> open;
};

UserDefaultsKeyValueStore::UserDefaultsKeyValueStore(const std::filesystem::path& file)
{
    std::error_code ec;
    // A folder that cannot be made shows up as an open failure at first use.
    PrivateFiles::createFolder(std::filesystem::absolute(file, ec).parent_path(), ec);
    // Computed after the folder is made, so that links in the folder's path can already be
    // resolved.
    auto key = registryKey(file);

    // One Domain per file in the process, so every holder shares its connection and lock.
    static std::mutex registryLock;
    // Weak pointers let the last store close its file; a shared pointer here would keep it open
    // until the process ends.
    static std::map<std::filesystem::path, std::weak_ptr<Domain>> registry;
    std::lock_guard guard(registryLock);
    // Drops entries whose stores are gone, so the map does not grow with each path ever used.
    for (auto it = registry.begin(); it != registry.end();)
        it = it->second.expired() ? registry.erase(it) : std::next(it);
    // Lookup and creation happen under one lock; otherwise two threads could each make a Domain
    // for the same file.
    auto& slot = registry[key];
    domain = slot.lock();
    if (!domain) {
        domain = std::make_shared<Domain>(key);
        slot = domain;
    }
}

std::filesystem::path UserDefaultsKeyValueStore::directory()
{
    std::filesystem::path base;
    // An empty or relative value is ignored: "" starts with NUL and "relative/config" with "r", so
    // both lead to ~/.config.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        base = config;
    else
        base = homeDirectory() / ".config";
    return base / "tarvik";
}

bool UserDefaultsKeyValueStore::isValidSuiteName(std::string_view name)
{
    // A slash would lead into another folder, and a NUL would cut the path short in system calls,
    // so "a\0b" would end up at a file named "a". Names that merely begin with dots pass.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::shared_ptr<UserDefaultsKeyValueStore> UserDefaultsKeyValueStore::standard()
{
    // Built once per process: the environment and bundle identifier are read at the first call,
    // and later changes have no effect. If building throws, the next call tries again.
    static const auto store = [] {
        auto identifier = Bundle::main().identifier();
        std::string name = identifier && isValidSuiteName(*identifier) ? *identifier : fallbackIdentifier;
        return std::make_shared<UserDefaultsKeyValueStore>(directory() / (name + fileExtension));
    }();
    return store;
}

std::shared_ptr<UserDefaultsKeyValueStore> UserDefaultsKeyValueStore::suite(std::string_view name)
{
    if (!isValidSuiteName(name))
        throw SettingsStoreError(SettingsStoreError::Kind::invalidSuiteName, {});
    return std::make_shared<UserDefaultsKeyValueStore>(directory() / (std::string(name) + fileExtension));
}

void UserDefaultsKeyValueStore::removeSuite(std::string_view name)
{
    if (!isValidSuiteName(name))
        throw SettingsStoreError(SettingsStoreError::Kind::invalidSuiteName, {});
    // The temporary store joins the Domain of any live holder, so removeDomain closes the
    // connection they share instead of deleting files beneath it.
    UserDefaultsKeyValueStore(directory() / (std::string(name) + fileExtension)).removeDomain();
}

const std::filesystem::path& UserDefaultsKeyValueStore::file() const
{
    return domain->file;
}

std::optional<std::string> UserDefaultsKeyValueStore::read(std::string_view key)
{
    std::lock_guard guard(domain->lock);
    auto& statement = domain->connection().select;
    try {
        statement.bind(1, key);
        // Stays nullopt when no row matches; a stored empty string comes back as "".
        std::optional<std::string> value;
        if (statement.step())
            value = statement.text(0);
        // Ends the query, so that it no longer holds its read transaction and the statement can be
        // bound again.
        statement.reset();
        return value;
    } catch (const SqliteError& error) {
        statement.reset();
        throw SettingsStoreError(SettingsStoreError::Kind::readFailed, error.message());
    }
}

void UserDefaultsKeyValueStore::write(std::string_view key, std::string_view value)
{
    std::lock_guard guard(domain->lock);
    auto& statement = domain->connection().upsert;
    try {
        statement.bind(1, key).bind(2, value);
        // With no surrounding transaction the upsert commits by itself during this step. It
        // replaces an existing value in place.
        statement.step();
        statement.reset();
    } catch (const SqliteError& error) {
        statement.reset();
        throw SettingsStoreError(SettingsStoreError::Kind::writeFailed, error.message());
    }
}

void UserDefaultsKeyValueStore::remove(std::string_view key)
{
    std::lock_guard guard(domain->lock);
    auto& statement = domain->connection().erase;
    try {
        statement.bind(1, key);
        // Deleting a key that is absent matches no rows and succeeds.
        statement.step();
        statement.reset();
    } catch (const SqliteError& error) {
        statement.reset();
        throw SettingsStoreError(SettingsStoreError::Kind::removeFailed, error.message());
    }
}

std::vector<std::string> UserDefaultsKeyValueStore::allKeys()
{
    std::lock_guard guard(domain->lock);
    auto& statement = domain->connection().keys;
    try {
        std::vector<std::string> keys;
        // Copies the whole list while the lock is held, so the result is one consistent view.
        while (statement.step())
            keys.push_back(statement.text(0).value_or(std::string()));
        statement.reset();
        return keys;
    } catch (const SqliteError& error) {
        statement.reset();
        throw SettingsStoreError(SettingsStoreError::Kind::readFailed, error.message());
    }
}

void UserDefaultsKeyValueStore::removeDomain()
{
    std::lock_guard guard(domain->lock);
    // Closes the database first; deleting files under an open connection would leave it working on
    // unlinked ones.
    domain->open.reset();
    // The side files go first and the main file last: a failure midway leaves the database in
    // place, and no old log remains to meet a new file of the same name. A missing file sets no
    // error.
    for (std::string_view part : {"-wal", "-shm", "-journal", ""}) {
        std::error_code ec;
        std::filesystem::remove(withSuffix(domain->file, part), ec);
        if (ec)
            throw SettingsStoreError(SettingsStoreError::Kind::removeFailed, ec.message());
    }
}

} // namespace tarvik
