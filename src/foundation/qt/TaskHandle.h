#pragma once

#include "foundation/CancelToken.h"
#include "foundation/qt/TaskNotifier.h"

#include <qcoro/qcorotask.h>

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvik {

namespace detail {

template<typename T>
struct TaskOutcome {
    std::optional<T> value;
};

template<>
struct TaskOutcome<void> {
};

template<typename T>
struct TaskState {
    TaskOutcome<T> outcome;
    std::exception_ptr error;
    bool finished = false;
    std::vector<std::function<void()>> whenFinished;
    TaskNotifier notifier;
    CancelSource cancelSource;

    void finish()
    {
        finished = true;
        // Continuations may register more or drop handles: run a detached list.
        auto continuations = std::move(whenFinished);
        whenFinished.clear();
        for (auto& continuation : continuations)
            continuation();
        Q_EMIT notifier.finished();
    }
};

} // namespace detail

// A running QCoro task that several others can await, the stand-in for a task handle that can be
// stored and shared. It starts at once, on the calling thread, and runs to its end whether or
// not anybody awaits it; copies of the handle share the one task.
//
//     auto loop = TaskHandle<>::start([model](CancelToken token) -> QCoro::Task<> { ... });
//     co_await loop.result();      // the value, or the task's exception rethrown
//     co_await loop.finished();    // just the end, never throws
//
// Lifetime: dropping every handle does not stop the task (QCoro has no cancellation); the task
// keeps its own state alive until it ends. Work that must stop takes the handle's cancel token
// (start() passes it when the work accepts a CancelToken) and checks it after every co_await;
// the owner calls cancel() in its destructor or on shutdown. The work given to start() is kept
// until the task ends, so a coroutine lambda may capture by value safely (never by reference).
//
// Use a handle on the thread that started it. Awaiters resume inside the task's final step, in
// the order they started waiting, before the notifier's finished() signal.
template<typename T = void>
class TaskHandle {
    friend struct TaskHandleInternals;
    using State = detail::TaskState<T>;

public:
    using value_type = T;

    // Takes over a task already running (QCoro tasks start when called).
    explicit TaskHandle(QCoro::Task<T> task) : state(std::make_shared<State>())
    {
        runTask(state, std::move(task));
    }

    // Calls `work()` or `work(cancelToken())`, which returns a QCoro::Task<T>, and keeps `work`
    // alive until that task has finished.
    template<typename Work>
    requires std::invocable<Work&, CancelToken> || std::invocable<Work&>
    static TaskHandle start(Work work)
    {
        TaskHandle handle;
        runWork(handle.state, std::move(work));
        return handle;
    }

    bool isFinished() const { return state->finished; }

    // Emits finished() once; check isFinished() first, a task may be over already.
    TaskNotifier* notifier() const { return &state->notifier; }

    // Runs `callback` when the task finishes, or at once when it has.
    void onFinished(std::function<void()> callback) const
    {
        if (state->finished)
            callback();
        else
            state->whenFinished.push_back(std::move(callback));
    }

    CancelToken cancelToken() const { return state->cancelSource.token(); }
    // Asks the work to stop; it ends when it next looks at its token.
    void cancel() const { state->cancelSource.cancel(); }

    class ResultAwaiter {
    public:
        explicit ResultAwaiter(std::shared_ptr<State> state) : state(std::move(state)) {}
        bool await_ready() const noexcept { return state->finished; }
        void await_suspend(std::coroutine_handle<> waiting) const
        {
            state->whenFinished.push_back([waiting] { waiting.resume(); });
        }
        T await_resume() const
        {
            if (state->error)
                std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>)
                return *state->outcome.value;
        }

    private:
        std::shared_ptr<State> state;
    };

    class FinishAwaiter {
    public:
        explicit FinishAwaiter(std::shared_ptr<State> state) : state(std::move(state)) {}
        bool await_ready() const noexcept { return state->finished; }
        void await_suspend(std::coroutine_handle<> waiting) const
        {
            state->whenFinished.push_back([waiting] { waiting.resume(); });
        }
        void await_resume() const noexcept {}

    private:
        std::shared_ptr<State> state;
    };

    // Awaits the task's value (a copy for each awaiter) or rethrows its exception.
    ResultAwaiter result() const { return ResultAwaiter(state); }
    // Awaits the end of the task, however it ended.
    FinishAwaiter finished() const { return FinishAwaiter(state); }

private:
    TaskHandle() : state(std::make_shared<State>()) {}

    // The runners keep `state` and the task (and the work that made it) in their own frames until
    // the task ends. Their own Task objects are dropped at once; QCoro frees the frames at the end.
    static QCoro::Task<> runTask(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
            } else {
                T value = co_await task;
                state->outcome.value.emplace(std::move(value));
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->finish();
    }

    template<typename Work>
    static QCoro::Task<> runWork(std::shared_ptr<State> state, Work work)
    {
        // Work that throws before its first suspension counts as a failed task.
        std::optional<QCoro::Task<T>> task;
        try {
            if constexpr (std::invocable<Work&, CancelToken>)
                task.emplace(work(state->cancelSource.token()));
            else
                task.emplace(work());
        } catch (...) {
            state->error = std::current_exception();
            state->finish();
            co_return;
        }
        co_await runTask(state, std::move(*task));
    }

    std::shared_ptr<State> state;
};

} // namespace tarvik
