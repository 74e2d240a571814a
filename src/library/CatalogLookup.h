#pragma once

#include "ride/recording/RideSummary.h"
#include "training/CatalogWorkout.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The catalogue workout to ride again for a finished ride: by its workout id (the item's id or
// library id), else by its exact name.
std::optional<CatalogWorkout> rerunWorkout(const RideSummary& summary, const std::vector<CatalogWorkout>& items);

} // namespace tarvik
