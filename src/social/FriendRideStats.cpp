/*
 * Builds the value and label pairs for a friend's ride. Each figure is tested on its own, so the
 * order of the tests is the order of the cells.
 */
#include "social/FriendRideStats.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/courses/DecimalSymbols.h"

#include <cmath>

namespace tarvik {

std::vector<FriendRideStats::Cell> FriendRideStats::of(const FriendRide& ride)
{
    std::vector<Cell> cells;
    // The ride clock every other ride time reads in: an 8:52 ride reads "8:52", not "0:08".
    if (ride.movingTimeS)
        cells.push_back({rideClockTime(static_cast<double>(*ride.movingTimeS)), localizedText("Time")});
    // Metres to kilometres with one decimal: 12345 gives 12.3.
    if (ride.distanceM)
        cells.push_back({DecimalSymbols::display().decimal(*ride.distanceM / 1000.0, 1) + " km", localizedText("Distance")});
    if (ride.avgPower)
        cells.push_back({std::to_string(*ride.avgPower) + " W", localizedText("Power")});
    if (ride.tss) {
        // Casting NaN or infinity to an integer is undefined, so both count as 0. Halves round
        // away from zero: 42.5 gives 43.
        const double rounded = std::isfinite(*ride.tss) ? std::round(*ride.tss) : 0.0;
        cells.push_back({std::to_string(static_cast<long long>(rounded)), "TSS"});
    }
    if (ride.avgHr)
        cells.push_back({std::to_string(*ride.avgHr) + " bpm", localizedText("Heart rate")});
    return cells;
}

} // namespace tarvik
