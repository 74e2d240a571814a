/*
 * Finds the recorded value under a chart cursor and turns the readings present into labelled,
 * tinted rows. `reading` is a binary search and relies on the series being sorted by time; `items`
 * looks only at the fields already set and gives an empty list when there are none.
 */
#include "ride/engine/RideScrubReadout.h"

#include "ride/engine/RidePlanReadout.h"

#include "foundation/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::optional<double> RideScrubReadout::reading(double t, const std::vector<Point>& series)
{
    if (series.empty())
        return std::nullopt;
    const auto after = std::lower_bound(series.begin(), series.end(), t,
                                        [](const Point& point, double time) { return point.elapsed < time; });
    const Point* nearest = nullptr;
    if (after == series.end()) {
        nearest = &series.back();
    } else if (after == series.begin()) {
        nearest = &*after;
    } else {
        const Point& before = *(after - 1);
        // With points at 10 s and 14 s, a cursor at 12 s is 2 s from both and takes the one at 10
        // s.
        nearest = (t - before.elapsed) <= (after->elapsed - t) ? &before : &*after;
    }
    // Negated so that a NaN distance is refused as well.
    if (!(std::abs(nearest->elapsed - t) <= 3.0))
        return std::nullopt;
    return nearest->value;
}

std::vector<RideScrubReadout::Item> RideScrubReadout::items(const TrainingZoneSet& zones) const
{
    std::vector<Item> rows;
    if (power)
        rows.push_back({"Power", formatText("%lld W", RidePlanReadout::roundedWatts(*power)), Tint::power()});
    if (heartRate)
        rows.push_back({"Heart rate", formatText("%lld bpm", RidePlanReadout::roundedWatts(*heartRate)), Tint::heartRate()});
    if (target) {
        // A free ride carries 0 W, which must not be coloured as a power zone.
        const Tint tint = target->kind == RidePlanTarget::Kind::freeRide
                              ? Tint::quiet()
                              : Tint::zone(RidePlanReadout::zoneIndex(target->wattsValue, zones));
        rows.push_back({"Target", target->text(), tint});
    }
    return rows;
}

} // namespace tarvik
