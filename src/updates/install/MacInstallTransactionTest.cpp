#include "updates/install/MacInstallTransaction.h"

#include "foundation/ManualScheduler.h"
#include "updates/exchange/MacUpdateExchange.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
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

} // namespace
} // namespace tarvik
