#pragma once

#include "foundation/Date.h"

namespace tarvik {

// Where models and engines read the time. The live one is SystemClock; tests use ManualScheduler,
// which is also a Clock, so time only moves when a test says so.
class Clock {
public:
    virtual ~Clock() = default;

    // Wall-clock time. It jumps when the system clock is set; never use it to measure intervals.
    virtual Date now() const = 0;

    // Seconds on a monotonic clock that keeps counting while the machine sleeps. Only differences
    // between two readings mean anything.
    virtual double continuousSeconds() const = 0;
};

} // namespace tarvik
