/*
 * Builds the cover's text by collecting the parts in display order and joining them at the end, so
 * a ride without a route starts at the workout's duration.
 */
#include "ride/hud/RideLoadingCoverRules.h"

#include "ride/analysis/RideFormat.h"
#include "ride/courses/RouteCatalog.h"
#include "training/WorkoutMetrics.h"

#include <cmath>
#include <vector>

namespace tarvik {

std::string RideLoadingCoverRules::detail(const Workout& workout, const std::optional<Route>& route)
{
    const WorkoutMetrics metrics(workout);
    std::vector<std::string> parts;
    if (route) {
        parts.push_back(RouteCatalog::displayName(route->id));
        parts.push_back(RideStat::decimal(route->lengthMeters / 1000, 1) + " km");
    }
    parts.push_back(durationLabel(metrics.duration));
    // llround has no defined result for NaN or infinity, so a non-finite stress is shown as 0 TSS.
    const double tss = std::isfinite(metrics.tss) ? metrics.tss : 0;
    parts.push_back(std::to_string(std::llround(tss)) + " TSS");
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? " \u00b7 " : "") + parts[i];
    return out;
}

} // namespace tarvik
