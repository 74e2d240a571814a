#pragma once

#include "foundation/Clock.h"

namespace tarvik {

// The live clock: the system's wall clock and CLOCK_BOOTTIME as the continuous clock.
class SystemClock final : public Clock {
public:
    Date now() const override;
    double continuousSeconds() const override;
};

} // namespace tarvik
