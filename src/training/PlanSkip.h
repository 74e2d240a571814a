#pragma once

#include "foundation/JsonFwd.h"

#include <vector>

namespace tarvik {

// A jump of the plan during a ride: when the rider had ridden `ridden` seconds, the plan moved on
// by `seconds` that were never ridden. Records count the time ridden, so a window of the plan is
// read on their clock through the skips before it.
struct PlanSkip {
    double ridden = 0.0;
    double seconds = 0.0;

    Json toJson() const;
    static PlanSkip fromJson(const Json& j);

    friend bool operator==(const PlanSkip&, const PlanSkip&) = default;
};

// The time ridden when the plan stood at `planTime`, given the skips in the order they happened.
// A plan time inside a skipped stretch reads as the moment of that skip.
double riddenAt(double planTime, const std::vector<PlanSkip>& skips);

} // namespace tarvik
