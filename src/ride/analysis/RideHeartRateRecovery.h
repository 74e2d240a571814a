#pragma once

#include "ride/analysis/RideStep.h"

#include <vector>

namespace tarvik {

// How far heart rate fell in the minute after an interval: the peak around its end and the mean
// of the seconds 55 to 65 after it.
struct RideHeartRateRecovery {
    int number = 0; // the interval's number
    int end = 0;    // the second the interval ended
    int peakBPM = 0;
    int afterBPM = 0;

    // One recovery per work step followed by at least 65 s of ride without the next interval,
    // with heart rate at its end and a minute later.
    static std::vector<RideHeartRateRecovery> after(const std::vector<RideStep>& steps,
                                                    const std::vector<RideRecord>& records);

    bool operator==(const RideHeartRateRecovery&) const = default;
};

} // namespace tarvik
