#pragma once

#include "account/sync/ScheduledWorkoutsRepository.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/UserWorkoutsRepository.h"
#include "training/CatalogWorkout.h"

#include <optional>
#include <string>

namespace tarvik {

// Deleting a workout the rider created or imported, with its plans from today on.
namespace DeskWorkoutDelete {
// Whether the rider may delete the item: their own workouts ("user:" created, "imported:").
bool deletable(const CatalogWorkout& item);
// None on success, else "Could not delete workout: …" (nothing changed then). A created workout
// leaves the created store, an imported one the imported store. A failure to remove the plans
// still counts as a success.
std::optional<std::string> remove(const CatalogWorkout& item, const UserWorkoutsRepository& userWorkouts,
                                  const ScheduledWorkoutsRepository& scheduled, Date now, const Calendar& calendar,
                                  const LocalImportedWorkoutsRepository* imported = nullptr);
} // namespace DeskWorkoutDelete

} // namespace tarvik
