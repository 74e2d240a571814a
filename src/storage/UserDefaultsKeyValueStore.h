#pragma once

#include "foundation/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// User defaults here: one small SQLite database file per domain (the standard domain, one per
// rider suite) in WAL mode with synchronous=FULL, each write its own transaction, so a value is
// on disk when `write` returns.
//
// Copies and every store made for the same file share one connection, guarded by a mutex; safe
// from any thread. The file is opened on first use. A file that cannot be opened or is not a
// database is kept aside as "<file>.damaged-<unix time>" (with its -wal/-shm files) and a new
// empty one is started, so the app keeps running and the old data stays recoverable. A file that
// cannot be opened at all (its folder is a file or cannot be written) leaves the domain in memory
// for the process. Either way the rider is told once (StoredDataNotices). Failures of an open file
// (disk full, ...) throw SettingsStoreError; none is reported as success.
class UserDefaultsKeyValueStore final : public KeyValueStore {
public:
    // A domain kept in `file`; its parent folders are made when missing.
    explicit UserDefaultsKeyValueStore(const std::filesystem::path& file);

    // The standard domain: <config home>/tarvik/<bundle identifier>.sqlite. Process-wide.
    static std::shared_ptr<UserDefaultsKeyValueStore> standard();
    // A named suite: <config home>/tarvik/<name>.sqlite. Throws SettingsStoreError
    // (invalidSuiteName) unless `name` is one safe file-name component.
    static std::shared_ptr<UserDefaultsKeyValueStore> suite(std::string_view name);
    // Erases a suite's file with its -wal and -shm files; holders of the suite then see an empty
    // domain. Erasing a suite that has no file succeeds.
    static void removeSuite(std::string_view name);

    // $XDG_CONFIG_HOME/tarvik (when set and absolute), else ~/.config/tarvik.
    static std::filesystem::path directory();
    // Not empty, not "." or "..", and without "/" or NUL.
    static bool isValidSuiteName(std::string_view name);

    std::optional<std::string> read(std::string_view key) override;
    void write(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    // Every key the domain holds now, in byte order of the keys.
    std::vector<std::string> allKeys();

    // Erases this domain's files (all of its keys at once); later use starts an empty file.
    void removeDomain();

    const std::filesystem::path& file() const;

private:
    struct Domain;
    std::shared_ptr<Domain> domain;
};

} // namespace tarvik
