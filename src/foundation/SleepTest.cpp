/*
 * Drives Sleep on virtual time, so no test sleeps for real. A Job runs its coroutine up to the
 * first suspension inside the call that makes it; the test then advances the scheduler or cancels,
 * and looks at what the coroutine wrote through a reference. The locals it refers to are declared
 * before the Job, so they are still alive when its destructor destroys the frame.
 */
#include "foundation/Sleep.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

// The smallest coroutine type: starts at once, keeps its frame until the test lets it go, so a
// test can look at the outcome or destroy the coroutine while it is suspended.
struct Job {
    struct promise_type {
        Job get_return_object() { return Job {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive after the body returns. Without it the frame
        // would free itself, and both done() and the destructor would use a dead handle.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    explicit Job(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    // Emptying the source leaves one owner, so the frame is destroyed once.
    Job(Job&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Job()
    {
        if (handle)
            handle.destroy();
    }
    bool done() const { return handle.done(); }
    std::coroutine_handle<promise_type> handle;
};

// The result stays empty until the sleep ends, so a test can tell "still asleep" from "woke with
// false".
Job sleepOnce(Scheduler& scheduler, double seconds, CancelToken token, std::optional<bool>& result)
{
    result = co_await sleepFor(scheduler, seconds, token);
}

TEST(Sleep, SleepsTheWholeTimeOnVirtualTime)
{
    ManualScheduler scheduler;
    std::optional<bool> result;
    Job job = sleepOnce(scheduler, 30, {}, result);
    scheduler.advance(29.9);
    // Tests that the optional is empty, not that it holds false: at 29.9 of 30 s the coroutine is
    // still suspended.
    EXPECT_FALSE(result);
    scheduler.advance(0.1);
    EXPECT_EQ(result, true);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST(Sleep, CancelCutsItShortAtTheNextTurnWithoutMovingTime)
{
    ManualScheduler scheduler;
    CancelSource source;
    std::optional<bool> result;
    Job job = sleepOnce(scheduler, 30, source.token(), result);
    scheduler.advance(10);

    source.cancel();
    // cancel() only posts the wake-up, so the result must still be empty here; runDue() then
    // delivers it.
    EXPECT_FALSE(result) << "resumed inside cancel()";
    scheduler.runDue();

    EXPECT_EQ(result, false);
    // The clock still reads the 10 s advanced before the cancel, not the 30 s the sleep was to
    // last.
    EXPECT_EQ(scheduler.continuousSeconds(), 10);
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "the timer outlived the sleep";
}

TEST(Sleep, AnswersAtOnceForACancelledTokenOrNoTime)
{
    struct Case {
        double seconds;
        bool cancelled;
        bool expected;
    };
    // With {0, false} there is nothing to wait for and no cancel, so the answer is true. {0, true}
    // shows that the cancel decides even when no time was asked for. No case advances the
    // scheduler, because await_ready() answers without suspending.
    for (Case c : {Case {5, true, false}, Case {0, false, true}, Case {-1, false, true}, Case {0, true, false}}) {
        ManualScheduler scheduler;
        CancelSource source;
        if (c.cancelled)
            source.cancel();
        std::optional<bool> result;
        Job job = sleepOnce(scheduler, c.seconds, source.token(), result);
        EXPECT_EQ(result, c.expected) << c.seconds << " " << c.cancelled;
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

TEST(Sleep, CancelFromAnotherThreadResumesOnTheOwnerThread)
{
    ManualScheduler scheduler;
    CancelSource source;
    std::optional<bool> result;
    std::thread::id resumedOn;
    // The captures live in the closure object and not in the coroutine frame, so `sleeper` has to
    // outlive the job. A temporary lambda called on the spot would leave them dangling.
    auto sleeper = [&]() -> Job {
        result = co_await sleepFor(scheduler, 60, source.token());
        resumedOn = std::this_thread::get_id();
    };
    Job job = sleeper();
    std::thread canceller([source] { source.cancel(); });
    // Joining first makes sure the wake-up is already posted when runDue() looks for work.
    canceller.join();
    scheduler.runDue();
    EXPECT_EQ(result, false);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Sleep, DestroyingTheSleepingCoroutineStopsItsTimerAndCancel)
{
    ManualScheduler scheduler;
    CancelSource source;
    std::optional<bool> result;
    {
        Job job = sleepOnce(scheduler, 30, source.token(), result);
        // The one pending item is the sleep's 30 s timer.
        EXPECT_EQ(scheduler.pendingCount(), 1u);
    }
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // Neither the cancel nor the time passing may resume the destroyed frame; the result staying
    // empty shows that nothing ran.
    source.cancel();
    scheduler.advance(60);
    EXPECT_FALSE(result);
}

// The shape of every periodic loop: a pass, then a 30 s sleep that ends the loop when cancelled.
Job syncLoop(Scheduler& scheduler, CancelToken token, std::vector<double>& passes)
{
    while (!token.isCancelled()) {
        passes.push_back(scheduler.continuousSeconds());
        const bool slept = co_await sleepFor(scheduler, 30, token);
        if (!slept)
            co_return;
    }
}

TEST(Sleep, ThirtySecondLoopRunsOnVirtualTimeAndEndsOnCancel)
{
    ManualScheduler scheduler;
    CancelSource source;
    std::vector<double> passes;
    Job loop = syncLoop(scheduler, source.token(), passes);
    scheduler.advance(95);
    // The first pass runs at 0 inside the call to syncLoop, and the sleeps then end at 30, 60 and
    // 90. The next would end at 120, so at 95 the loop is asleep.
    EXPECT_EQ(passes, (std::vector<double> {0, 30, 60, 90}));

    source.cancel();
    scheduler.runDue();
    EXPECT_TRUE(loop.done());
    // Moves to 155, past the 120 at which a fifth pass would have run.
    scheduler.advance(60);
    EXPECT_EQ(passes.size(), 4u);
}

} // namespace
} // namespace tarvik
