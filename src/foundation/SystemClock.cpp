#include "foundation/SystemClock.h"

#include <time.h>

namespace tarvik {

Date SystemClock::now() const
{
    return Date::systemNow();
}

double SystemClock::continuousSeconds() const
{
    // CLOCK_MONOTONIC stops while the machine is suspended; CLOCK_BOOTTIME does not.
    timespec ts {};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

} // namespace tarvik
