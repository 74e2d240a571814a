#include "updates/install/MacInstallTransaction.h"

#include "foundation/ManualScheduler.h"
#include "updates/UpdateJSON.h"
#include "updates/exchange/MacUpdateExchange.h"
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

class MacInstallTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "tarvik Updates");
        exchange = MacUpdateExchange::open(folder / "tarvik Updates");
    }

    MacInstallEnvironment environment()
    {
        MacInstallEnvironment env;
        env.isAppRunning = [this](std::optional<std::int32_t>) {
            ++runningChecks;
            return appRunningAnswers.empty() ? false : [&] {
                const bool answer = appRunningAnswers.front();
                appRunningAnswers.erase(appRunningAnswers.begin());
                return answer;
            }();
        };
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
        const int fd = ::open((folder / "tarvik Updates" / "launch.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
        return fd;
    }

    bool lockIsFree()
    {
        const int fd = ::open((folder / "tarvik Updates" / "launch.lock").c_str(), O_RDWR | O_CLOEXEC);
        const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }

    UpdateTestFolder folder;
    std::unique_ptr<MacUpdateExchange> exchange;
    ManualScheduler scheduler;
    std::vector<bool> appRunningAnswers;
    int runningChecks = 0;
    int sleeps = 0;
    struct stat lockInfo {};
};

TEST_F(MacInstallTransactionTest, APassedDeadlineStillMakesOneAttempt)
{
    MacInstallTransaction transaction(environment());
    EXPECT_TRUE(transaction.acquireInterlock(*exchange, -1));
    EXPECT_GE(transaction.interlockFD, 0);
    EXPECT_FALSE(lockIsFree());
    EXPECT_EQ(sleeps, 0);
}

TEST_F(MacInstallTransactionTest, AnAppInstanceHoldingItsLockKeepsTheHelperWaitingUntilTheDeadline)
{
    const int app = appHoldsSharedLock();
    MacInstallTransaction transaction(environment());
    EXPECT_FALSE(transaction.acquireInterlock(*exchange, 5));
    EXPECT_EQ(transaction.interlockFD, -1);
    // Every 0.1 s until the deadline, and not one poll past it.
    EXPECT_GE(sleeps, 50);
    EXPECT_GE(scheduler.continuousSeconds(), 5 - 1e-9);
    EXPECT_LT(scheduler.continuousSeconds(), 5.1);
    ::close(app);
}

TEST_F(MacInstallTransactionTest, AnAppStartingRightAfterTheGrantMakesItLetGo)
{
    // Not running, then running once the lock is granted, then quit for good.
    appRunningAnswers = {false, true, false, false};
    MacInstallTransaction transaction(environment());
    EXPECT_TRUE(transaction.acquireInterlock(*exchange, 10));
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(runningChecks, 4);
}

TEST_F(MacInstallTransactionTest, ReleasingTheTransactionFreesBothLocks)
{
    {
        MacInstallTransaction transaction(environment());
        ASSERT_TRUE(transaction.acquireInterlock(*exchange, 0));
        transaction.lockFD = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(transaction.lockFD, LOCK_EX | LOCK_NB), 0);
    }
    EXPECT_TRUE(lockIsFree());
    const int state = ::open((folder / "lock").c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_EQ(::flock(state, LOCK_EX | LOCK_NB), 0);
    ::close(state);
}

TEST_F(MacInstallTransactionTest, ASecondHelperWaitsForTheStateLockAndThenGivesUp)
{
    auto env = environment();
    env.state = folder.path();
    env.exitTimeout = 2;
    MacInstallTransaction first(env);
    first.acquireLock();
    EXPECT_GE(first.lockFD, 0);
    EXPECT_EQ((::stat((folder / "lock").c_str(), &lockInfo), lockInfo.st_mode & 0777), 0600u);

    MacInstallTransaction second(env);
    try {
        second.acquireLock();
        ADD_FAILURE() << "the lock was taken twice";
    } catch (const UpdatePosixError& error) {
        EXPECT_EQ(error.code(), EBUSY);
    }
    EXPECT_EQ(second.lockFD, -1);
    EXPECT_GE(scheduler.continuousSeconds(), 2 - 1e-9);
    EXPECT_LT(scheduler.continuousSeconds(), 2.2);

    env.state = folder / "missing";
    MacInstallTransaction nowhere(env);
    try {
        nowhere.acquireLock();
        ADD_FAILURE() << "a lock without a state folder";
    } catch (const UpdatePosixError& error) {
        EXPECT_EQ(error.code(), EACCES);
    }
}

TEST_F(MacInstallTransactionTest, ARequestIsTakenOnceEvenWhenItCannotBeRead)
{
    MacInstallTransaction transaction(environment());
    MacInstallRequest request;
    request.nonce = "n1";
    request.version = {2, 15, 0, 402};
    request.relaunch = true;
    exchange->write(UpdateJSON::encode(request.toJson()), "install-request.json");
    const auto taken = transaction.takeRequest(*exchange);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->nonce, "n1");
    EXPECT_TRUE(taken->relaunch);
    EXPECT_FALSE(transaction.takeRequest(*exchange));

    exchange->write(std::string_view("{not json"), "install-request.json");
    EXPECT_FALSE(transaction.takeRequest(*exchange));
    EXPECT_FALSE(fs::exists(folder / "tarvik Updates" / "install-request.json"));
}

} // namespace
} // namespace tarvik
