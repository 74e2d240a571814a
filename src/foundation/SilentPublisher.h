#pragma once

#include "foundation/Publisher.h"

namespace tarvik {

// A stream that has finished before its first value: receivers never hear from it.
template<class T>
class SilentPublisher final : public Publisher<T> {
public:
    Subscription subscribe(typename Publisher<T>::Receiver) override { return Subscription(); }
};

} // namespace tarvik
