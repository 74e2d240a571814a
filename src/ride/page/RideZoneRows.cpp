/*
 * Turns a ride's records into one display row per training zone, for power or for heart rate. The
 * constructor picks the zone set, gathers the readings that exist, has shares() sort them into
 * zones and formats each share as bar, time and percent. Without zones or readings the row list
 * stays empty.
 */
#include "ride/page/RideZoneRows.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::vector<double> RideZoneRows::shares(const std::vector<double>& values, const TrainingZoneSet& zones)
{
    std::vector<double> counts(zones.names.size(), 0.0);
    // Without this, counts.size() - 1 below would wrap around and index far outside the vector.
    if (counts.empty())
        return counts;
    const auto bounds = zones.boundaries();
    for (double v : values) {
        std::size_t k = 0;
        // A value equal to a boundary belongs to the zone above: with boundaries 100 and 200, 100
        // lands in index 1 and 250 in index 2.
        while (k < bounds.size() && !(bounds[k] > v))
            ++k;
        // Extra boundaries beyond the names fall into the last zone.
        counts[std::min(k, counts.size() - 1)] += 1;
    }
    // At least 1, so no values gives shares of 0 instead of 0 / 0.
    const double total = std::max(static_cast<double>(values.size()), 1.0);
    for (double& c : counts)
        c /= total;
    return counts;
}

RideZoneRows::RideZoneRows(const DeskRideContext& ctx, bool heartRate)
    : heartRate(heartRate)
{
    zones = heartRate ? ctx.heartRateZones : std::optional<TrainingZoneSet>(ctx.zones);
    if (zones && zones->reference)
        reference = heartRate ? localizedText("Max HR %lld", static_cast<long long>(*zones->reference))
                              : localizedText("FTP %lld W", static_cast<long long>(*zones->reference));
    std::vector<double> values;
    values.reserve(ctx.ride.records.size());
    for (const auto& r : ctx.ride.records) {
        // Records without a reading are left out of the total too, so shares are of measured time.
        const auto v = heartRate ? r.sample.heartRateBPM : r.sample.powerWatts;
        if (v)
            values.push_back(*v);
    }
    if (!zones || values.empty())
        return;
    const auto s = shares(values, *zones);
    double largest = s.empty() ? 1.0 : std::max(*std::max_element(s.begin(), s.end()), 0.001);
    for (std::size_t i = 0; i < s.size(); ++i) {
        Row row;
        row.zone = static_cast<int>(i);
        row.label = localizedTextWithComment("Z%lld", "Training zone chip: Z and the zone number", static_cast<long long>(i + 1));
        if (!heartRate)
            row.name = zones->names[i];
        row.range = zones->range(static_cast<int>(i), heartRate ? "bpm" : "W");
        row.share = s[i];
        row.bar = s[i] / largest;
        // Share times count gives back the number of readings, and rounding removes the
        // floating-point error. It reads as seconds only with one record per second.
        row.time = rideClockTime(std::round(s[i] * static_cast<double>(values.size())));
        // Rounded row by row, so the column need not add up to 100: three equal zones show 33%
        // each.
        row.percent = std::to_string(static_cast<long long>(std::round(s[i] * 100))) + "%";
        rows.push_back(std::move(row));
    }
}

} // namespace tarvik
