/*
 * Drives TaskHandle on virtual time: coroutines sleep on a ManualScheduler, a test moves the clock
 * with advance(), and what the awaiters got is read from a log or a flag. The helpers answerAfter
 * and failAfter supply a task that returns or throws, and collect turns either outcome into a line
 * of text. A QCoro task starts running at the call, so a helper called without co_await has
 * already reached its first suspension when the next line runs.
 */
#include "foundation/qt/TaskHandle.h"

#include "foundation/Error.h"
#include "testing/ManualScheduler.h"
#include "foundation/Sleep.h"
#include "foundation/qt/testing/TestApplication.h"
#include "foundation/qt/testing/TaskHandleInternals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

class TaskHandleTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // Virtual time plus a turn of the Qt event loop, as the app's main thread would see it.
    void advance(double seconds)
    {
        // The clock moves first, so that anything the due timers post to the event loop is handled
        // by processEvents within the same call.
        scheduler.advance(seconds);
        QCoreApplication::processEvents();
    }

    ManualScheduler scheduler;
};

QCoro::Task<int> answerAfter(Scheduler& scheduler, double seconds, int value)
{
    co_await sleepFor(scheduler, seconds);
    co_return value;
}

QCoro::Task<int> failAfter(Scheduler& scheduler, double seconds)
{
    co_await sleepFor(scheduler, seconds);
    throw MessageError("The ride could not be saved.");
}

// Awaits the handle and writes down what it got.
template<typename T>
QCoro::Task<> collect(TaskHandle<T> handle, std::vector<std::string>& log, std::string name)
{
    // The handle and the name are taken by value because the coroutine can outlive the call. The
    // log is a reference, so it has to live until the last awaiter has resumed.
    try {
        const T value = co_await handle.result();
        log.push_back(name + "=" + std::to_string(value));
    } catch (const Error& error) {
        log.push_back(name + " failed: " + error.description());
    }
}

TEST_F(TaskHandleTest, SeveralAwaitersEachGetTheValue)
{
    TaskHandle<int> handle(answerAfter(scheduler, 2, 42));
    int emitted = 0;
    QObject::connect(handle.notifier(), &TaskNotifier::finished, [&] { ++emitted; });
    std::vector<std::string> log;
    collect(handle, log, "first");
    collect(handle, log, "second");

    // Stops 0.1 s short of the 2 s sleep, so a task that ends early is caught.
    advance(1.9);
    EXPECT_FALSE(handle.isFinished());
    EXPECT_TRUE(log.empty());

    advance(0.1);
    EXPECT_TRUE(handle.isFinished());
    EXPECT_FALSE(TaskHandleInternals::hasFailed(handle));
    // The order counts too: awaiters resume in the order in which they began to wait.
    EXPECT_EQ(log, (std::vector<std::string> {"first=42", "second=42"}));
    EXPECT_EQ(emitted, 1);

    // A late awaiter gets the value at once.
    collect(handle, log, "late");
    EXPECT_EQ(log.back(), "late=42");
}

TEST_F(TaskHandleTest, TheTasksExceptionReachesEveryAwaiter)
{
    TaskHandle<int> handle(failAfter(scheduler, 1));
    std::vector<std::string> log;
    collect(handle, log, "first");
    collect(handle, log, "second");
    advance(1);
    EXPECT_TRUE(TaskHandleInternals::hasFailed(handle));
    EXPECT_EQ(log, (std::vector<std::string> {"first failed: The ride could not be saved.",
                                              "second failed: The ride could not be saved."}));
}

TEST_F(TaskHandleTest, WorkThatThrowsBeforeItsFirstSuspensionIsAFailedTask)
{
    // The lambda has no co_await or co_return, so it is a plain function and the exception leaves
    // the call itself instead of being stored in a Task. start() has to catch it and hand back a
    // failed handle.
    auto handle = TaskHandle<int>::start([]() -> QCoro::Task<int> { throw MessageError("No trainer."); });
    EXPECT_TRUE(TaskHandleInternals::hasFailed(handle));
    std::vector<std::string> log;
    collect(handle, log, "awaiter");
    EXPECT_EQ(log, std::vector<std::string> {"awaiter failed: No trainer."});
}

TEST_F(TaskHandleTest, ATaskDoneAtOnceIsFinishedBeforeAnyoneWaits)
{
    auto handle = TaskHandle<int>::start([]() -> QCoro::Task<int> { co_return 7; });
    EXPECT_TRUE(handle.isFinished());
    int callbacks = 0;
    // On a finished handle the callback runs inside onFinished itself: the count is checked
    // without a turn of the event loop.
    handle.onFinished([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    std::vector<std::string> log;
    collect(handle, log, "now");
    EXPECT_EQ(log, std::vector<std::string> {"now=7"});
}

TEST_F(TaskHandleTest, StartKeepsTheWorkAndItsCapturesUntilTheTaskEnds)
{
    auto handle = [&] {
        // A lambda coroutine reads its captures through the closure object, not from its own
        // frame. start() therefore has to keep the closure alive past the sleep, or text would
        // dangle when its size is read; "captured" has 8 characters, hence size=8.
        auto text = std::make_shared<std::string>("captured");
        // The lambda object itself is gone when this scope ends; its coroutine still reads it.
        return TaskHandle<int>::start([text, &scheduler = scheduler]() -> QCoro::Task<int> {
            co_await sleepFor(scheduler, 5);
            co_return static_cast<int>(text->size());
        });
    }();
    std::vector<std::string> log;
    collect(handle, log, "size");
    advance(5);
    EXPECT_EQ(log, std::vector<std::string> {"size=8"});
}

TEST_F(TaskHandleTest, CancelStopsALoopAtItsNextSleepAndAwaitersSeeTheEnd)
{
    int passes = 0;
    auto loop = TaskHandle<>::start([&passes, &scheduler = scheduler](CancelToken token) -> QCoro::Task<> {
        while (!token.isCancelled()) {
            ++passes;
            const bool slept = co_await sleepFor(scheduler, 30, token);
            if (!slept)
                co_return;
        }
    });
    bool sawEnd = false;
    // Handle and flag come in as parameters, not captures: parameters live in the coroutine frame,
    // while this temporary lambda is gone after the statement.
    [](TaskHandle<> handle, bool& sawEnd) -> QCoro::Task<> {
        co_await handle.finished();
        sawEnd = true;
    }(loop, sawEnd);

    advance(60);
    // Passes begin at 0, 30 and 60 s, so the third one is asleep when cancel() comes.
    EXPECT_EQ(passes, 3);
    loop.cancel();
    EXPECT_TRUE(loop.cancelToken().isCancelled());
    // No time passes here, so the sleep due at 90 s can end only through the cancellation.
    advance(0);
    EXPECT_TRUE(loop.isFinished());
    EXPECT_TRUE(sawEnd);
    EXPECT_EQ(passes, 3);
    // The cancelled sleep must also take its timer out of the scheduler.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(TaskHandleTest, DroppingEveryHandleLetsTheTaskRunToItsEnd)
{
    bool ran = false;
    {
        auto handle = TaskHandle<>::start([&ran, &scheduler = scheduler]() -> QCoro::Task<> {
            co_await sleepFor(scheduler, 1);
            ran = true;
        });
    }
    // No handle is left at this point, so the sleeping task has to keep its own state and closure
    // alive.
    advance(1);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace tarvik
