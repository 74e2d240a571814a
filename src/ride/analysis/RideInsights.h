#pragma once

#include "ride/analysis/RideDebrief.h"
#include "ride/analysis/RideFTPSuggestion.h"
#include "ride/analysis/RideFitness.h"
#include "ride/analysis/RidePowerCurveComparison.h"
#include "ride/analysis/RideRepeats.h"

#include <optional>

namespace tarvik {

// Everything the ride page shows that needs the rider's earlier rides; a field is absent when its
// rule does not hold.
struct RideInsights {
    std::optional<RideFitness> fitness;
    std::optional<RidePowerCurveComparison> curve;
    std::optional<RideRepeats> repeats;
    std::optional<RideFTPSuggestion> ftp;
    std::optional<RideDebrief> debrief;

    // All five absent: what the page shows until a load completes.
    static const RideInsights& empty();

    bool operator==(const RideInsights&) const = default;
};

} // namespace tarvik
