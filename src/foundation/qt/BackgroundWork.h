#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tarvik {

// Where work off the main thread runs: the live runner hands each job to Qt's global thread
// pool; tests pass a runner that keeps jobs until the test runs them, so the order of events is
// theirs to choose.
using BackgroundRunner = std::function<void(std::function<void()> job)>;

inline BackgroundRunner threadPoolRunner()
{
    return [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
}

// Awaiting the result of inBackground(runner, work) runs `work` through the runner and resumes
// the awaiting coroutine on the main thread at a later turn of its event loop, with work's value
// or its exception. The work must not touch main-thread state; it gets copies.
//
//     auto build = inBackground(runner, [records] { return RideMiniTrace(records); });
//     RideMiniTrace trace = co_await build;
//
// Keep the awaiter in a named local: GCC 12 destroys a lambda that is a temporary of a co_await
// expression twice, so `co_await inBackground(runner, [records] {...})` frees `records` twice.
template<typename T>
class BackgroundAwaiter {
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };

public:
    BackgroundAwaiter(BackgroundRunner runner, std::function<T()> work)
        : runner(std::move(runner)), work(std::move(work)), outcome(std::make_shared<Outcome>())
    {
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        runner([work = std::move(work), outcome = outcome, waiting] {
            try {
                outcome->value.emplace(work());
            } catch (...) {
                outcome->error = std::current_exception();
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        });
    }
    T await_resume()
    {
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        return std::move(*outcome->value);
    }

private:
    BackgroundRunner runner;
    std::function<T()> work;
    std::shared_ptr<Outcome> outcome;
};

template<typename Work>
auto inBackground(BackgroundRunner runner, Work work)
{
    using T = decltype(work());
    return BackgroundAwaiter<T>(std::move(runner), std::function<T()>(std::move(work)));
}

} // namespace tarvik
