/*
 * Drives the scheduler through after(), every() and post() and checks which work ran, at what
 * virtual time, and what is still pending. Several tests log their runs through note() and compare
 * the whole log, so order and times are checked together. Handles are kept in variables because
 * dropping one cancels its work.
 */
#include "testing/ManualScheduler.h"

#include "foundation/Error.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

using Log = std::vector<std::pair<std::string, double>>;

// Records each run with the virtual time it saw.
std::function<void()> note(ManualScheduler& scheduler, Log& log, std::string name)
{
    // Holds the scheduler and the log by reference, so both must outlive the work.
    return [&scheduler, &log, name] { log.emplace_back(name, scheduler.continuousSeconds()); };
}

TEST(ManualScheduler, RunsDueWorkInTimeOrderAndTiesInSchedulingOrder)
{
    ManualScheduler scheduler;
    Log log;
    auto c = scheduler.after(2, note(scheduler, log, "c"));
    auto a = scheduler.after(1, note(scheduler, log, "a"));
    auto b = scheduler.after(1, note(scheduler, log, "b"));
    auto d = scheduler.after(2, note(scheduler, log, "d"));
    auto later = scheduler.after(5.5, note(scheduler, log, "later"));

    scheduler.advance(5);

    EXPECT_EQ(log, (Log {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 2}}));
    EXPECT_EQ(scheduler.continuousSeconds(), 5);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    // `later` is due at 5.5 and time stands at 5.
    EXPECT_EQ(scheduler.secondsUntilNext(), 0.5);
}

TEST(ManualScheduler, WorkScheduledByWorkRunsInTheSameWindowWhenDue)
{
    ManualScheduler scheduler;
    Log log;
    // Keeps the handles alive after the callback returns; a dropped handle would cancel its work.
    std::vector<ScheduledWork> held;
    auto first = scheduler.after(1, [&] {
        note(scheduler, log, "first")();
        held.push_back(scheduler.after(0, note(scheduler, log, "now")));
        held.push_back(scheduler.after(0.5, note(scheduler, log, "soon")));
        // Due at 1 + 10 = 11, past the end at 2, so this is the one left pending.
        held.push_back(scheduler.after(10, note(scheduler, log, "outside")));
    });
    auto tie = scheduler.after(1, note(scheduler, log, "tie"));

    scheduler.advance(2);

    // Work added at 1 s joins the queue behind what was already due at 1 s.
    EXPECT_EQ(log, (Log {{"first", 1}, {"tie", 1}, {"now", 1}, {"soon", 1.5}}));
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST(ManualScheduler, AdvanceStopsAtTheEndOfTheWindow)
{
    ManualScheduler scheduler;
    Log log;
    auto work = scheduler.after(1, note(scheduler, log, "a"));
    // Nine steps reach about 0.9, short of 1 by far more than the 1e-9 allowance.
    for (int i = 0; i < 9; ++i)
        scheduler.advance(0.1);
    EXPECT_TRUE(log.empty());
    scheduler.advance(0.1); // 0.1 summed ten times falls short of 1.0 by a rounding error
    EXPECT_EQ(log.size(), 1u);
}

TEST(ManualScheduler, CancelledOrDroppedWorkNeverRunsAndReleasedWorkDoes)
{
    ManualScheduler scheduler;
    Log log;
    auto cancelled = scheduler.after(1, note(scheduler, log, "cancelled"));
    cancelled.cancel();
    cancelled.cancel();
    {
        auto dropped = scheduler.after(1, note(scheduler, log, "dropped"));
    }
    // release() lets the work outlive its temporary handle.
    scheduler.after(1, note(scheduler, log, "released")).release();
    auto replaced = scheduler.after(1, note(scheduler, log, "replaced"));
    // Assigning over a handle cancels the work it held.
    replaced = scheduler.after(1, note(scheduler, log, "replacement"));

    EXPECT_EQ(scheduler.pendingCount(), 2u);
    scheduler.advance(1);
    EXPECT_EQ(log, (Log {{"released", 1}, {"replacement", 1}}));
}

TEST(ManualScheduler, CancelReleasesTheCapturesAtOnce)
{
    ManualScheduler scheduler;
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> watch = captured;
    auto work = scheduler.after(1, [captured] {});
    // The copy in the queued lambda is now the only owner, so `watch` shows when that lambda is
    // destroyed.
    captured.reset();
    EXPECT_FALSE(watch.expired());
    work.cancel();
    EXPECT_TRUE(watch.expired());
}

TEST(ManualScheduler, WorkCanCancelItselfFromInsideItsCallback)
{
    ManualScheduler scheduler;
    int runs = 0;
    ScheduledWork repeating;
    repeating = scheduler.every(1, [&] {
        // The third run is at 3 s; run() then sees the cancel and queues no fourth, though the
        // window lasts until 10.
        if (++runs == 3)
            repeating.cancel();
    });
    scheduler.advance(10);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // Work whose own captures hold its handle, dropped from inside the callback.
    struct Holder {
        ScheduledWork work;
        int runs = 0;
    };
    auto holder = std::make_shared<Holder>();
    std::weak_ptr<Holder> watch = holder;
    holder->work = scheduler.every(1, [holder] {
        ++holder->runs;
        // Cancels the running work, whose lambda owns `holder`. The lambda has to survive until
        // the callback returns, and only then does the last reference go.
        holder->work = ScheduledWork();
    });
    holder.reset();
    scheduler.advance(5);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

struct EveryCase {
    bool firesNow;
    std::vector<double> runTimes;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages.
void PrintTo(const EveryCase& c, std::ostream* out)
{
    *out << (c.firesNow ? "fires now" : "after one interval");
}

class ManualSchedulerEvery : public testing::TestWithParam<EveryCase> {};

TEST_P(ManualSchedulerEvery, RunsOnItsCadenceOverNinetySeconds)
{
    ManualScheduler scheduler;
    std::vector<double> runTimes;
    auto loop = scheduler.every(
        30, [&] { runTimes.push_back(scheduler.continuousSeconds()); }, GetParam().firesNow);

    scheduler.runDue();
    for (int second = 0; second < 90; ++second)
        scheduler.advance(1);

    EXPECT_EQ(runTimes, GetParam().runTimes);
    // The last run was at 90 s, so the next is due at 120.
    EXPECT_EQ(scheduler.secondsUntilNext(), 30);
}

// The generated names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Start, ManualSchedulerEvery,
                         testing::Values(EveryCase {false, {30, 60, 90}}, EveryCase {true, {0, 30, 60, 90}}),
                         [](const auto& info) { return info.param.firesNow ? "FiresNow" : "AfterOneInterval"; });

TEST(ManualScheduler, EveryRefusesAnIntervalThatIsNotPositive)
{
    ManualScheduler scheduler;
    // NaN is false in every ordered comparison, so a check such as `interval <= 0` alone would let
    // it through.
    for (double interval : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_THROW((void)scheduler.every(interval, [] {}), Error) << interval;
}

TEST(ManualScheduler, ClockStartsWhereAskedAndMovesWithAdvance)
{
    const Date start(700'000'000);
    ManualScheduler scheduler(start, 1000);
    const Clock& clock = scheduler;
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(clock.continuousSeconds(), 1000);

    scheduler.advance(2.5);
    EXPECT_EQ(scheduler.now(), start.addingSeconds(2.5));
    EXPECT_EQ(static_cast<Scheduler&>(scheduler).continuousSeconds(), 1002.5);

    // A change of the system time moves only the wall clock.
    scheduler.setNow(Date(10));
    scheduler.advance(1);
    // setNow(10) at 2.5 s puts the wall clock's origin at 7.5, and 7.5 + 3.5 is 11.
    EXPECT_EQ(scheduler.now(), Date(11));
    EXPECT_EQ(scheduler.continuousSeconds(), 1003.5);
}

TEST(ManualScheduler, PostedWorkFromAnyThreadRunsOnTheNextAdvanceWithoutMovingTime)
{
    ManualScheduler scheduler;
    std::vector<std::thread::id> ranOn;
    std::thread poster([&] { scheduler.post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    // Joined first, so the post has surely happened before the checks.
    poster.join();
    EXPECT_TRUE(ranOn.empty());
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    scheduler.runDue();
    EXPECT_EQ(ranOn, std::vector {std::this_thread::get_id()});
    EXPECT_EQ(scheduler.continuousSeconds(), 0);
}

TEST(ManualScheduler, RunNextAndRunUntilIdleJumpToTheWork)
{
    ManualScheduler scheduler;
    Log log;
    EXPECT_FALSE(scheduler.runNext());

    auto heartbeat = scheduler.every(10, note(scheduler, log, "beat"));
    auto chain = scheduler.after(15, [&] {
        note(scheduler, log, "chain")();
        // Released because the temporary handle would otherwise cancel the work as the statement
        // ends.
        scheduler.after(20, note(scheduler, log, "end")).release();
    });

    EXPECT_TRUE(scheduler.runNext());
    EXPECT_EQ(log, (Log {{"beat", 10}}));

    scheduler.runUntilIdle();
    // `end` is due at 15 + 20 = 35. The beats at 20 and 30 run on the way; the one due at 40 stays
    // pending, since repeated work does not keep the loop going.
    EXPECT_EQ(log, (Log {{"beat", 10}, {"chain", 15}, {"beat", 20}, {"beat", 30}, {"end", 35}}));
    EXPECT_EQ(scheduler.continuousSeconds(), 35);
}

TEST(ManualScheduler, WorkThatThrowsLeavesAdvanceAndTheSchedulerGoesOn)
{
    ManualScheduler scheduler;
    int laterRuns = 0;
    auto failing = scheduler.every(1, [] { throw std::runtime_error("broken"); });
    auto later = scheduler.after(2, [&] { ++laterRuns; });

    EXPECT_THROW(scheduler.advance(3), std::runtime_error);
    // Time stays at the due time of the work that threw, not at 3.
    EXPECT_EQ(scheduler.continuousSeconds(), 1);
    // Goes from 1 to 3, passing `later` at 2; the failed work was not queued again.
    scheduler.advance(2);
    EXPECT_EQ(laterRuns, 1);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(ManualScheduler, AdvanceFromInsideWorkIsRefused)
{
    ManualScheduler scheduler;
    // The inner call throws inside the callback, and the exception passes out through the outer
    // advance().
    auto nested = scheduler.after(1, [&] { scheduler.advance(1); });
    EXPECT_THROW(scheduler.advance(1), Error);
}

TEST(ManualScheduler, HandlesOutliveTheScheduler)
{
    ScheduledWork work;
    {
        ManualScheduler scheduler;
        work = scheduler.every(1, [] {});
    }
    // The state is gone, so the handle's weak pointer finds nothing and only the handle itself
    // changes.
    work.cancel();
    EXPECT_FALSE(work.holdsWork());
}

} // namespace
} // namespace tarvik
