#pragma once

#include "training/CatalogWorkout.h"
#include "training/WorkoutDifficulty.h"

#include <set>
#include <vector>

namespace tarvik {

// The effort levels of library workouts, by training stress per hour.
namespace DeskEffort {
// Under 60 per hour easy, under 80 moderate, under 100 hard, else very hard; no length is easy.
WorkoutDifficulty level(const CatalogWorkout& item);
// The members in the order easy, moderate, hard, very hard.
std::vector<WorkoutDifficulty> ordered(const std::set<WorkoutDifficulty>& efforts);
} // namespace DeskEffort

} // namespace tarvik
