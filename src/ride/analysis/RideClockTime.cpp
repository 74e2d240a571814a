/*
 * Formats a ride time as clock text, with hours shown only from 3600 s on.
 */
#include "ride/analysis/RideClockTime.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

std::string twoDigits(long long value)
{
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

} // namespace

std::string rideClockTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return "0:00";
    // Rounding comes before the split into minutes and seconds, so 3599.5 becomes 3600 and reads
    // "1:00:00", not "59:60".
    const long long total = std::llround(std::min(seconds, 1'000'000'000.0));
    const long long minutes = total % 3600 / 60;
    const long long rest = total % 60;
    if (total < 3600)
        return std::to_string(minutes) + ":" + twoDigits(rest);
    return std::to_string(total / 3600) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
}

} // namespace tarvik
