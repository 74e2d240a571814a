#pragma once

#include "training/Workout.h"
#include "training/WorkoutMetrics.h"
#include "training/WorkoutType.h"
#include "training/WorkoutVisibility.h"

#include <optional>
#include <string>

namespace tarvik {

// A workout library entry. It lives with the training model because the built-in rides are
// entries too, and the library builds on this layer.
struct CatalogWorkout {
    std::string id;
    Workout workout;
    WorkoutMetrics metrics;
    std::optional<std::string> author;
    WorkoutVisibility visibility = WorkoutVisibility::private_;
    std::optional<std::string> remoteId;
    int likeCount = 0;
    int startsLast24h = 0;
    std::optional<WorkoutType> listedType;

    // An entry defined in code: no author, private, no remote id, no likes or starts, no listed
    // type, metrics computed from the workout.
    static CatalogWorkout builtIn(std::string id, Workout workout);

    friend bool operator==(const CatalogWorkout&, const CatalogWorkout&) = default;
};

} // namespace tarvik
