/*
 * Turns a duration in seconds and a training load into one localized line, with both numbers going
 * through the same rounding helper.
 */
#include "design/WorkoutLengthAndLoad.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

// Whole numbers far beyond any workout are held so the conversion stays defined.
long long roundedWhole(double value)
{
    // NaN would pass through the clamp, and casting it to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    return static_cast<long long>(std::round(std::clamp(value, -1e15, 1e15)));
}

} // namespace

std::string workoutLengthAndLoad(double durationSeconds, double tss)
{
    // Seconds are rounded before the division cuts to minutes: 3929.6 becomes 3930, then 65, shown
    // as 1h 05m.
    const long long minutes = roundedWhole(durationSeconds) / 60;
    const std::string length = minutes < 60 ? localizedText("%lldm", minutes)
                                            : localizedText("%lldh %@m", minutes / 60,
                                                            (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60));
    return localizedText("%@  \u00b7  %lld TSS", length, roundedWhole(tss));
}

std::string workoutLengthAndLoad(const CatalogWorkout& item)
{
    return workoutLengthAndLoad(item.metrics.duration, item.metrics.tss);
}

} // namespace tarvik
