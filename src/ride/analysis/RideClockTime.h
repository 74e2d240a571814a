#pragma once

#include <string>

namespace tarvik {

// The clock text of a ride time: "0:59", "59:59" below an hour, "1:00:00" from an hour on. The
// seconds are capped at 1,000,000,000 and rounded to whole seconds (halves away from zero); a
// negative or non-finite value reads "0:00".
std::string rideClockTime(double seconds);

} // namespace tarvik
