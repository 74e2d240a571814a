#pragma once

#include <functional>
#include <memory>
#include <stop_token>

namespace tarvik {

// Keeps a cancel callback registered; destroying it (or reset()) unregisters. When the callback is
// running on another thread at that moment, the destructor waits for it to return, so whatever it
// uses may be freed right after. Unregistering from inside the callback itself is allowed.
class CancelRegistration {
public:
    CancelRegistration() noexcept = default;
    CancelRegistration(CancelRegistration&&) noexcept = default;
    CancelRegistration& operator=(CancelRegistration&&) noexcept = default;

    void reset() noexcept { callback.reset(); }

private:
    friend class CancelToken;
    using Callback = std::stop_callback<std::function<void()>>;
    explicit CancelRegistration(std::unique_ptr<Callback> callback) noexcept : callback(std::move(callback)) {}
    std::unique_ptr<Callback> callback;
};

// The side of a cancellation that work looks at: check isCancelled() after every co_await, or ask
// to be told with onCancel(). Cheap to copy (copies share one state); thread-safe. A default
// token is never cancelled.
class CancelToken {
public:
    CancelToken() noexcept = default;

    bool isCancelled() const noexcept { return token.stop_requested(); }
    // False for a default token, and for one whose sources are all gone without cancelling.
    bool canBeCancelled() const noexcept { return token.stop_possible(); }

    // Runs `callback` once, when cancel() is called, on the thread that calls it and inside that
    // call; at once, on this thread, when the token is cancelled already. The callback must not
    // throw. Nothing runs once the registration is gone. isCancelled() turns true when cancel()
    // starts, before the callbacks have run.
    [[nodiscard]] CancelRegistration onCancel(std::function<void()> callback) const;

private:
    friend class CancelSource;
    explicit CancelToken(std::stop_token token) noexcept : token(std::move(token)) {}
    std::stop_token token;
};

// The side that cancels. Copies share one state, so a copy can go into a lambda. Thread-safe.
class CancelSource {
public:
    CancelSource() = default;

    CancelToken token() const noexcept { return CancelToken(source.get_token()); }
    // Marks the state cancelled and runs the registered callbacks; later calls do nothing.
    // Const because it acts on the shared state, so a copy captured in a lambda can cancel.
    void cancel() const noexcept { source.request_stop(); }
    bool isCancelled() const noexcept { return source.stop_requested(); }

private:
    mutable std::stop_source source;
};

} // namespace tarvik
