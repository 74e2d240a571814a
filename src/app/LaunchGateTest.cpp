/*
 * Measures on a virtual clock when the launch gate opens. Each case builds a gate over connections
 * and a sync of set lengths, starts a wait that notes its return time, and steps the clock to just
 * before and then onto the expected moment. The clock runs on afterwards to show that the work
 * outlives the wait.
 */
#include "app/LaunchGate.h"

#include "testing/ManualScheduler.h"
#include "foundation/Sleep.h"
#include "foundation/qt/testing/TestApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tarvik {
namespace {

// A model whose connections take a set time on the test's virtual clock.
struct GateModel {
    GateModel(ManualScheduler& scheduler, double connectionSeconds, bool expectsSync)
        : scheduler(scheduler), connectionSeconds(connectionSeconds), expectsSync(expectsSync)
    {
    }

    QCoro::Task<> loadConnections()
    {
        co_await sleepFor(scheduler, connectionSeconds);
        connectionsLoaded = true;
    }
    // The loader captures this, so the model must outlive the connections task.
    LaunchGate gate(std::optional<TaskHandle<>> sync)
    {
        return LaunchGate([this]() -> QCoro::Task<> { co_await loadConnections(); }, expectsSync, std::move(sync),
                          scheduler);
    }

    ManualScheduler& scheduler;
    double connectionSeconds;
    bool expectsSync;
    bool connectionsLoaded = false;
};

class LaunchGateTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    TaskHandle<> syncTaking(double seconds)
    {
        return TaskHandle<>::start([&scheduler = scheduler, seconds]() -> QCoro::Task<> {
            co_await sleepFor(scheduler, seconds);
        });
    }
    // Waits at the gate and notes when the wait returned, in seconds since the test began.
    void waitAt(const LaunchGate& gate)
    {
        // Pointers go in as parameters because these are copied into the coroutine frame, while
        // captures would die with the temporary lambda at the end of the statement. A QCoro task
        // starts at once and runs on after its returned object is dropped.
        [](LaunchGateTest* test, const LaunchGate* gate) -> QCoro::Task<> {
            co_await gate->wait();
            test->openedAt = test->scheduler.continuousSeconds();
        }(this, &gate);
    }
    void advance(double seconds)
    {
        scheduler.advance(seconds);
        QCoreApplication::processEvents();
    }

    ManualScheduler scheduler;
    std::optional<double> openedAt;
};

// The gate opens at the later of min(connections, 2) and, if a sync is given and expected,
// min(sync, 8). Connections of 5 s with a sync of 1 s give max(2, 1) = 2; two tasks of 10 s give
// max(2, 8) = 8, not 10.
struct GateCase {
    const char* name;
    double connections;
    std::optional<double> sync; // none: no sync task
    bool expectsSync;
    double opensAt;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages.
void PrintTo(const GateCase& c, std::ostream* out)
{
    *out << c.name;
}

class LaunchGateCases : public LaunchGateTest, public testing::WithParamInterface<GateCase> {};

TEST_P(LaunchGateCases, OpensAtTheFirstOfTheEndAndTheLimitOfEachAndCancelsNothing)
{
    const auto& c = GetParam();
    auto model = std::make_shared<GateModel>(scheduler, c.connections, c.expectsSync);
    std::optional<TaskHandle<>> sync;
    if (c.sync)
        sync = syncTaking(*c.sync);
    const LaunchGate gate = model->gate(sync);
    EXPECT_EQ(gate.trainingPeaksSync.has_value(), c.sync && c.expectsSync);
    waitAt(gate);

    advance(c.opensAt - 0.01);
    EXPECT_FALSE(openedAt);
    advance(0.01);
    EXPECT_EQ(openedAt, c.opensAt);

    // What outlived its limit goes on and finishes on its own.
    advance(30.0);
    EXPECT_TRUE(model->connectionsLoaded);
    EXPECT_TRUE(gate.connections.isFinished());
    if (sync) {
        EXPECT_TRUE(sync->isFinished());
    }
    // Neither a limit's timer nor a sleep is left pending.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , LaunchGateCases,
    testing::Values(GateCase {"SlowConnectionsWithoutTrainingPeaks", 5.0, std::nullopt, false, 2.0},
                    GateCase {"QuickConnections", 0.5, std::nullopt, false, 0.5},
                    GateCase {"ALongTrainingPeaksSync", 1.0, 20.0, true, 8.0},
                    GateCase {"BothSlowTheLimitsRunSideBySide", 10.0, 10.0, true, 8.0},
                    GateCase {"ASyncQuickerThanTheConnections", 5.0, 1.0, true, 2.0},
                    GateCase {"ASyncTheModelDoesNotExpectIsNotWaitedFor", 1.0, 20.0, false, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchGateTest, WorkFinishedBeforeTheWaitLetsItReturnAtOnce)
{
    auto model = std::make_shared<GateModel>(scheduler, 1.0, true);
    const LaunchGate gate = model->gate(syncTaking(3.0));
    advance(5.0);
    // The clock is not stepped after this, so the wait has to run through within the call: the
    // work ended at 1 s and 3 s, and the gate opens at 5 s.
    waitAt(gate);
    EXPECT_EQ(openedAt, 5.0);
}

} // namespace
} // namespace tarvik
