#pragma once

#include "account/sync/ScheduledWorkoutsRepository.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "library/UserWorkoutsRepository.h"
#include "training/CatalogWorkout.h"

#include <optional>
#include <string>

namespace tarvik {

// Deleting a workout the rider created, with its plans from today on.
namespace DeskWorkoutDelete {
// None on success, else "Could not delete workout: …" (nothing changed then). A failure to remove
// the plans still counts as a success.
std::optional<std::string> remove(const CatalogWorkout& item, const UserWorkoutsRepository& userWorkouts,
                                  const ScheduledWorkoutsRepository& scheduled, Date now, const Calendar& calendar);
} // namespace DeskWorkoutDelete

} // namespace tarvik
