#include "foundation/qt/LiveScheduler.h"

#include "foundation/Sleep.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

// Runs the event loop until `done` says so; a generous guard ends a hung test instead of
// blocking the run (it is no assertion on time).
template<typename Done>
bool runEventsUntil(Done done)
{
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(10'000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(0);
    loop.exec();
    return done();
}

TEST(LiveScheduler, RunsTimersInOrderAndStopsCancelledWork)
{
    testApplication();
    LiveScheduler scheduler;
    std::vector<std::string> log;
    // Far apart, so a loaded machine that stalls between the two calls cannot swap them.
    auto late = scheduler.after(0.3, [&] { log.push_back("late"); });
    auto early = scheduler.after(0.002, [&] { log.push_back("early"); });
    auto dropped = scheduler.after(0.001, [&] { log.push_back("dropped"); });
    dropped.cancel();
    int beats = 0;
    ScheduledWork heartbeat;
    heartbeat = scheduler.every(
        0.001, [&] {
            if (++beats == 3)
                heartbeat.cancel();
        },
        true);
    std::optional<std::thread::id> postedOn;
    std::thread([&] { scheduler.post([&] { postedOn = std::this_thread::get_id(); }); }).join();

    ASSERT_TRUE(runEventsUntil([&] { return log.size() == 2 && beats >= 3 && postedOn; }));
    EXPECT_EQ(log, (std::vector<std::string> {"early", "late"}));
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(postedOn, std::this_thread::get_id());
}

TEST(LiveScheduler, SleepEndsInFullOrAtOnceOnCancelInsideAQCoroTask)
{
    testApplication();
    LiveScheduler scheduler;
    auto shortSleep = TaskHandle<bool>::start([&scheduler]() -> QCoro::Task<bool> {
        const bool slept = co_await sleepFor(scheduler, 0.001);
        co_return slept;
    });
    // An hour-long sleep that only a cancel from another thread can end in time.
    CancelSource source;
    auto longSleep = TaskHandle<bool>::start([&scheduler, token = source.token()]() -> QCoro::Task<bool> {
        const bool slept = co_await sleepFor(scheduler, 3600, token);
        co_return slept;
    });
    std::thread([source] { source.cancel(); }).join();

    ASSERT_TRUE(runEventsUntil([&] { return shortSleep.isFinished() && longSleep.isFinished(); }));
    std::optional<bool> shortResult, longResult;
    [](TaskHandle<bool> a, TaskHandle<bool> b, std::optional<bool>& ra, std::optional<bool>& rb) -> QCoro::Task<> {
        const bool first = co_await a.result();
        const bool second = co_await b.result();
        ra = first;
        rb = second;
    }(shortSleep, longSleep, shortResult, longResult);
    EXPECT_EQ(shortResult, true);
    EXPECT_EQ(longResult, false);
}

} // namespace
} // namespace tarvik
