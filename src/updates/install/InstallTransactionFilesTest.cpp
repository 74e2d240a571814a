/*
 * Runs the file operations of the install transaction on real files in a temporary folder, without
 * locks, clocks or a running app. The fixture lays out a state folder, a target app and an
 * exchange folder, and its helpers build an environment and a journal that fits it. Most tests go
 * through a table of inputs and compare error codes by way of errorCode(), then look at the disk
 * to see what was left behind. The last two save journals through one transaction and read them
 * back or let reconcile() judge them.
 */
#include "updates/install/InstallTransaction.h"

#include "updates/UpdateDigest.h"
#include "updates/UpdateJSON.h"
#include "updates/exchange/UpdateExchange.h"
#include "updates/exchange/UpdatePosixError.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Phase = InstallJournal::Phase;

// Turns a step's outcome into a number that a table can hold: the code of the UpdatePosixError, or
// 0 when nothing was thrown. Exceptions of other types pass through and fail the test.
int errorCode(const std::function<void()>& step)
{
    try {
        step();
    } catch (const UpdatePosixError& error) {
        return error.code();
    }
    return 0;
}

class InstallTransactionFilesTest : public ::testing::Test {
protected:
    // The exchange folder is created before it is opened, and the target app exists as an empty
    // folder.
    void SetUp() override
    {
        fs::create_directories(folder / "state");
        fs::create_directories(folder / "Applications" / "tarvik.app");
        fs::create_directories(folder / "tarvik Updates");
        exchange = UpdateExchange::open(folder / "tarvik Updates");
    }

    // Sets just what the file operations use. uptime, sleep and isAppRunning stay empty, and
    // calling an empty std::function throws, so a test that takes a lock must fill them first.
    InstallEnvironment environment() const
    {
        InstallEnvironment env;
        env.target = folder / "Applications" / "tarvik.app";
        env.state = folder / "state";
        env.now = [] { return Date(800000000); };
        return env;
    }

    // A journal that agrees with the transaction's target and work folder, so a test can change
    // one field and know that this field decided the outcome.
    InstallJournal unfinished(const InstallTransaction& transaction) const
    {
        InstallJournal journal;
        journal.transactionID = "0f8fad5b-d9cb-469f-a165-70867728950e";
        journal.nonce = "n";
        journal.targetPath = transaction.env.target.string();
        journal.workPath = transaction.workDirectory(journal.transactionID).string();
        journal.fromVersion = {1, 0, 0, 1};
        journal.toVersion = {1, 1, 0, 2};
        journal.phase = Phase::preparing;
        return journal;
    }

    std::vector<std::string> stateEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "state"))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before tests compare
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before the exchange and therefore destroyed after it, so the folder outlives the
    // object opened on it.
    UpdateTestFolder folder;
    std::unique_ptr<UpdateExchange> exchange;
};

TEST_F(InstallTransactionFilesTest, ADurableWriteReplacesTheFileAndLeavesNoTemporaryBehind)
{
    const fs::path file = folder / "state" / "journal.json";
    UpdateTestFolder::put(file, "old");
    InstallTransaction::durableWrite("new", file);
    EXPECT_EQ(UpdateTestFolder::contents(file), "new");
    EXPECT_EQ(stateEntries(), std::vector<std::string> {"journal.json"});

    // A destination that is a folder cannot be renamed over: the folder stays, no temporary is left.
    fs::create_directories(folder / "state" / "busy" / "inside");
    // The temporary file is written and synced here, and it is the rename that fails, so this
    // covers the clean-up after a finished write.
    EXPECT_EQ(errorCode([&] { InstallTransaction::durableWrite("x", folder / "state" / "busy"); }), EIO);
    EXPECT_EQ(stateEntries(), (std::vector<std::string> {"busy", "journal.json"}));
    // The temporary file cannot be created in a missing folder, which is the earlier failure with
    // its own code.
    EXPECT_EQ(errorCode([&] { InstallTransaction::durableWrite("x", folder / "missing" / "f"); }), EACCES);
}

TEST_F(InstallTransactionFilesTest, BoundedReadsRefuseLinksFoldersAndLargeFiles)
{
    UpdateTestFolder::put(folder / "f", "12345");
    fs::create_symlink(folder / "f", folder / "link");
    // Five bytes against a limit of 5 and then of 4 pin the bound as inclusive.
    EXPECT_EQ(InstallTransaction::readRegularFile(folder / "f", 5), "12345");
    EXPECT_EQ(errorCode([&] { InstallTransaction::readRegularFile(folder / "f", 4); }), EINVAL);
    // A folder opens for reading and is refused by its type, hence EINVAL; the link below already
    // fails to open, hence ENOENT.
    EXPECT_EQ(errorCode([&] { InstallTransaction::readRegularFile(folder / "state", 100); }), EINVAL);
    EXPECT_EQ(errorCode([&] { InstallTransaction::readRegularFile(folder / "link", 100); }), ENOENT);
    EXPECT_EQ(errorCode([&] { InstallTransaction::readRegularFile(folder / "none", 100); }), ENOENT);
}

TEST_F(InstallTransactionFilesTest, TheArchiveCopyMustMatchSizeAndDigestExactly)
{
    // Over one copy block, so the digest runs across blocks.
    const std::string archive(1048576 + 17, 'z');
    const std::string digest = UpdateDigest::sha256Hex(std::string_view(archive));
    std::string upper = digest;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    UpdateTestFolder::put(folder / "ready.zip", archive);
    const auto size = static_cast<std::int64_t>(archive.size());
    struct Case {
        const char* name;
        std::int64_t size;
        std::string sha256;
        int code;
    };
    const std::vector<Case> cases = {
        {"matching", size, digest, 0},
        {"one byte longer than expected", size - 1, digest, EINVAL},
        {"one byte shorter than expected", size + 1, digest, EINVAL},
        {"another digest", size, std::string(64, '0'), EINVAL},
        {"upper-case digest", size, upper, EINVAL},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened again for each case, because a finished copy leaves the offset at the end of the
        // file.
        const int fd = ::open((folder / "ready.zip").c_str(), O_RDONLY | O_CLOEXEC);
        const fs::path to = folder / ("update" + std::to_string(n++) + ".zip");
        EXPECT_EQ(errorCode([&] { InstallTransaction::copyVerified(fd, to, c.size, c.sha256); }), c.code);
        // A wrong size is refused before anything is created.
        EXPECT_EQ(fs::exists(to), c.size == size);
        if (c.code == 0) {
            EXPECT_EQ(UpdateTestFolder::contents(to), archive);
        }
        ::close(fd);
    }
    const int fd = ::open((folder / "ready.zip").c_str(), O_RDONLY | O_CLOEXEC);
    // update0.zip is left from the matching case, so creating the copy must fail although size and
    // digest are right.
    EXPECT_EQ(errorCode([&] { InstallTransaction::copyVerified(fd, folder / "update0.zip", size, digest); }), EEXIST);
    ::close(fd);
    const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder is refused for its type, whatever size is expected.
    EXPECT_EQ(errorCode([&] { InstallTransaction::copyVerified(dir, folder / "d.zip", 0, digest); }), EINVAL);
    ::close(dir);
}

TEST_F(InstallTransactionFilesTest, TransactionIDsAreLowerCaseUUIDs)
{
    // The refused texts include an upper-case spelling, one digit too few, missing hyphens and a
    // path.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"../etc", false},
        {"", false},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(InstallTransaction::isTransactionID(text), accepted) << text;
}

TEST_F(InstallTransactionFilesTest, OnlyAWorkFolderBesideTheTargetIsEverRemoved)
{
    const InstallTransaction transaction(environment());
    const fs::path work = transaction.workDirectory("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(work, folder / "Applications" / ".tarvik-update-0f8fad5b-d9cb-469f-a165-70867728950e");
    // Each path breaks one condition of removeWork: the first has the wrong parent folder, the
    // second an upper-case ID and the third no work prefix.
    const std::vector<fs::path> kept = {
        folder / ".tarvik-update-0f8fad5b-d9cb-469f-a165-70867728950e",
        folder / "Applications" / ".tarvik-update-0F8FAD5B-D9CB-469F-A165-70867728950E",
        folder / "Applications" / "tarvik.app",
    };
    for (const auto& path : kept) {
        // The inner folder shows that the contents were kept, not just the outer name.
        fs::create_directories(path / "x");
        transaction.removeWork(path);
        EXPECT_TRUE(fs::exists(path / "x")) << path;
    }
    // A filled folder, so the removal has to reach below the top level.
    fs::create_directories(work / "previous" / "Contents");
    transaction.removeWork(work);
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(InstallTransactionFilesTest, BundleInformationNeedsIdentifierAndAParsableVersion)
{
    const fs::path app = folder / "Applications" / "tarvik.app";
    // Each refused text differs from the accepted one in one respect: a version of two parts, a
    // build given as a number, no identifier, a list in place of a dictionary, or no JSON at all.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"CFBundleIdentifier":"velmora.app","CFBundleShortVersionString":"2.1.0","CFBundleVersion":"7"})", true},
        {R"({"CFBundleIdentifier":"velmora.app","CFBundleShortVersionString":"2.1","CFBundleVersion":"7"})", false},
        {R"({"CFBundleIdentifier":"velmora.app","CFBundleShortVersionString":"2.1.0","CFBundleVersion":7})", false},
        {R"({"CFBundleShortVersionString":"2.1.0","CFBundleVersion":"7"})", false},
        {R"(["velmora.app"])", false},
        {"not a list", false},
    };
    for (const auto& [plist, readable] : cases) {
        UpdateTestFolder::put(app / "Contents" / "Info.plist", plist);
        const auto info = InstallTransaction::bundleInfo(app);
        EXPECT_EQ(info.has_value(), readable) << plist;
        if (info) {
            EXPECT_EQ(info->version, (UpdateVersion {2, 1, 0, 7}));
        }
    }
}

TEST_F(InstallTransactionFilesTest, TheExchangeSwapsTwoFoldersInOneStep)
{
    fs::create_directories(folder / "a" / "from-a");
    fs::create_directories(folder / "b" / "from-b");
    // Taken before the exchange, so finding it under the other name proves that the folder itself
    // moved and was not copied.
    const auto a = InstallTransaction::fileIdentity(folder / "a");
    InstallTransaction::exchangeEntries(folder / "a", folder / "b");
    EXPECT_TRUE(fs::exists(folder / "a" / "from-b"));
    EXPECT_TRUE(fs::exists(folder / "b" / "from-a"));
    EXPECT_EQ(InstallTransaction::fileIdentity(folder / "b"), a);
    // Both entries must exist, and the system's own code comes through unchanged.
    EXPECT_EQ(errorCode([&] { InstallTransaction::exchangeEntries(folder / "a", folder / "none"); }), ENOENT);
    fs::create_symlink(folder / "a", folder / "link");
    EXPECT_FALSE(InstallTransaction::fileIdentity(folder / "link"));
    EXPECT_TRUE(InstallTransaction::isLink(folder / "link"));
}

TEST_F(InstallTransactionFilesTest, AJournalSaveUnderAFaultNameFailsBeforeWriting)
{
    auto env = environment();
    env.failingWrites = {"journal.swapping"};
    const InstallTransaction transaction(env);
    auto journal = unfinished(transaction);
    // The phase is still preparing, which is not among the fault names, so this save succeeds and
    // leaves a journal to compare with.
    transaction.saveJournal(journal);
    journal.phase = Phase::swapping;
    EXPECT_EQ(errorCode([&] { transaction.saveJournal(journal); }), EIO);
    // The earlier journal is still whole, which shows that the fault struck before the file was
    // replaced.
    EXPECT_EQ(transaction.loadJournal()->phase, Phase::preparing);
}

// Journals recovery must not act on: left alone when finished, set aside when unreadable or not
// this target's, and nothing they name is touched.
TEST_F(InstallTransactionFilesTest, ReconcileLeavesFinishedJournalsAndSetsAsideUnreadableOrForeignOnes)
{
    InstallTransaction transaction(environment());
    // Without a journal a new install may follow, and the state folder stays empty.
    EXPECT_TRUE(transaction.reconcile(*exchange));
    EXPECT_TRUE(stateEntries().empty());

    // A link to nowhere cannot be read as a journal, yet it is an entry in the folder, so it must
    // be set aside and not taken for a missing one.
    fs::create_symlink(folder / "nowhere", folder / "state" / "journal.json");
    EXPECT_TRUE(transaction.reconcile(*exchange));
    ASSERT_EQ(stateEntries().size(), 1u);
    EXPECT_TRUE(stateEntries()[0].starts_with("journal.unreadable-"));
    fs::remove(folder / "state" / stateEntries()[0]);

    auto finished = unfinished(transaction);
    // Committed marks a finished install: the journal must still be there afterwards, equal in
    // every field.
    finished.phase = Phase::committed;
    transaction.saveJournal(finished);
    EXPECT_TRUE(transaction.reconcile(*exchange));
    EXPECT_EQ(transaction.loadJournal(), finished);
    fs::remove(folder / "state" / "journal.json");

    const fs::path work = transaction.workDirectory("0f8fad5b-d9cb-469f-a165-70867728950e");
    // Stands for the saved app in a work folder; it must survive each of the foreign journals
    // below.
    fs::create_directories(work / "previous");
    // One field is changed at a time: another target, an ID in upper case and a work folder
    // elsewhere. Each alone must make the journal foreign.
    const std::vector<std::function<void(InstallJournal&)>> foreign = {
        [&](InstallJournal& j) { j.targetPath = (folder / "Other.app").string(); },
        [&](InstallJournal& j) { j.transactionID = "0F8FAD5B-D9CB-469F-A165-70867728950E"; },
        [&](InstallJournal& j) { j.workPath = (folder / "elsewhere").string(); },
    };
    for (const auto& change : foreign) {
        auto journal = unfinished(transaction);
        change(journal);
        transaction.saveJournal(journal);
        EXPECT_TRUE(transaction.reconcile(*exchange));
        // The journal has left its usual name, so the next round starts without one.
        EXPECT_FALSE(fs::exists(folder / "state" / "journal.json"));
        EXPECT_TRUE(fs::exists(work / "previous"));
    }
    const auto entries = stateEntries();
    // Three separate entries show that a journal set aside later does not overwrite an earlier
    // one.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const std::string& n) { return n.starts_with("journal.foreign-"); }),
              3);
}

} // namespace
} // namespace tarvik
