/*
 * Checks when cancel callbacks run, how often, and what dropping a registration does. The first
 * tests work on one thread and count calls; the last two use real threads, one racing
 * registrations against cancels and the other holding a callback open to see that destruction
 * waits for it.
 */
#include "foundation/CancelToken.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

TEST(CancelToken, DefaultTokenIsNeverCancelled)
{
    CancelToken token;
    int calls = 0;
    auto registration = token.onCancel([&] { ++calls; });
    EXPECT_FALSE(token.isCancelled());
    EXPECT_FALSE(token.canBeCancelled());
    EXPECT_EQ(calls, 0);
}

TEST(CancelToken, CancelReachesEveryCopyAndRunsEachCallbackOnce)
{
    CancelSource source;
    CancelSource sourceCopy = source;
    CancelToken token = source.token();
    CancelToken tokenCopy = token;
    int first = 0, second = 0, dropped = 0;
    auto r1 = token.onCancel([&] { ++first; });
    auto r2 = tokenCopy.onCancel([&] { ++second; });
    {
        // Unregistered at the end of this block, before the cancel, so `dropped` must stay 0.
        auto gone = token.onCancel([&] { ++dropped; });
    }

    EXPECT_TRUE(token.canBeCancelled());
    EXPECT_FALSE(tokenCopy.isCancelled());
    sourceCopy.cancel();
    // Both copies share one state that is already cancelled, so this second call must not raise
    // the counts.
    source.cancel();

    EXPECT_TRUE(token.isCancelled());
    EXPECT_TRUE(tokenCopy.isCancelled());
    EXPECT_TRUE(source.isCancelled());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(dropped, 0);
}

TEST(CancelToken, RegisteringOnACancelledTokenRunsAtOnce)
{
    CancelSource source;
    source.cancel();
    int calls = 0;
    auto registration = source.token().onCancel([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(CancelToken, ACallbackMayDropItsOwnRegistration)
{
    CancelSource source;
    CancelRegistration registration;
    int calls = 0;
    registration = source.token().onCancel([&] {
        ++calls;
        // Must stay the last statement: it destroys the object that holds this lambda, so no
        // capture may be used afterwards.
        registration.reset();
    });
    source.cancel();
    EXPECT_EQ(calls, 1);
}

TEST(CancelToken, ConcurrentRegistrationsAndCancelsRunEachCallbackExactlyOnce)
{
    constexpr int threads = 8;
    constexpr int perThread = 200;
    for (int round = 0; round < 20; ++round) {
        // A cancelled state cannot be rearmed, so each round needs a fresh source.
        CancelSource source;
        std::vector<std::atomic<int>> calls(threads * perThread);
        // Sized before the threads start, so each worker touches only its own inner vector and
        // needs no lock.
        std::vector<std::vector<CancelRegistration>> kept(threads);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i) {
                    // Slots do not overlap between threads: t = 2, i = 5 uses 405.
                    auto& counter = calls[t * perThread + i];
                    kept[t].push_back(source.token().onCancel([&counter] { counter.fetch_add(1); }));
                    // Registrations that come and go while another thread cancels.
                    auto fleeting = source.token().onCancel([] {});
                }
                // Half the workers cancel after their own loop, while others may still be
                // registering, so callbacks can run on either path.
                if (t % 2 == 0)
                    source.cancel();
            });
        }
        for (auto& worker : workers)
            worker.join();
        // Every registration was alive until every cancel() returned: each ran exactly once,
        // whether registered before the cancel or after it.
        for (auto& counter : calls)
            ASSERT_EQ(counter.load(), 1);
    }
}

TEST(CancelToken, DestroyingARegistrationWaitsForItsRunningCallback)
{
    CancelSource source;
    std::atomic<bool> entered {false};
    std::atomic<bool> finished {false};
    std::atomic<bool> release {false};
    // The unique_ptr lets the test destroy the registration at a chosen moment.
    auto registration = std::make_unique<CancelRegistration>(source.token().onCancel([&] {
        entered = true;
        while (!release)
            std::this_thread::yield();
        finished = true;
    }));
    // The callback runs inside cancel(), so it needs a thread of its own to block on.
    std::thread canceller([&] { source.cancel(); });
    // Without this wait, reset() could unregister the callback before it started, and `finished`
    // would stay false.
    while (!entered)
        std::this_thread::yield();
    // Started before reset(), which blocks this thread until the callback has seen `release` and
    // returned.
    std::thread releaser([&] { release = true; });
    registration.reset(); // must not return while the callback is still running
    EXPECT_TRUE(finished);
    canceller.join();
    releaser.join();
}

} // namespace
} // namespace tarvik
