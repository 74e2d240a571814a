#include "foundation/Subscription.h"

namespace tarvik {

Subscription::Subscription(Subscription&& other) noexcept : stopReceiving(std::move(other.stopReceiving))
{
    other.stopReceiving = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        stopReceiving = std::move(other.stopReceiving);
        other.stopReceiving = nullptr;
    }
    return *this;
}

void Subscription::cancel() noexcept
{
    // Ending the subscription may destroy whatever owns this token: take the function out first
    // and never touch `this` after calling it.
    auto stop = std::move(stopReceiving);
    stopReceiving = nullptr;
    if (stop)
        stop();
}

} // namespace tarvik
