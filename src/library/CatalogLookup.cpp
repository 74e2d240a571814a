#include "library/CatalogLookup.h"

#include "foundation/TextFormat.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>

namespace tarvik {

std::optional<CatalogWorkout> rerunWorkout(const RideSummary& summary, const std::vector<CatalogWorkout>& items)
{
    if (summary.workoutID)
        for (const auto& item : items)
            if (item.id == *summary.workoutID || item.remoteId == summary.workoutID)
                return item;
    for (const auto& item : items)
        if (item.workout.name == summary.name)
            return item;
    return std::nullopt;
}

std::string workoutLengthAndLoad(const CatalogWorkout& item)
{
    const double tss = item.metrics.tss;
    const long long rounded = std::isfinite(tss) ? std::llround(tss) : 0;
    return formatText("%@  \u00B7  %lld TSS", durationLabel(item.metrics.duration), rounded);
}

} // namespace tarvik
