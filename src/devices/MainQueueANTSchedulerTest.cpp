/*
 * Drives the timers with a manually advanced clock, so delays pass without waiting and run times
 * can be compared exactly. The tests cover a single run at the due time, cancelling through the
 * handle before and after the run, and blocks whose handle was dropped at once.
 */
#include "devices/MainQueueANTScheduler.h"

#include "foundation/ManualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

TEST(MainQueueANTScheduler, RunsABlockOnceAfterItsDelay)
{
    ManualScheduler scheduler;
    MainQueueANTScheduler timers(scheduler);
    std::vector<double> runs;
    auto handle = timers.after(2.5, [&] { runs.push_back(scheduler.continuousSeconds()); });

    scheduler.advance(2.4);
    EXPECT_TRUE(runs.empty());
    // The clock jumps to 12.4, yet the block must see its due time of 2.5 and run just once.
    scheduler.advance(10);
    EXPECT_EQ(runs, (std::vector<double> {2.5}));
}

TEST(MainQueueANTScheduler, ACancelledHandleSuppressesItsBlockAndCancellingLaterChangesNothing)
{
    ManualScheduler scheduler;
    MainQueueANTScheduler timers(scheduler);
    int cancelledRuns = 0;
    int ran = 0;
    auto cancelled = timers.after(1, [&] { ++cancelledRuns; });
    auto kept = timers.after(1, [&] { ++ran; });
    cancelled->cancelled = true;

    scheduler.advance(1);
    kept->cancelled = true;
    scheduler.advance(5);

    EXPECT_EQ(cancelledRuns, 0);
    EXPECT_EQ(ran, 1);
}

TEST(MainQueueANTScheduler, ABlockRunsEvenWhenItsHandleWasNotKeptAndMayScheduleTheNextRun)
{
    ManualScheduler scheduler;
    MainQueueANTScheduler timers(scheduler);
    std::vector<double> ticks;
    // The lambda captures this variable by reference in order to reschedule itself, so the
    // variable must live until the last run.
    std::function<void()> watchdog = [&] {
        ticks.push_back(scheduler.continuousSeconds());
        if (ticks.size() < 3)
            (void)timers.after(1, watchdog);
    };
    (void)timers.after(1, watchdog);

    scheduler.advance(10);
    EXPECT_EQ(ticks, (std::vector<double> {1, 2, 3}));
}

} // namespace
} // namespace tarvik
