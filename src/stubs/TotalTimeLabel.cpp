/*
 * Turns seconds into a short label, rounding to minutes once before splitting off the hours.
 */
#include "stubs/TotalTimeLabel.h"

#include "foundation/TextFormat.h"

#include <cmath>
#include <limits>

namespace tarvik {

std::string totalTimeLabel(double seconds)
{
    double rounded = std::isfinite(seconds) ? std::round(seconds / 60.0) : 0.0;
    // Far beyond any riding time; keeps the conversion defined.
    constexpr double limit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    if (std::abs(rounded) > limit)
        rounded = std::copysign(limit, rounded);
    const auto minutes = static_cast<long long>(rounded);
    // Works on the rounded value, so 3599 s reads "1 h 00"; negative times also end here, -7200 s
    // as "-120 min".
    if (minutes < 60)
        return formatText("%lld min", minutes);
    const long long rest = minutes % 60;
    return formatText("%lld h ", minutes / 60) + (rest < 10 ? "0" : "") + formatText("%lld", rest);
}

} // namespace tarvik
