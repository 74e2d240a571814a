/*
 * Checks waitAtMost on virtual time: work sleeps on a ManualScheduler, a wait with a limit runs
 * beside it, and the tests look at when the wait returned and what it reported. startWait writes
 * both facts into the fixture, and advance() moves the clock and turns the Qt event loop. The two
 * recorded values stay empty until the wait returns, so an empty optional means that it is still
 * waiting.
 */
#include "foundation/qt/WaitAtMost.h"

#include "foundation/Error.h"
#include "testing/ManualScheduler.h"
#include "foundation/Sleep.h"
#include "foundation/qt/testing/TestApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <optional>

namespace tarvik {
namespace {

class WaitAtMostTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    void advance(double seconds)
    {
        scheduler.advance(seconds);
        QCoreApplication::processEvents();
    }

    TaskHandle<> workTaking(double seconds)
    {
        return TaskHandle<>::start([&scheduler = scheduler, seconds]() -> QCoro::Task<> {
            co_await sleepFor(scheduler, seconds);
        });
    }

    // Starts a bounded wait and notes when it returned and what it said.
    void startWait(TaskHandle<> handle, double limit)
    {
        // The fixture is passed as a parameter, not captured, because the coroutine goes on after
        // this temporary lambda is destroyed and only its parameters are kept in the frame.
        [](WaitAtMostTest* test, TaskHandle<> handle, double limit) -> QCoro::Task<> {
            const bool finished = co_await waitAtMost(handle, limit, test->scheduler);
            test->returnedAt = test->scheduler.continuousSeconds();
            test->finished = finished;
        }(this, std::move(handle), limit);
    }

    ManualScheduler scheduler;
    std::optional<double> returnedAt;
    std::optional<bool> finished;
};

// One race between work and limit. returnsAt is the smaller of workSeconds and limit, and
// finishedInTime says whether the work was the smaller: work of 5 s with a limit of 2 s returns at
// 2 and reports false.
struct Case {
    const char* name;
    double workSeconds;
    double limit;
    double returnsAt;
    bool finishedInTime;
};

// googletest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class WaitAtMostCases : public WaitAtMostTest, public testing::WithParamInterface<Case> {};

TEST_P(WaitAtMostCases, ReturnsAtTheFirstOfTheEndAndTheLimitAndNeverCancels)
{
    const Case c = GetParam();
    auto work = workTaking(c.workSeconds);
    startWait(work, c.limit);

    // Looks just before the expected moment first, so a wait that returns too early fails here and
    // not only by its recorded time.
    advance(c.returnsAt - 0.01);
    EXPECT_FALSE(returnedAt);
    advance(0.01);
    EXPECT_EQ(returnedAt, c.returnsAt);
    EXPECT_EQ(finished, c.finishedInTime);
    EXPECT_EQ(work.isFinished(), c.finishedInTime);

    // The work goes on after a wait that gave up, and nothing of the wait is left behind.
    advance(c.workSeconds);
    // Another workSeconds takes the clock past the end of the work in each case: for LimitFirst 2
    // + 5 = 7, beyond the 5 s it needs.
    EXPECT_TRUE(work.isFinished());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WaitAtMostCases,
                         testing::Values(Case {"WorkFirst", 1.5, 2.0, 1.5, true},
                                         Case {"LimitFirst", 5.0, 2.0, 2.0, false},
                                         Case {"LongSyncHitsItsLimit", 20.0, 8.0, 8.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitAtMostTest, FinishedWorkReturnsAtOnceWithoutATimer)
{
    auto work = TaskHandle<>::start([]() -> QCoro::Task<> { co_return; });
    startWait(work, 2);
    // The clock has not moved: with finished work BoundedWait::await_ready() is true, so the wait
    // never suspends and asks the scheduler for no timer.
    EXPECT_EQ(returnedAt, 0);
    EXPECT_EQ(finished, true);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(WaitAtMostTest, FailedWorkCountsAsFinishedAndThrowsNothing)
{
    auto work = TaskHandle<int>::start([&scheduler = scheduler]() -> QCoro::Task<int> {
        co_await sleepFor(scheduler, 1);
        throw MessageError("offline");
    });
    std::optional<bool> result;
    [](TaskHandle<int> work, Scheduler& scheduler, std::optional<bool>& result) -> QCoro::Task<> {
        const bool finishedInTime = co_await waitAtMost(work, 2, scheduler);
        result = finishedInTime;
    }(work, scheduler, result);
    advance(1);
    // Had the work's exception come out of the co_await, the assignment after it would have been
    // skipped and result would still be empty.
    EXPECT_EQ(result, true);
}

TEST_F(WaitAtMostTest, TwoWaitsSideBySideEndWithTheLongerOne)
{
    // The shape of a launch gate: both waits start together; the caller goes on when both are over.
    auto connections = workTaking(5);
    auto sync = workTaking(3);
    std::optional<double> gateOpenedAt;
    [](TaskHandle<> connections, TaskHandle<> sync, Scheduler& scheduler, std::optional<double>& openedAt) -> QCoro::Task<> {
        // Both waits start running at these calls, so both limits count from the same moment.
        // Awaiting each call directly would start the 8 s limit only once the first wait was over.
        auto first = waitAtMost(connections, 2, scheduler);
        auto second = waitAtMost(sync, 8, scheduler);
        co_await first;
        co_await second;
        openedAt = scheduler.continuousSeconds();
    }(connections, sync, scheduler, gateOpenedAt);

    advance(2);
    // At 2 s the first wait gives up on the 5 s work, but sync needs 3 s and is within its limit
    // of 8 s, so the gate opens at 3.
    EXPECT_FALSE(gateOpenedAt);
    advance(1);
    EXPECT_EQ(gateOpenedAt, 3);
    EXPECT_FALSE(connections.isFinished());
    advance(2);
    EXPECT_TRUE(connections.isFinished());
}

} // namespace
} // namespace tarvik
