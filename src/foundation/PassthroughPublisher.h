#pragma once

#include "foundation/Publisher.h"
#include "foundation/Subscribers.h"

#include <cstddef>
#include <utility>

namespace tarvik {

// A publisher without memory: receivers get only the values sent after they subscribed.
// Samples, controller inputs. Main thread only.
template<class T>
class PassthroughPublisher final : public Publisher<T> {
public:
    void send(const T& value) { receivers.deliver(value); }

    Subscription subscribe(typename Publisher<T>::Receiver receive) override
    {
        return receivers.add(std::move(receive));
    }

    std::size_t subscriberCount() const { return receivers.count(); }

private:
    Subscribers<T> receivers;
};

} // namespace tarvik
