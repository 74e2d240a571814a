#pragma once

#include <functional>

namespace tarvik {

// The token of a subscription to a publisher. Destroying it or calling cancel() ends the
// subscription: no value is delivered to its receiver afterwards, not even one already being
// sent to other receivers. Holding the token is how an owner holds its receivers; keep tokens as
// members declared after everything the receivers touch, so they go first.
//
// Move-only; main thread only, like the publishers. Cancelling from inside the receiver, after
// the publisher is gone, or twice is safe.
class [[nodiscard]] Subscription {
public:
    Subscription() noexcept = default;
    // For publishers: `stop` ends the subscription and must tolerate being called at any later time.
    explicit Subscription(std::function<void()> stop) noexcept : stopReceiving(std::move(stop)) {}

    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() noexcept;

    // Whether this token still holds a subscription (it is neither empty nor cancelled).
    bool isActive() const noexcept { return static_cast<bool>(stopReceiving); }

private:
    std::function<void()> stopReceiving;
};

} // namespace tarvik
