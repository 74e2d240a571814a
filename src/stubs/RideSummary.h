#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>

namespace tarvik {

// The totals of one finished ride. Only the fields the riding summary reads exist so far; the
// ride recording adds the rest.
struct RideSummary {
    std::string id;
    std::string name;
    Date startTime;
    double duration = 0;   // seconds
    double distanceKM = 0;
    std::optional<double> tss;
    bool isSimulation = false;

    bool operator==(const RideSummary&) const = default;
};

} // namespace tarvik
