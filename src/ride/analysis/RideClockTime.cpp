#include "ride/analysis/RideClockTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvik {

std::string rideClockTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const long long s = std::llround(std::min(seconds, 1e9));
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

} // namespace tarvik
