#pragma once

#include "ride/recording/RideSummary.h"
#include "training/CatalogWorkout.h"
#include "training/Workout.h"

#include <optional>
#include <vector>

namespace tarvik {

// The plan a finished ride followed: the library workout it was started from while it asks for
// the same watts as the blocks stored with the ride, else a workout rebuilt from those blocks.
std::optional<Workout> ridePlan(const RideSummary& summary, const std::optional<CatalogWorkout>& candidate);
// The workout rebuilt from the ride's stored blocks at its FTP; none without them.
std::optional<Workout> serverPlan(const RideSummary& summary);
// Planned watts per record for a ride recorded without targets; none when the ride carried
// targets, without plan or FTP, or when the plan has no target at all.
std::optional<std::vector<std::optional<int>>> drawnPlan(const CompletedRide& ride, const std::optional<Workout>& plan,
                                                         std::optional<int> ftp);

} // namespace tarvik
