#pragma once

#include <string>

namespace tarvik {

// The clock text of a ride time: "0:59", "59:59" below an hour, "1:00:00" from an hour on.
std::string rideClockTime(double seconds);

} // namespace tarvik
