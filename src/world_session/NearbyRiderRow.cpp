/*
 * Builds the texts of a nearby rider's row. Both gap texts take the direction from behind() and
 * the size from distance(), so the wording and the number change at the same half metre.
 */
#include "world_session/NearbyRiderRow.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>

namespace tarvik {

std::string NearbyRiderRow::id() const
{
    return riderID ? "remote-" + std::to_string(*riderID) : std::string("local");
}

std::string NearbyRiderRow::spokenPlace() const
{
    if (!riderID)
        return localizedText("your position");
    const std::string d = distance(std::fabs(gap));
    return behind(gap) ? localizedText("%@ behind", d) : localizedText("%@ ahead", d);
}

std::string NearbyRiderRow::signedDistance(double gap)
{
    // The sign is written here and distance() gets the absolute value, so -12 does not show two
    // signs.
    return (behind(gap) ? "\u2212" : "+") + distance(std::fabs(gap));
}

std::string NearbyRiderRow::distance(double meters)
{
    if (!std::isfinite(meters))
        meters = 0;
    const double rounded = std::round(meters); // halves away from zero
    // Tests the unrounded value, so 999.6 reads "1000 m" and not "1.0 km".
    if (meters >= 1000)
        return RideStat::decimal(meters / 1000, 1) + " km";
    return std::to_string(static_cast<long long>(rounded)) + " m";
}

const std::string& NearbyRiderRow::rookieLabel()
{
    // Looked up once, on the first call; later calls return the same string.
    static const std::string text = localizedTextWithComment(
        "First ride on tarvik", "Tooltip and spoken label of the R by a rider's name on their first ride");
    return text;
}

} // namespace tarvik
