#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tarvik {

// Awaits an operation that reports once through a completion callback, on the same thread:
//
//     const Outcome o = co_await CompletionAwaiter<Outcome>([&](auto done) { start(done); });
//
// `start` is called when the coroutine suspends with a `done(failure, value)` to call exactly
// once; a failure is rethrown at the co_await. A completion that comes before `start` returns
// does not suspend the coroutine at all.
template<typename T>
class CompletionAwaiter {
public:
    using Done = std::function<void(std::exception_ptr, T)>;

    explicit CompletionAwaiter(std::function<void(Done)> start) : start(std::move(start)), state(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        const auto shared = state;
        shared->handle = handle;
        start([shared](std::exception_ptr failure, T value) {
            if (shared->completed)
                return;
            shared->completed = true;
            shared->failure = failure;
            shared->value.emplace(std::move(value));
            if (shared->suspended)
                shared->handle.resume();
        });
        if (shared->completed)
            return false;
        shared->suspended = true;
        return true;
    }
    T await_resume()
    {
        if (state->failure)
            std::rethrow_exception(state->failure);
        return std::move(*state->value);
    }

private:
    struct State {
        std::coroutine_handle<> handle;
        bool completed = false;
        bool suspended = false;
        std::exception_ptr failure;
        std::optional<T> value;
    };
    std::function<void(Done)> start;
    std::shared_ptr<State> state;
};

} // namespace tarvik
