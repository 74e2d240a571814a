#pragma once

#include "training/CatalogWorkout.h"
#include "training/WorkoutBlock.h"

#include <optional>
#include <string>

namespace tarvik::testing {

// A library workout for the page's tests: one steady block of `minutes`, with the metrics set as
// given rather than measured, so a test states exactly what it filters on.
inline CatalogWorkout deskWorkout(std::string id, std::string name, double minutes, double tss = 40.0, int likes = 0,
                                  double intensity = 0.7)
{
    Workout workout;
    workout.name = std::move(name);
    workout.blocks.push_back(WorkoutBlock::steady(minutes * 60.0, intensity));
    CatalogWorkout item = CatalogWorkout::builtIn(std::move(id), std::move(workout));
    item.metrics.duration = minutes * 60.0;
    item.metrics.tss = tss;
    item.metrics.intensityFactor = intensity;
    item.likeCount = likes;
    return item;
}

} // namespace tarvik::testing
