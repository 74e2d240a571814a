#pragma once

#include "ride/courses/Climb.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tarvik {

// One timed passage over a climb on one lap of a ride.
struct ClimbEffort {
    Climb climb;
    int lap = 0;                          // from 0
    double seconds = 0;                   // foot to top, in record steps
    std::optional<int> averagePowerWatts; // of the records from foot to top that have one
    std::optional<int> averageHeartRateBPM;
    std::optional<int> averageCadenceRPM;
    std::size_t topRecordIndex = 0;  // first record at or beyond the top
    std::size_t footRecordIndex = 0; // first record at or beyond the foot

    bool operator==(const ClimbEffort&) const = default;

    // Climbing speed in metres per hour, rounded; nothing without positive seconds.
    std::optional<int> vam() const;
    // How the effort is told apart on screen: its lap, "-" and its climb's index ("1-0").
    std::string key() const;
};

} // namespace tarvik
