#pragma once

#include "foundation/Subscription.h"

#include <functional>

namespace tarvik {

// A stream of values that receivers subscribe to, on the main thread. The kinds:
//   CurrentValuePublisher  replays its latest value to each new receiver, then sends later ones;
//   PassthroughPublisher   sends only values that come after the subscription;
//   SingleValuePublisher   gives each new receiver one fixed value and nothing more;
//   SilentPublisher        never sends anything.
// Qt signals cannot stand in here because they do not replay.
//
// Receivers run synchronously inside the send, in the order they subscribed; a receiver may
// subscribe, cancel (itself or others) and send again from inside. A value sent from inside a
// receiver is delivered right after the value in hand has reached every receiver, so all of them
// see the values in the order they were sent. A receiver must not throw: the exception would
// leave the send, skip the receivers after it and drop values waiting behind it.
template<class T>
class Publisher {
public:
    using Receiver = std::function<void(const T&)>;

    virtual ~Publisher() = default;

    // Starts delivering to `receive` until the returned token is cancelled or destroyed.
    virtual Subscription subscribe(Receiver receive) = 0;
};

} // namespace tarvik
