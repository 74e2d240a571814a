#pragma once

#include "foundation/Date.h"
#include "training/CatalogWorkout.h"
#include "training/Workout.h"
#include "training/WorkoutVisibility.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The rider's created workouts as the editor and the library see them.
class UserWorkoutsRepository {
public:
    virtual ~UserWorkoutsRepository() = default;

    virtual std::vector<CatalogWorkout> load() const = 0;
    // Saves under `id`, or a new "user:<microseconds>" id; returns the id.
    virtual std::string save(const Workout& workout, std::optional<std::string> id, WorkoutVisibility visibility,
                             std::optional<std::string> remoteId, Date now) const = 0;
    virtual void remove(const std::string& id) const = 0;
};

} // namespace tarvik
