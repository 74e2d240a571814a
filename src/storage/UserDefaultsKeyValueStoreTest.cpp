/*
 * Exercises the settings store on real files in a fresh folder per test. Most tests follow a value
 * through write, reopen and read, or through damage, an unusable folder and erasure. Where the
 * process itself must die or be limited, a forked child does the work and the parent judges its
 * exit status and then the file. Notices and the standard domain are process-wide, so tests that
 * use them reset the notices or set the environment first.
 */
#include "storage/UserDefaultsKeyValueStore.h"

#include "storage/SettingsStoreError.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and restores the previous state afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name)
    {
        // Copied at once, because setenv may invalidate the pointer getenv returned. An unset
        // variable stays nullopt, distinct from one set to "".
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Locals are destroyed in reverse order, so nested changes to one variable unwind to the first
    // value.
    ~ScopedEnvironment()
    {
        if (previous)
            setenv(name.c_str(), previous->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::string name;
    std::optional<std::string> previous;
};

class UserDefaultsKeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so `pattern` holds the real path
        // afterwards. A unique folder also gives each test its own registry entries.
        std::string pattern = (fs::path(testing::TempDir()) / "tarvik-defaults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        // Cleanup errors are ignored; they say nothing about the store.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    static std::string contents(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        // Stream buffer iterators skip no whitespace, so the bytes compare exactly. A file that
        // cannot be opened reads as "".
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void writeFile(const fs::path& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Looks at the top level of `root` and takes any name containing ".damaged-", logs included.
    // The sort is needed because directory order is unspecified.
    std::vector<fs::path> damagedCopies() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path root;
};

TEST_F(UserDefaultsKeyValueStoreTest, KeepsValuesExactlyAsWritten)
{
    // Neither parent folder exists yet, so this also covers their creation.
    UserDefaultsKeyValueStore store(root / "nested" / "folders" / "app.sqlite");
    // The lengths 3 and 12 are spelled out because a plain literal would stop at the NUL: "key",
    // the NUL and "with NUL" make 3 + 1 + 8 = 12. The quotes case would break the SQL if values
    // were pasted in rather than bound.
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"plain", "true"},
        {"unicode", "Zürich — 東京 🚴‍♀️"},
        {"json", R"({"ids":["a\/b"],"date":0})"},
        {"embedded NUL", std::string("a\0b", 3)},
        {"quotes", "'); DROP TABLE settings; --"},
        {std::string("key\0with NUL", 12), "x"},
    };
    // All values are written before any is read, so keys that collided, for instance by being cut
    // at the NUL, would show.
    for (const auto& [key, value] : cases)
        store.write(key, value);
    for (const auto& [key, value] : cases)
        EXPECT_EQ(store.read(key), value) << key;

    EXPECT_EQ(store.read("never written"), std::nullopt);
    store.write("plain", "false");
    EXPECT_EQ(store.read("plain"), "false");
    store.remove("plain");
    store.remove("never written");
    EXPECT_EQ(store.read("plain"), std::nullopt);
    // An empty value is still a value and must not read as nullopt.
    EXPECT_EQ(store.read("empty"), "");
}

TEST_F(UserDefaultsKeyValueStoreTest, ListsTheKeysItHoldsNow)
{
    UserDefaultsKeyValueStore store(root / "keys.sqlite");
    EXPECT_TRUE(store.allKeys().empty());
    // "b" goes in before "a", so the expected list proves sorting and not insertion order.
    store.write("b", "1");
    store.write("a", "2");
    store.write(std::string("c\0d", 3), "3");
    store.write("gone", "4");
    store.remove("gone");
    EXPECT_EQ(store.allKeys(), (std::vector<std::string> {"a", "b", std::string("c\0d", 3)}));
}

TEST_F(UserDefaultsKeyValueStoreTest, HoldersOfOneFileShareItsValues)
{
    auto file = root / "suite.sqlite";
    UserDefaultsKeyValueStore first(file);
    // A different spelling of the same path must reach the same Domain.
    UserDefaultsKeyValueStore second(root / "." / "suite.sqlite");
    UserDefaultsKeyValueStore copy = first;

    first.write("k", "1");
    EXPECT_EQ(second.read("k"), "1");
    copy.write("k", "2");
    EXPECT_EQ(first.read("k"), "2");
    // Both report the registry's path, not the one each was given.
    EXPECT_EQ(second.file(), first.file());

    UserDefaultsKeyValueStore otherFile(root / "other.sqlite");
    EXPECT_EQ(otherFile.read("k"), std::nullopt);
}

TEST_F(UserDefaultsKeyValueStoreTest, ValuesSurviveClosingAndReopening)
{
    auto file = root / "suite.sqlite";
    // The temporary is the sole holder, so its Domain and connection are gone at the end of this
    // statement.
    UserDefaultsKeyValueStore(file).write("k", "kept");
    // The first holder is gone, so this opens the file anew.
    EXPECT_EQ(UserDefaultsKeyValueStore(file).read("k"), "kept");
}

TEST_F(UserDefaultsKeyValueStoreTest, AValueIsOnDiskWhenWriteReturns)
{
    auto file = root / "suite.sqlite";
    // Forked before this test opens a store, since an SQLite connection must not be carried across
    // a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            UserDefaultsKeyValueStore store(file);
            store.write("velmora.activeRideSession", "ride-42");
        } catch (...) {
            // _exit keeps the child from returning into the test runner and deleting the parent's
            // folder in TearDown. Code 3 means the write threw, 4 that the kill did not take
            // effect.
            _exit(3);
        }
        // SIGKILL runs no destructors, so nothing closes the database or folds its log into the
        // main file; the parent must find the value as write left it.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    EXPECT_EQ(UserDefaultsKeyValueStore(file).read("velmora.activeRideSession"), "ride-42");
}

TEST_F(UserDefaultsKeyValueStoreTest, ADamagedFileIsSetAsideAndAFreshOneStarted)
{
    auto file = root / "suite.sqlite";
    // An SQLite file begins with a fixed text header, so 4096 equal bytes are refused as not a
    // database.
    const std::string garbage(4096, '\x5a');
    const std::string garbageLog = "not a write-ahead log";
    writeFile(file, garbage);
    writeFile(root / "suite.sqlite-wal", garbageLog);

    // Clears what earlier tests may have posted, as the notices are shared by the whole process.
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    {
        UserDefaultsKeyValueStore store(file);
        // This first read does the work: the open fails, the file is set aside and a new one is
        // made. The fresh table has no "k".
        EXPECT_EQ(store.read("k"), std::nullopt);
        store.write("k", "fresh");
        EXPECT_EQ(store.read("k"), "fresh");
    }
    EXPECT_EQ(UserDefaultsKeyValueStore(file).read("k"), "fresh");
    // Told once; the fresh file opens quietly.
    EXPECT_EQ(StoredDataNotices::shared().take(),
              std::vector<std::string> {"Some of your saved settings could not be read and were reset."});

    // The damaged file is kept byte for byte. (SQLite itself drops a log that holds no valid
    // frame when it gives up on the file; one with frames would be kept beside the copy.)
    auto copies = damagedCopies();
    // ASSERT, because copies[0] below needs an element.
    ASSERT_EQ(copies.size(), 1u);
    auto name = copies[0].filename().string();
    // rfind with position 0 tests for a prefix; the next check allows nothing but digits after it.
    EXPECT_EQ(name.rfind("suite.sqlite.damaged-", 0), 0u) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789", std::string("suite.sqlite.damaged-").size()), std::string::npos)
        << name;
    EXPECT_EQ(contents(copies[0]), garbage);

    // A second damage, even within the same second, keeps both damaged copies.
    writeFile(file, "still not a database");
    // The new garbage must stand alone, without a log of the fresh database beside it. Removing a
    // file that closing has already deleted does no harm.
    fs::remove(root / "suite.sqlite-wal");
    fs::remove(root / "suite.sqlite-shm");
    UserDefaultsKeyValueStore again(file);
    EXPECT_EQ(again.read("k"), std::nullopt);
    EXPECT_EQ(damagedCopies().size(), 2u);
}

// A folder that is a file (as root, the one way a test can deny a folder) ends nothing: the domain
// is kept in memory for the process, and the rider hears once why changes won't last.
TEST_F(UserDefaultsKeyValueStoreTest, AnUnusableLocationKeepsTheDomainInMemoryAndSaysSoOnce)
{
    // The constructor cannot make the folder but does not throw. The first read then fails to open
    // the file, and since nothing can exist below a plain file, this counts as unusable rather
    // than damaged.
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    writeFile(root / "plain-file", "x");
    UserDefaultsKeyValueStore store(root / "plain-file" / "suite.sqlite");
    EXPECT_EQ(store.read("k"), std::nullopt);
    store.write("k", "v");
    EXPECT_EQ(store.read("k"), "v");
    store.remove("k");
    EXPECT_EQ(store.read("k"), std::nullopt);
    // Four further calls followed the first read, yet one notice is expected, because the
    // in-memory connection stays open.
    EXPECT_EQ(StoredDataNotices::shared().take(),
              std::vector<std::string> {"tarvik couldn't open its settings folder (" + (root / "plain-file").string() + "), so changes to your settings won't be kept after you quit."});
    // The file standing in the folder's place must be left alone.
    EXPECT_TRUE(fs::is_regular_file(root / "plain-file"));
}

TEST_F(UserDefaultsKeyValueStoreTest, AWriteThatFailsOnDiskThrowsAndKeepsTheOldValue)
{
    auto file = root / "suite.sqlite";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child caps its file size, so the next large write fails inside SQLite.
        int result = 0;
        try {
            UserDefaultsKeyValueStore store(file);
            store.write("k", "old");
            // Going over the size limit raises SIGXFSZ, which ends the process by default.
            // Ignored, it lets the write fail with an error that SQLite can report.
            signal(SIGXFSZ, SIG_IGN);
            // Capped at the log's present size: the next commit appends frames past that point,
            // and 1 << 20 bytes (1 MiB) cannot fit.
            rlimit limit {static_cast<rlim_t>(fs::file_size(root / "suite.sqlite-wal")),
                          static_cast<rlim_t>(fs::file_size(root / "suite.sqlite-wal"))};
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                store.write("k", std::string(1 << 20, 'x'));
                result = 10;
            } catch (const SettingsStoreError& error) {
                if (error.kind() != SettingsStoreError::Kind::writeFailed)
                    result = 11;
            }
            // Reading through the same store also shows that it stays usable after the failure.
            if (result == 0 && store.read("k") != "old")
                result = 12;
        } catch (...) {
            // reported: any other failure is the child's answer, read by its exit code.
            result = 13;
        }
        // Each outcome has its own code, since a failed expectation recorded in the child would
        // not reach the parent's results.
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: reported success, 11: wrong kind, 12: old value lost, 13: other";
    // Opened by the parent without the size limit, so this shows what the file really holds.
    EXPECT_EQ(UserDefaultsKeyValueStore(file).read("k"), "old");
}

TEST_F(UserDefaultsKeyValueStoreTest, SuitesLiveInTheConfigFolderUnderSafeNames)
{
    ScopedEnvironment config("XDG_CONFIG_HOME", root.c_str());
    EXPECT_EQ(UserDefaultsKeyValueStore::directory(), root / "tarvik");
    auto suite = UserDefaultsKeyValueStore::suite("velmora.rider.3f2a-b_c");
    EXPECT_EQ(suite->file(), root / "tarvik" / "velmora.rider.3f2a-b_c.sqlite");
    suite->write("k", "v");
    EXPECT_TRUE(fs::exists(root / "tarvik" / "velmora.rider.3f2a-b_c.sqlite"));

    // The last entry needs its length of 3, or it would become the valid name "a".
    const std::string invalid[] = {"", ".", "..", "/", "a/b", "../escape", std::string("a\0b", 3)};
    for (const auto& name : invalid) {
        EXPECT_FALSE(UserDefaultsKeyValueStore::isValidSuiteName(name)) << name;
        // The unary plus turns each lambda into a function pointer; without it the two would have
        // different types and could not share a list.
        for (auto action : {+[](std::string_view n) { UserDefaultsKeyValueStore::suite(n); },
                            +[](std::string_view n) { UserDefaultsKeyValueStore::removeSuite(n); }}) {
            try {
                action(name);
                ADD_FAILURE() << "accepted " << name;
            } catch (const SettingsStoreError& error) {
                EXPECT_EQ(error.kind(), SettingsStoreError::Kind::invalidSuiteName);
            }
        }
    }
    // Just the exact names "." and ".." are refused, not every name that starts with dots.
    EXPECT_TRUE(UserDefaultsKeyValueStore::isValidSuiteName("..hidden"));
}

TEST_F(UserDefaultsKeyValueStoreTest, ConfigFolderFallsBackToHomeUnlessXdgIsAbsolute)
{
    ScopedEnvironment home("HOME", root.c_str());
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // deduce. ScopedEnvironment takes the null as "unset".
    for (const char* config : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(UserDefaultsKeyValueStore::directory(), root / ".config" / "tarvik") << (config ? config : "unset");
    }
}

TEST_F(UserDefaultsKeyValueStoreTest, StandardDomainIsNamedAfterTheBundle)
{
    ScopedEnvironment config("XDG_CONFIG_HOME", root.c_str());
    ScopedEnvironment identifier("CFBundleIdentifier", "app.tarvik.tests");
    // Both variables must be set before this call, because the first call to standard() in the
    // process fixes the path.
    auto standard = UserDefaultsKeyValueStore::standard();
    EXPECT_EQ(standard->file(), root / "tarvik" / "app.tarvik.tests.sqlite");
    // Compares the pointers: the same object, not merely the same file.
    EXPECT_EQ(UserDefaultsKeyValueStore::standard(), standard);
}

TEST_F(UserDefaultsKeyValueStoreTest, RemovingASuiteErasesItsFilesAndLeavesOthers)
{
    ScopedEnvironment config("XDG_CONFIG_HOME", root.c_str());
    auto rider = UserDefaultsKeyValueStore::suite("velmora.rider.a");
    auto other = UserDefaultsKeyValueStore::suite("velmora.rider.b");
    rider->write("k", "rider");
    other->write("k", "other");
    auto folder = root / "tarvik";
    // The log exists while the connection is open, so the removal below has a side file to erase.
    ASSERT_TRUE(fs::exists(folder / "velmora.rider.a.sqlite-wal"));

    // `rider` is still held here, so the erasure goes through its shared Domain and closes its
    // connection.
    UserDefaultsKeyValueStore::removeSuite("velmora.rider.a");
    for (const char* name : {"velmora.rider.a.sqlite", "velmora.rider.a.sqlite-wal", "velmora.rider.a.sqlite-shm"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_EQ(other->read("k"), "other");

    // A holder of the erased suite sees it empty and can use it again.
    EXPECT_EQ(rider->read("k"), std::nullopt);
    rider->write("k", "again");
    // `rider` is still alive, so this new store joins its Domain and sees the value.
    EXPECT_EQ(UserDefaultsKeyValueStore::suite("velmora.rider.a")->read("k"), "again");

    other->removeDomain();
    // No such suite was ever written: there are no files to delete, and that must not throw.
    UserDefaultsKeyValueStore::removeSuite("velmora.rider.never");
    // The read after removeDomain opens a new empty file instead of failing on the closed
    // connection.
    EXPECT_EQ(other->read("k"), std::nullopt);
}

} // namespace
} // namespace tarvik
