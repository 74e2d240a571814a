#include "social/FriendRideStats.h"

#include "foundation/StringTable.h"
#include "ride/courses/DecimalSymbols.h"

#include <cmath>
#include <cstdio>

namespace tarvik {

std::vector<FriendRideStats::Cell> FriendRideStats::of(const FriendRide& ride)
{
    std::vector<Cell> cells;
    if (ride.movingTimeS) {
        const std::int64_t seconds = *ride.movingTimeS;
        const std::int64_t hours = seconds / 3600;
        const std::int64_t minutes = seconds / 60 - hours * 60;
        char text[48];
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(hours), static_cast<long long>(minutes));
        cells.push_back({text, localizedText("Time")});
    }
    if (ride.distanceM)
        cells.push_back({DecimalSymbols::display().decimal(*ride.distanceM / 1000.0, 1) + " km", localizedText("Distance")});
    if (ride.avgPower)
        cells.push_back({std::to_string(*ride.avgPower) + " W", localizedText("Power")});
    if (ride.tss) {
        const double rounded = std::isfinite(*ride.tss) ? std::round(*ride.tss) : 0.0;
        cells.push_back({std::to_string(static_cast<long long>(rounded)), "TSS"});
    }
    if (ride.avgHr)
        cells.push_back({std::to_string(*ride.avgHr) + " bpm", localizedText("Heart rate")});
    return cells;
}

} // namespace tarvik
