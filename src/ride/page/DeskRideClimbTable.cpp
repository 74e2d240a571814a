/*
 * Turns climb efforts into ready-made cell texts. A first pass over the efforts settles what holds
 * for the whole table, namely whether there is a W/kg column and whether laps are named; a second
 * pass builds the rows. Cells belong to columns by position alone, so headings and values must be
 * pushed in the same order and under the same condition.
 */
#include "ride/page/DeskRideClimbTable.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "ride/hud/DeskClimbCard.h"
#include "ride/page/DeskRideContext.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tarvik {

namespace {

const std::string dash = "\u2014";

std::string lengthText(double meters)
{
    const auto reading = DeskClimbCard::distance(meters);
    return reading.value + " " + reading.unit;
}

std::string gradeText(double gain, double length)
{
    // A gain of 80 m over 1,000 m is 8 %; a climb without length reads as 0 rather than dividing
    // by zero.
    return RideStat::decimal(length > 0 ? gain / length * 100 : 0, 1) + " %";
}

} // namespace

std::optional<DeskRideClimbTable> DeskRideClimbTable::make(const std::vector<ClimbEffort>& efforts, std::optional<double> weightKG)
{
    if (efforts.empty())
        return std::nullopt;
    // A set counts distinct laps, so two climbs on the same lap do not make the lap worth naming.
    std::set<int> laps;
    bool anyPower = false;
    for (const auto& e : efforts) {
        laps.insert(e.lap);
        anyPower = anyPower || e.averagePowerWatts.has_value();
    }
    const bool severalLaps = laps.size() > 1;
    // W/kg only when some climb has power and the rider's weight is known.
    const bool perKilogram = anyPower && weightKG.has_value();
    // The 0 for an unknown weight is never divided by: the column is then left out. A known weight
    // of 0 keeps the column but fills it with dashes.
    const double kilograms = weightKG.value_or(0.0);
    DeskRideClimbTable table;
    table.columns = {StringTable::lookup("Time"), StringTable::lookup("Avg. power")};
    if (perKilogram)
        table.columns.push_back(StringTable::lookup("W/kg"));
    for (const char* c : {"Avg. HR", "Avg. speed", "VAM"})
        table.columns.push_back(StringTable::lookup(c));
    for (const auto& e : efforts) {
        const double length = e.climb.endMeters - e.climb.startMeters;
        std::string details = lengthText(length) + " \u00B7 " + gradeText(e.climb.topElevation - e.climb.startElevation, length);
        // Laps count from 0 in the data and from 1 on the page.
        if (severalLaps)
            details = localizedTextWithComment("%@ · lap %lld", "Ride climbs: a climb's facts and the lap it was ridden on", details,
                                               static_cast<long long>(e.lap + 1));
        Row row {e, details, {}};
        row.values.push_back(rideClockTime(e.seconds));
        row.values.push_back(e.averagePowerWatts ? std::to_string(*e.averagePowerWatts) + " W" : dash);
        if (perKilogram)
            row.values.push_back(e.averagePowerWatts && kilograms > 0 ? RideStat::decimal(*e.averagePowerWatts / kilograms, 1) : dash);
        row.values.push_back(e.averageHeartRateBPM ? std::to_string(*e.averageHeartRateBPM) + " bpm" : dash);
        // Metres per second times 3.6 is km/h: 1,000 m in 200 s is 5 m/s, or 18 km/h.
        row.values.push_back(e.seconds > 0 ? RideStat::decimal(length / e.seconds * 3.6, 1) + " km/h" : dash);
        const auto vam = e.vam();
        row.values.push_back(vam ? std::to_string(*vam) + " m/h" : dash);
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace tarvik
