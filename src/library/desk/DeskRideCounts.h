#pragma once

#include "ride/recording/RideSummary.h"
#include "training/CatalogWorkout.h"

#include <map>
#include <string>
#include <vector>

namespace tarvik {

// How often the rider has ridden library workouts: by workout id for rides that record one, by
// ride name for those that do not. Simulations never count.
struct DeskRideCounts {
    std::map<std::string, int> byID;
    std::map<std::string, int> byName;

    DeskRideCounts() = default;
    explicit DeskRideCounts(const std::vector<RideSummary>& rides);

    // Rides under the remote id (or the id without one) plus rides under the workout's name.
    int count(const CatalogWorkout& item) const;

    bool operator==(const DeskRideCounts&) const = default;
};

} // namespace tarvik
