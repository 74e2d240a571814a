#pragma once

#include "foundation/Publisher.h"
#include "foundation/Subscribers.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace tarvik {

// A publisher that holds a current value: a new receiver gets it at once, then every later one.
// Device lists, connection states, statuses. Main thread only.
template<class T>
class CurrentValuePublisher final : public Publisher<T> {
public:
    explicit CurrentValuePublisher(T initial = T()) : current(std::make_shared<const T>(std::move(initial))) {}

    // The current value; valid until the next send().
    const T& value() const { return *current; }

    // Makes `next` the current value and delivers it to every receiver, also when it equals the
    // value before (as the streams of the device services do).
    void send(T next)
    {
        current = std::make_shared<const T>(std::move(next));
        // A receiver may send again before every receiver has this value; keep it alive.
        const auto delivering = current;
        receivers.deliver(*delivering);
    }

    Subscription subscribe(typename Publisher<T>::Receiver receive) override
    {
        const auto replay = current;
        return receivers.add(std::move(receive), replay.get());
    }

    std::size_t subscriberCount() const { return receivers.count(); }

private:
    std::shared_ptr<const T> current;
    Subscribers<T> receivers;
};

} // namespace tarvik
