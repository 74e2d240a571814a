#pragma once

#include "foundation/Publisher.h"

#include <utility>

namespace tarvik {

// Gives every new receiver one fixed value at once and then nothing: a stream that has finished
// after its only value. Holds no subscription.
template<class T>
class SingleValuePublisher final : public Publisher<T> {
public:
    explicit SingleValuePublisher(T value) : value(std::move(value)) {}

    Subscription subscribe(typename Publisher<T>::Receiver receive) override
    {
        const T copy = value;
        receive(copy);
        return Subscription();
    }

private:
    T value;
};

} // namespace tarvik
