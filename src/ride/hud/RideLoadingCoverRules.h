#pragma once

#include "ride/courses/Route.h"
#include "training/Workout.h"

#include <optional>
#include <string>

namespace tarvik {

// The summary line of the loading cover: the course's name and length, the workout's length and
// its training stress, joined by " · ".
struct RideLoadingCoverRules {
    static std::string detail(const Workout& workout, const std::optional<Route>& route);
};

} // namespace tarvik
