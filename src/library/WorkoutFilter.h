#pragma once

#include "library/WorkoutSort.h"
#include "training/CatalogWorkout.h"
#include "training/WorkoutDifficulty.h"
#include "training/WorkoutMetrics.h"
#include "training/WorkoutType.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The effort of a workout from its metrics: by training stress per hour, under 60 easy, under 80
// moderate, under 100 hard, else very hard; no positive duration is easy.
WorkoutDifficulty difficultyOf(const WorkoutMetrics& metrics);
// "Easy", "Moderate", "Hard", "Very Hard".
std::string difficultyLabel(WorkoutDifficulty difficulty);

// What narrows and orders the shared library: sent to the service as query items and applied on
// the device to what is loaded. `likedOnly` is neither sent nor applied here.
struct WorkoutFilter {
    std::set<WorkoutType> types;
    std::set<WorkoutDifficulty> difficulties;
    std::optional<double> minDuration;
    std::optional<double> maxDuration;
    std::string search;
    WorkoutSort sort = WorkoutSort::durationAsc;
    bool likedOnly = false;

    bool operator==(const WorkoutFilter&) const = default;

    // "type", "difficulty", "minDuration", "maxDuration", "q" under their conditions, then "sort".
    std::vector<std::pair<std::string, std::string>> queryItems() const;
    // The items that pass, stably ordered by `sort`.
    std::vector<CatalogWorkout> apply(const std::vector<CatalogWorkout>& items) const;
};

} // namespace tarvik
