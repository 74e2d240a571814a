/*
 * Exercises the locks, the request pickup and the early exits of InstallTransaction against a
 * temporary folder, with real files and real flock calls but a manual clock. The base fixture
 * supplies an environment whose waits advance that clock and whose running checks follow a
 * scripted list. The derived fixture adds paths, notes and a relaunch counter for complete runs,
 * which are judged by the result file, the notes and what is left on disk. No test here gets as
 * far as exchanging an app.
 */
#include "updates/install/InstallTransaction.h"

#include "testing/ManualScheduler.h"
#include "updates/InstallJournal.h"
#include "updates/InstallRequest.h"
#include "updates/UpdateJSON.h"
#include "updates/exchange/UpdateExchange.h"
#include "updates/exchange/UpdatePosixError.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The environments made here capture the fixture by pointer, so the counters and the clock are
// shared by all transactions of one test.
class InstallTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "tarvik Updates");
        exchange = UpdateExchange::open(folder / "tarvik Updates");
    }

    InstallEnvironment environment()
    {
        InstallEnvironment env;
        env.now = [] { return Date(800000000); };
        env.isAppRunning = [this](std::optional<std::int32_t>) {
            ++runningChecks;
            // Answers are used up from the front, one for each check; once the list is empty the
            // app counts as not running. A test that sets nothing therefore sees no app at all.
            return appRunningAnswers.empty() ? false : [&] {
                const bool answer = appRunningAnswers.front();
                appRunningAnswers.erase(appRunningAnswers.begin());
                return answer;
            }();
        };
        // uptime and sleep work on the same manual clock, so a wait of several seconds ends as
        // soon as its sleeps add up, without real time passing.
        env.uptime = [this] { return scheduler.continuousSeconds(); };
        env.sleep = [this](double s) {
            ++sleeps;
            scheduler.advance(s);
        };
        return env;
    }

    // An app instance's shared lock on its own open of the file.
    int appHoldsSharedLock()
    {
        // flock locks belong to the open file description, so a second open within this process
        // conflicts just as another process would.
        const int fd = ::open((folder / "tarvik Updates" / "launch.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
        return fd;
    }

    // Asks for a shared lock, as an app instance would, so it fails while the helper holds its
    // exclusive one. Without O_CREAT a missing lock file also reads as not free. Closing the
    // descriptor gives back what the probe took.
    bool lockIsFree()
    {
        const int fd = ::open((folder / "tarvik Updates" / "launch.lock").c_str(), O_RDWR | O_CLOEXEC);
        const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }

    UpdateTestFolder folder;
    std::unique_ptr<UpdateExchange> exchange;
    ManualScheduler scheduler;
    std::vector<bool> appRunningAnswers;
    int runningChecks = 0;
    int sleeps = 0;
    // Filled by stat inside the expectations that compare permission bits.
    struct stat lockInfo {};
};

TEST_F(InstallTransactionTest, APassedDeadlineStillMakesOneAttempt)
{
    InstallTransaction transaction(environment());
    // The deadline of -1 is already behind the clock, so success proves that the attempt comes
    // before the deadline check. No sleep may be counted either.
    EXPECT_TRUE(transaction.acquireInterlock(*exchange, -1));
    EXPECT_GE(transaction.interlockFD, 0);
    EXPECT_FALSE(lockIsFree());
    EXPECT_EQ(sleeps, 0);
}

TEST_F(InstallTransactionTest, AnAppInstanceHoldingItsLockKeepsTheHelperWaitingUntilTheDeadline)
{
    const int app = appHoldsSharedLock();
    InstallTransaction transaction(environment());
    EXPECT_FALSE(transaction.acquireInterlock(*exchange, 5));
    // The descriptor is back at -1, so a failed wait leaves no lock file open.
    EXPECT_EQ(transaction.interlockFD, -1);
    // Every 0.1 s until the deadline, and not one poll past it.
    EXPECT_GE(sleeps, 50);
    // Adding up steps of 0.1 need not give exactly 5 in floating point, hence the tiny allowance.
    EXPECT_GE(scheduler.continuousSeconds(), 5 - 1e-9);
    EXPECT_LT(scheduler.continuousSeconds(), 5.1);
    ::close(app);
}

TEST_F(InstallTransactionTest, AnAppStartingRightAfterTheGrantMakesItLetGo)
{
    // Not running, then running once the lock is granted, then quit for good.
    appRunningAnswers = {false, true, false, false};
    InstallTransaction transaction(environment());
    EXPECT_TRUE(transaction.acquireInterlock(*exchange, 10));
    // Each attempt checks twice, before and after taking the lock. The first sees false and then
    // true, lets go and sleeps once; the second sees false twice and keeps the lock, which makes
    // four checks.
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(runningChecks, 4);
}

TEST_F(InstallTransactionTest, ReleasingTheTransactionFreesBothLocks)
{
    {
        // The inner scope ends the transaction's life, so the locks have to be dropped by its
        // destructor and not by an explicit call.
        InstallTransaction transaction(environment());
        ASSERT_TRUE(transaction.acquireInterlock(*exchange, 0));
        transaction.lockFD = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(transaction.lockFD, LOCK_EX | LOCK_NB), 0);
    }
    EXPECT_TRUE(lockIsFree());
    const int state = ::open((folder / "lock").c_str(), O_RDWR | O_CLOEXEC);
    // An exclusive request succeeds only when nobody else holds the lock, so this shows the state
    // lock is gone.
    EXPECT_EQ(::flock(state, LOCK_EX | LOCK_NB), 0);
    ::close(state);
}

TEST_F(InstallTransactionTest, ASecondHelperWaitsForTheStateLockAndThenGivesUp)
{
    auto env = environment();
    env.state = folder.path();
    // acquireLock takes its limit from exitTimeout, so the second helper gives up after about 2
    // seconds of manual time.
    env.exitTimeout = 2;
    InstallTransaction first(env);
    first.acquireLock();
    EXPECT_GE(first.lockFD, 0);
    // The comma expression runs stat first and then reads the mode; masking with 0777 drops the
    // file type bits.
    EXPECT_EQ((::stat((folder / "lock").c_str(), &lockInfo), lockInfo.st_mode & 0777), 0600u);

    InstallTransaction second(env);
    try {
        second.acquireLock();
        ADD_FAILURE() << "the lock was taken twice";
    } catch (const UpdatePosixError& error) {
        EXPECT_EQ(error.code(), EBUSY);
    }
    EXPECT_EQ(second.lockFD, -1);
    EXPECT_GE(scheduler.continuousSeconds(), 2 - 1e-9);
    // Leaves room for the last poll to run slightly past the limit.
    EXPECT_LT(scheduler.continuousSeconds(), 2.2);

    // acquireLock does not create the state folder, and its absence comes out as EACCES.
    env.state = folder / "missing";
    InstallTransaction nowhere(env);
    try {
        nowhere.acquireLock();
        ADD_FAILURE() << "a lock without a state folder";
    } catch (const UpdatePosixError& error) {
        EXPECT_EQ(error.code(), EACCES);
    }
}

TEST_F(InstallTransactionTest, ARequestIsTakenOnceEvenWhenItCannotBeRead)
{
    InstallTransaction transaction(environment());
    InstallRequest request;
    request.nonce = "n1";
    request.version = {2, 15, 0, 402};
    request.relaunch = true;
    exchange->write(UpdateJSON::encode(request.toJson()), "install-request.json");
    const auto taken = transaction.takeRequest(*exchange);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->nonce, "n1");
    EXPECT_TRUE(taken->relaunch);
    // The first call removed the file, so one request cannot start two installs.
    EXPECT_FALSE(transaction.takeRequest(*exchange));

    exchange->write(std::string_view("{not json"), "install-request.json");
    EXPECT_FALSE(transaction.takeRequest(*exchange));
    // A broken request is removed as well; left in place it would be met again by each later run.
    EXPECT_FALSE(fs::exists(folder / "tarvik Updates" / "install-request.json"));
}

// The helper's whole run without an install to do, or before it can start one.
class InstallTransactionRunTest : public InstallTransactionTest {
protected:
    // The target path is set but no app is created there, so code that reads the bundle finds
    // none.
    InstallEnvironment runEnvironment()
    {
        auto env = environment();
        env.target = folder / "Applications" / "tarvik.app";
        env.exchange = folder / "tarvik Updates";
        env.exchangeRoot = folder.path();
        env.state = folder / "state";
        env.now = [] { return Date(800000000); };
        env.note = [this](const std::string& text) { notes.push_back(text); };
        // Counts the launches and starts nothing.
        env.relaunch = [this](const fs::path&) {
            ++relaunches;
            return true;
        };
        return env;
    }

    InstallRequest request() const
    {
        InstallRequest r;
        r.nonce = "n2";
        r.version = {2, 15, 0, 402};
        r.relaunch = true;
        // Equal to the fixed clock of the environment, which gives the request an age of 0, inside
        // the accepted window.
        r.createdAt = Date(800000000);
        return r;
    }

    std::optional<UpdateInstallResult> result() const
    {
        try {
            const Data bytes = exchange->read("install-result.json", 65536);
            return UpdateInstallResult::fromJson(UpdateJSON::decode(std::string(bytes.begin(), bytes.end())));
        } catch (const std::exception&) {
            // fallback: no result written, or none that reads: the tests expect none.
            return std::nullopt;
        }
    }

    std::vector<std::string> notes;
    int relaunches = 0;
};

TEST_F(InstallTransactionRunTest, WithoutARequestOnlyRecoveryRuns)
{
    EXPECT_EQ(InstallTransaction(runEnvironment()).run(), std::nullopt);
    EXPECT_EQ(notes, std::vector<std::string> {"no install request; recovery only"});
    EXPECT_FALSE(result());
    // run creates the state folder itself, closed to other users, and its lock file stays behind
    // afterwards.
    EXPECT_TRUE(fs::exists(folder / "state" / "lock"));
    EXPECT_EQ((::stat((folder / "state").c_str(), &lockInfo), lockInfo.st_mode & 0777), 0700u);

    // An oversized request is taken away unread; one of exactly the limit is read.
    exchange->write(std::string(4194305, ' '), "install-request.json");
    EXPECT_EQ(InstallTransaction(runEnvironment()).run(), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "tarvik Updates" / "install-request.json"));
    EXPECT_FALSE(result());
    // 4194304 bytes is the limit itself, so this one is read. Blanks alone are no JSON, which is
    // why a requestInvalid result now exists, whereas one byte more produced none.
    exchange->write(std::string(4194304, ' '), "install-request.json");
    EXPECT_EQ(InstallTransaction(runEnvironment()).run(), std::nullopt);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->reason, UpdateInstallResult::Reason::requestInvalid);
}

TEST_F(InstallTransactionRunTest, ARequestThatDoesNotReadIsAnsweredAsInvalid)
{
    // The first text fails as JSON; the second is well formed but lacks the other fields of a
    // request.
    for (const std::string text : {"{not json", "{\"nonce\": \"n3\"}"}) {
        SCOPED_TRACE(text);
        notes.clear();
        exchange->write(text, "install-request.json");
        EXPECT_EQ(InstallTransaction(runEnvironment()).run(), std::nullopt);
        EXPECT_EQ(notes, std::vector<std::string> {"no install request; recovery only"});
        const auto written = result();
        ASSERT_TRUE(written);
        // The nonce stays empty even for the text that contains n3: nothing is taken over from a
        // request that does not read as a whole.
        EXPECT_EQ(written->nonce, "");
        EXPECT_EQ(written->status, UpdateInstallResult::Status::failed);
        EXPECT_EQ(written->reason, UpdateInstallResult::Reason::requestInvalid);
        EXPECT_FALSE(written->version);
        EXPECT_FALSE(fs::exists(folder / "tarvik Updates" / "install-request.json"));
    }
}

TEST_F(InstallTransactionRunTest, NoStateFolderOrNoUpdateFolderStopsBeforeAnything)
{
    // A plain file under the folder's name keeps run from creating the state folder.
    UpdateTestFolder::put(folder / "state", "a file in its place");
    exchange->write(UpdateJSON::encode(request().toJson()), "install-request.json");
    EXPECT_EQ(InstallTransaction(runEnvironment()).run(), std::nullopt);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes.front().starts_with("no helper state or lock at " + (folder / "state").string() + ": ")) << notes.front();
    // The request has not been taken, so a later run can still find it.
    EXPECT_TRUE(fs::exists(folder / "tarvik Updates" / "install-request.json"));

    // Without the update folder no journal is settled either.
    fs::remove(folder / "state");
    fs::create_directories(folder / "state");
    // reconcile would quarantine a journal like this. That it is still there at the end shows
    // recovery was never reached.
    UpdateTestFolder::put(folder / "state" / "journal.json", "unreadable");
    notes.clear();
    auto env = runEnvironment();
    env.exchange = folder / "missing";
    EXPECT_EQ(InstallTransaction(env).run(), std::nullopt);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes.front().starts_with("can't open the update folder " + (folder / "missing").string() + ": ")) << notes.front();
    EXPECT_TRUE(fs::exists(folder / "state" / "journal.json"));
}

TEST_F(InstallTransactionRunTest, AnUnsettledEarlierInstallRefusesTheNewOneAndBringsTheAppBack)
{
    // Target and work path are built the way reconcile derives them; otherwise the journal would
    // be set aside as foreign and the case under test would not arise.
    InstallJournal journal;
    journal.transactionID = "0a1b2c3d-0000-4000-8000-00000000abcd";
    journal.nonce = "earlier";
    journal.targetPath = (folder / "Applications" / "tarvik.app").string();
    journal.workPath = (folder / "Applications" / (".tarvik-update-" + journal.transactionID)).string();
    journal.fromVersion = {2, 14, 0, 317};
    journal.toVersion = {2, 15, 0, 402};
    fs::create_directories(folder / "state");
    InstallTransaction::durableWrite(UpdateJSON::encode(journal.toJson()), folder / "state" / "journal.json");
    exchange->write(UpdateJSON::encode(request().toJson()), "install-request.json");

    auto env = runEnvironment();
    // Recovery cannot record that it settled the earlier install.
    env.failingWrites = {"journal.abandoned"};
    const auto outcome = InstallTransaction(env).run();
    ASSERT_TRUE(outcome);
    // The answer belongs to the new request, not to the earlier install.
    EXPECT_EQ(outcome->nonce, "n2");
    EXPECT_EQ(outcome->status, UpdateInstallResult::Status::failed);
    EXPECT_EQ(outcome->reason, UpdateInstallResult::Reason::internalError);
    EXPECT_EQ(outcome->version, request().version);
    EXPECT_FALSE(outcome->backupRetained);
    // Recovery had already written a result for the earlier nonce; the file must end up holding
    // the one for n2.
    EXPECT_EQ(result(), outcome);
    // The app that quit for this update is started again exactly once, although nothing was
    // installed.
    EXPECT_EQ(relaunches, 1);
}

} // namespace
} // namespace tarvik
